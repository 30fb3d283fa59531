// Writes the delivered book: a fresh file with the eight tables and the exit-record row, always
// under the default key, so what the build delivers never depends on the builder's environment.
#include <QCoreApplication>
#include <QTextStream>

#include "store/Book.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: mkbook PATH (written with the default key)\n";
        return 2;
    }
    if (store::createBook(args.at(1), store::defaultBookKey()) != 1) {
        QTextStream(stderr) << "mkbook: could not write " << args.at(1) << " (does it exist already?)\n";
        return 1;
    }
    return 0;
}

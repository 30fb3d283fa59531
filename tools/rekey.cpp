// Changes the key of a family's book. Keys are asked for on standard input (without echo on a
// terminal), never taken from the command line or the environment, and never printed.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <iostream>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "store/Book.h"

namespace {

// One line of standard input without its line end; false at the end of input.
bool askKey(const char* prompt, std::string& key)
{
    std::cerr << prompt << std::flush;
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    const bool read = static_cast<bool>(std::getline(std::cin, key));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << '\n';
    }
    if (!key.empty() && key.back() == '\r')
        key.pop_back();
    return read;
}

// A keyed handle that has read the file, or nullptr when the key does not open it.
sqlite3* openWithKey(const QByteArray& path, const std::string& key)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    // Keying always succeeds; only the first read tells whether the key was right.
    if (sqlite3_key(db, key.data(), int(key.size())) != SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

int fail(const QString& text)
{
    QTextStream(stderr) << "calvoro-rekey: " << text << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2) {
        QTextStream(stderr) << "usage: calvoro-rekey [BOOK]  (default: the book beside this program)\n";
        return 2;
    }
    // The tool is installed beside the program, so its own directory holds the book.
    const QString path = args.size() == 2 ? args.at(1) : store::bookPath();
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("no book at %1").arg(path));
    const QByteArray file = path.toUtf8();

    std::string oldKey, newKey, again;
    if (!askKey("current key: ", oldKey))
        return fail(QStringLiteral("no key given; nothing changed"));
    sqlite3* db = openWithKey(file, oldKey);
    if (!db)
        return fail(QStringLiteral("that key does not open %1 (or the program is using it); nothing changed").arg(path));
    if (!askKey("new key: ", newKey) || !askKey("new key again: ", again)) {
        sqlite3_close(db);
        return fail(QStringLiteral("no new key given; nothing changed"));
    }
    // An empty key would leave the book unencrypted, and the program reads an empty setting as the default.
    if (newKey.empty() || newKey != again) {
        sqlite3_close(db);
        return fail(newKey.empty() ? QStringLiteral("the new key is empty; nothing changed")
                                   : QStringLiteral("the two new keys differ; nothing changed"));
    }
    const int rekeyed = sqlite3_rekey(db, newKey.data(), int(newKey.size()));
    sqlite3_close(db);
    if (rekeyed != SQLITE_OK)
        return fail(QStringLiteral("could not change the key of %1").arg(path));

    sqlite3* check = openWithKey(file, newKey);
    if (!check)
        return fail(QStringLiteral("%1 does not open with the new key").arg(path));
    sqlite3_close(check);
    QTextStream(stdout) << path << " now opens with the new key; start the program with CALVORO_DB_KEY set to it.\n";
    return 0;
}

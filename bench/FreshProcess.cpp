/*
 * Lets a bench file time a named press in a fresh child process. Presses are registered by name in
 * a process-wide map. run starts the bench binary with "--fresh=NAME", and runChild, called in the
 * child's main, looks the name up, runs the press once and prints "press_ms=" with the result,
 * which run then parses.
 */
#include "bench/FreshProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <map>

namespace fresh {

namespace {

const QString argument = QStringLiteral("--fresh=");
const QString figure = QStringLiteral("press_ms=");

std::map<QString, Press>& presses()
{
    // A function-local static is built on first use, so add calls made from other files' static
    // initializers find it ready whatever the file order.
    static std::map<QString, Press> registered;
    return registered;
}

} // namespace

bool add(const QString& name, Press press)
{
    // A duplicate name keeps the first press and gives false.
    return presses().emplace(name, std::move(press)).second;
}

std::optional<double> run(const QString& name)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {argument + name});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s", process.readAllStandardError().constData());
        return std::nullopt;
    }
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // The last "press_ms=" is taken, so anything the press printed before it is ignored.
    const qsizetype at = out.lastIndexOf(figure);
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const double ms = out.mid(at + figure.size()).section(QLatin1Char('\n'), 0, 0).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(ms) : std::nullopt;
}

std::optional<int> runChild(const QStringList& arguments)
{
    // The first "--fresh=" argument decides. Exit 2 is for an unregistered name and exit 1 for a
    // press that gave no figure.
    for (const QString& a : arguments) {
        if (!a.startsWith(argument))
            continue;
        const auto found = presses().find(a.mid(argument.size()));
        if (found == presses().end())
            return 2;
        const std::optional<double> ms = found->second();
        if (!ms)
            return 1;
        std::printf("%s%.3f\n", qPrintable(figure), *ms);
        return 0;
    }
    return std::nullopt;
}

} // namespace fresh

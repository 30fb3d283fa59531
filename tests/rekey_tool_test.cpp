// The tool that changes the key of a family's own book.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "store/Book.h"
#include "store/Connection.h"
#include "tests/BookFixture.h"

namespace {

// Returns an empty array when the file cannot be opened, so two unreadable snapshots would compare
// equal.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only a return of 1 from Connection::open counts as opened.
bool opensWith(const QString& path, const QString& key)
{
    store::Connection connection;
    return connection.open(path, key) == 1;
}

// keyAfter is the key the book must open with once the tool has ended, whether or not it changed
// anything.
struct RekeyCase {
    const char* name;
    bool besideTheBook;     // the tool sits beside the book and is given no path
    const char* typed;      // what the user types, one key a line
    const char* environment;  // CALVORO_DB_KEY while the tool runs, "" for unset
    bool changes;
    const char* keyAfter;
};

void PrintTo(const RekeyCase& c, std::ostream* os) { *os << c.name; }

class RekeyTool : public BookFixture, public ::testing::WithParamInterface<RekeyCase> {};

TEST_P(RekeyTool, ChangesTheKeyOnlyWhenTheCurrentKeyAndTwoEqualNewKeysAreTyped)
{
    const RekeyCase& c = GetParam();
    // The fixture's own connection is closed before the bytes are snapshotted and before the tool
    // runs against the file.
    book.closeRaw();
    const QByteArray before = fileBytes(book.path());

    QString tool = QStringLiteral(CALVORO_REKEY);
    QStringList args{book.path()};
    // The tool is copied next to the book and run with no arguments, so it has to find the book
    // from its own location.
    if (c.besideTheBook) {
        tool = book.directory() + QStringLiteral("/calvoro-rekey");
        ASSERT_TRUE(QFile::copy(QStringLiteral(CALVORO_REKEY), tool));
        args.clear();
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Any inherited key variable is removed first, and it is set only when the case names a key,
    // so an empty string means the variable is absent.
    environment.remove(QStringLiteral("CALVORO_DB_KEY"));
    if (*c.environment)
        environment.insert(QStringLiteral("CALVORO_DB_KEY"), QString::fromUtf8(c.environment));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tool, args);
    ASSERT_TRUE(process.waitForStarted());
    process.write(c.typed);
    // Closing stdin gives the tool end of input, so the case with only one line typed ends instead
    // of waiting for more lines.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString output =
        QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());

    // A change counts as done only on a normal exit with code 0, and the output is shown if that
    // does not match the case.
    EXPECT_EQ(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, c.changes) << qPrintable(output);
    // Every nonempty typed line is a key, and none of them may appear on stdout or stderr.
    for (const QString& key : QString::fromUtf8(c.typed).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_FALSE(output.contains(key)) << "a key was printed: " << qPrintable(output);
    const QString keyAfter = QString::fromUtf8(c.keyAfter);
    EXPECT_TRUE(opensWith(book.path(), keyAfter));
    // The default key is checked only when the expected key differs from it; otherwise the check
    // above already covers it.
    if (keyAfter != store::defaultBookKey()) {
        EXPECT_FALSE(opensWith(book.path(), store::defaultBookKey()));
    }
    // A refused run must leave the file byte for byte as it was.
    if (!c.changes) {
        EXPECT_EQ(fileBytes(book.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RekeyTool,
    ::testing::Values(RekeyCase{"rekeyed", false, "kwb452693\n家里的key 2\n家里的key 2\n", "", true, "家里的key 2"},
                      RekeyCase{"the book beside the tool", true, "kwb452693\nneuer key\nneuer key\n", "", true, "neuer key"},
                      RekeyCase{"a wrong current key, the right one only in the environment", false,
                                "falsch\nneuer key\nneuer key\n", "kwb452693", false, "kwb452693"},
                      RekeyCase{"the new keys differ", false, "kwb452693\nneuer key\nneuer kez\n", "", false, "kwb452693"},
                      RekeyCase{"an empty new key", false, "kwb452693\n\n\n", "", false, "kwb452693"},
                      RekeyCase{"no new key typed", false, "kwb452693\n", "", false, "kwb452693"}));

} // namespace

// A text read into a string that may already hold one: the string ends holding the stored text,
// and is kept as it is when it held that text already.
#include <gtest/gtest.h>

#include "store/StoredText.h"

namespace {

QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(StoredText, AStringThatHoldsTheTextIsKeptAndAnyOtherTakesIt)
{
    const QString bom(QChar(0xFEFF));
    const struct {
        const char* name;
        QByteArray stored;
        QString before;
        bool kept;
    } cases[] = {
        {"the same kind", "支出", s("支出"), true},
        {"the other kind, as long", "收入", s("支出"), false},
        {"plain letters", "abc", s("abc"), true},
        {"a blank more before", "abc", s("abc "), false},
        {"a letter more stored", "abcd", s("abc"), false},
        {"case differs", "abc", s("ABC"), false},
        {"two-byte letters", "é", s("é"), true},
        {"a leading byte order mark is a character of the text", "\xEF\xBB\xBF甲", s("甲"), false},
        {"and one the string holds too", "\xEF\xBB\xBF甲", bom + s("甲"), true},
        {"one inside the text", "甲\xEF\xBB\xBF", s("甲"), false},
        {"four bytes", "😀", s("😀"), true},
        {"a non-character", "\xEF\xBF\xBE", QString(QChar(0xFFFE)), true},
        {"an overlong zero is no zero", QByteArray("\xC0\x80", 2), QString(QChar(0)), false},
        {"a cut character", "\xE6\x94", s("收"), false},
        {"a surrogate written as three bytes", "\xED\xA0\x80", QString(QChar(0xD800)), false},
        {"empty into an empty string", "", s(""), true},
        {"empty into no string: an empty text", "", QString(), false},
        {"text into no string", "甲", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString value = c.before;
        store::assignStoredText(value, c.stored);
        EXPECT_EQ(value, store::storedText(c.stored.constData(), c.stored.size()));
        // Every empty string shares one buffer: only no string against an empty one tells.
        EXPECT_FALSE(value.isNull());
        if (!c.before.isEmpty()) {
            EXPECT_EQ(value.constData() == c.before.constData(), c.kept);
        }
    }
}

} // namespace

// The value operations: text to number, to text, rounding, dates, left part, random numbers.
#include <QLocale>
#include <QSet>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <gtest/gtest.h>
#include <random>

#include "toolkit/values/Values.h"

namespace {

// Decodes each literal's bytes as UTF-8, so the Chinese and emoji cases below reach the values
// functions as the characters written.
QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// One toNumber case. EXPECT_EQ compares the doubles exactly, so the expected number must be the
// very double the text reads as.
struct NumberCase {
    const char* text;
    double number;
};

TEST(ValuesToNumber, TakesTheNumberATextStartsWith)
{
    // The cases fix that only a leading plain decimal is read. An exponent, comma, inner space,
    // hex prefix, fullwidth digit or second sign ends the number, so "1e5" gives 1 and "+-1" gives
    // 0. Words such as "inf" and "nan" give 0, while a leading space or plus sign is accepted.
    // "12.5.3" stops at its second dot, giving 12.5.
    const NumberCase cases[] = {
        {"12.5元", 12.5},  {"abc", 0},      {"2010年", 2010}, {"6月", 6},     {"-3.5x", -3.5},  {"+7", 7},
        {" 8", 8},         {"1e5", 1},      {"1E5", 1},       {"0x10", 0},    {"inf", 0},       {"-inf", 0},
        {"nan", 0},        {"NaN", 0},      {"infinity", 0},  {".5", 0.5},    {"-.5", -0.5},    {"", 0},
        {"5.", 5},         {"007", 7},      {"1,000", 1},     {"1 000", 1},   {"--1", 0},       {"+-1", 0},
        {"-", 0},          {".", 0},        {"12.5.3", 12.5}, {"１２", 0},    {"元12", 0},      {"0.1", 0.1},
        {"123456.789", 123456.789}, {"99999999999", 99999999999.0},
    };
    // The streamed text names the failing case, since EXPECT_EQ alone would print only the two
    // numbers.
    for (const NumberCase& c : cases)
        EXPECT_EQ(values::toNumber(s(c.text)), c.number) << '"' << c.text << '"';
}

TEST(ValuesToNumber, IsNeverNegativeZeroInfiniteOrNan)
{
    // Each text either overflows a double or carries a minus sign with zero or nothing after it.
    // None may come back as infinity, NaN or -0.
    for (const QString& text : {s("-0"), s("-0.0"), s("-"), s("-abc"), s("1e999"), s("-1e999"),
                                s("9999999999999999999999999999999999"), QString(400, QLatin1Char('9')),
                                s("-") + QString(400, QLatin1Char('9'))}) {
        const double n = values::toNumber(text);
        EXPECT_TRUE(std::isfinite(n)) << qPrintable(text);
        // -0 == 0 is true, so signbit is needed to tell the two apart.
        EXPECT_FALSE(std::signbit(n) && n == 0) << qPrintable(text) << " gave -0";
    }
    // 300 nines is about 1e300, still inside double range, so its value must survive rather than
    // being replaced like the overflowing texts above.
    EXPECT_GT(values::toNumber(QString(300, QLatin1Char('9'))), 1e299);
}

TEST(ValuesToNumber, IgnoresTheLocale)
{
    // A default-constructed QLocale copies the current default. The loop uses EXPECT, not ASSERT,
    // so a failure still reaches the restore at the end, and later tests keep their locale.
    const QLocale saved;
    // German writes a decimal comma; the program runs under Chinese, whose calendars need it.
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Chinese, QLocale::China)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        EXPECT_EQ(values::toNumber(s("12.5")), 12.5);
        // Under German, "12,5" would be read as 12.5. Getting 12 shows the comma ends the number
        // whatever the locale.
        EXPECT_EQ(values::toNumber(s("12,5")), 12);
        EXPECT_EQ(values::toText(12.5), s("12.5"));
        // A float argument selects the float overload. 1234567.5 is 2469135/2, with 2469135 below
        // 2^24, so the float holds it exactly.
        EXPECT_EQ(values::toText(1234567.5f), s("1234567.5"));
        EXPECT_EQ(values::toText(QDate(2010, 12, 5)), s("2010年12月5日"));
    }
    QLocale::setDefault(saved);
}

struct TextCase {
    double number;
    const char* text;
};

TEST(ValuesToText, GivesAWholeNumberAsItsDigitsAlone)
{
    // Whole values up to 1e15 come out as bare digits with no point or exponent, and -0.0 as "0"
    // with no sign. Fractional values keep only the digits they need.
    const TextCase cases[] = {
        {6.0, "6"},      {2010.0, "2010"}, {-0.0, "0"},      {0.0, "0"},         {-12.0, "-12"}, {1e15, "1000000000000000"},
        {12.5, "12.5"},  {0.1, "0.1"},     {-3.25, "-3.25"}, {0.001, "0.001"}, {1234567.5, "1234567.5"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(values::toText(c.number), s(c.text)) << c.number;
    EXPECT_EQ(values::toText(qint64(2010)), s("2010"));
    EXPECT_EQ(values::toText(12), s("12"));
    EXPECT_EQ(values::toText(-7), s("-7"));
}

struct FloatTextCase {
    float number;
    const char* text;
};

TEST(ValuesToText, GivesAFloatItsShortestText)
{
    // 2^24+1 has no float, so float(16777217) is 16777216. "123456.79" and "0.33333334" are the
    // shortest texts that read back to their floats. 0.1f + 0.2f is expected to print as "0.3".
    const FloatTextCase cases[] = {
        {12.5f, "12.5"},          {0.1f, "0.1"},       {-0.0f, "0"},          {6.0f, "6"},
        {float(16777217), "16777216"}, {123456.789f, "123456.79"}, {99999.99f, "99999.99"},
        {0.3f, "0.3"},            {-1234.56f, "-1234.56"}, {1e9f, "1000000000"}, {0.001f, "0.001"},
        {0.1f + 0.2f, "0.3"},     {1.0f / 3.0f, "0.33333334"},
    };
    for (const FloatTextCase& c : cases)
        EXPECT_EQ(values::toText(c.number), s(c.text)) << c.number;
}

// A single-precision amount goes through its text and back unchanged, written without an exponent.
TEST(ValuesToText, AFloatComesBackFromItsText)
{
    // A fixed seed makes every run draw the same values, so a failure can be reproduced.
    std::mt19937 random(20100601);
    // Powers of ten over this exponent range span 0.001 to 1e9, the range where the text must hold
    // no exponent.
    std::uniform_real_distribution<double> exponent(-3.0, 9.0);
    std::uniform_int_distribution<int> cents(-10000000, 10000000);
    std::uniform_int_distribution<quint32> bits;
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        float f;
        // The three generators take turns by i % 3. Case 0 falls on both even and odd i, so its
        // sign from i % 2 alternates.
        switch (i % 3) {
        case 0:
            f = float(std::pow(10.0, exponent(random))) * (i % 2 ? -1.0f : 1.0f);
            break;
        case 1:
            f = float(cents(random)) / 100.0f;  // amounts typed with cents
            break;
        default:
            // Reinterpreting 32 random bits can give NaN, infinities, subnormals and huge values.
            // The next line skips those without counting them.
            f = std::bit_cast<float>(bits(random));  // anything at all in the plain range
            if (!std::isfinite(f) || std::fabs(f) < 1e-3f || std::fabs(f) > 1e9f)
                continue;
        }
        const QString text = values::toText(f);
        // ASSERT stops at the first mismatch instead of printing thousands of failures.
        ASSERT_EQ(float(values::toNumber(text)), f) << qPrintable(text);
        if (std::fabs(f) >= 1e-3f && std::fabs(f) <= 1e9f) {
            ASSERT_FALSE(text.contains(QLatin1Char('e')) || text.contains(QLatin1Char('E'))) << qPrintable(text);
        }
        // A text beginning "-0" that reads back as zero would be a signed zero, which must never
        // be written.
        ASSERT_FALSE(text.startsWith(s("-0")) && float(values::toNumber(text)) == 0.0f) << qPrintable(text);
        ++checked;
    }
    // Cases 0 and 1 are never skipped and give 133334 checks on their own. A count below 100000
    // would mean the loop stopped counting them.
    EXPECT_GT(checked, 100000);
}

TEST(ValuesToText, ADoubleComesBackFromItsText)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> exponent(-3.0, 12.0);
    for (int i = 0; i < 50000; ++i) {
        // Doubles up to 1e12 of either sign must also read back exactly with no exponent.
        const double d = std::pow(10.0, exponent(random)) * (i % 2 ? -1.0 : 1.0);
        const QString text = values::toText(d);
        ASSERT_EQ(values::toNumber(text), d) << qPrintable(text);
        ASSERT_FALSE(text.contains(QLatin1Char('e'))) << qPrintable(text);
    }
}

TEST(ValuesToText, WritesADateInChinese)
{
    EXPECT_EQ(values::toText(QDate(2010, 6, 1)), s("2010年6月1日"));
    // The QDateTime overload writes only the date and drops the time of day.
    EXPECT_EQ(values::toText(QDateTime(QDate(2010, 12, 31), QTime(0, 0))), s("2010年12月31日"));
    // An invalid date gives empty text.
    EXPECT_TRUE(values::toText(QDate()).isEmpty());
}

struct RoundCase {
    double value;
    int decimals;
    double rounded;
};

TEST(ValuesRoundTo, RoundsToTheGivenDecimals)
{
    // -0.04 must round to plain 0, not -0. 2.6 and -2.6 round to 3 and -3, so rounding is
    // symmetric about zero. double(0.1f + 0.2f) is slightly off 0.3 yet must round to exactly 0.3.
    const RoundCase cases[] = {
        {12.34, 1, 12.3},  {12.36, 1, 12.4}, {-12.36, 1, -12.4}, {1234.5678, 2, 1234.57},
        {0.04, 1, 0},      {-0.04, 1, 0},    {100.0, 1, 100},    {1e-9, 3, 0},    {7.0, 0, 7},   {2.6, 0, 3}, {-2.6, 0, -3},
        {double(0.1f + 0.2f), 1, 0.3},
    };
    for (const RoundCase& c : cases) {
        const double r = values::roundTo(c.value, c.decimals);
        EXPECT_EQ(r, c.rounded) << c.value << " to " << c.decimals;
        EXPECT_FALSE(std::signbit(r) && r == 0) << c.value << " rounded to -0";
    }
    // A rounded difference reads as the one-decimal text the statistics show.
    EXPECT_EQ(values::toText(values::roundTo(double(1234.56f) - double(1000.0f), 1)), s("234.6"));
    EXPECT_EQ(values::toText(values::roundTo(-0.04, 1)), s("0"));
}

struct DateCase {
    QDateTime value;
    int year;
    int month;
};

TEST(ValuesDates, GiveYearMonthAndDatePart)
{
    // The last second of a year, a leap day and one second past midnight check that year, month
    // and date part come from the calendar date, whatever the time.
    const DateCase cases[] = {
        {QDateTime(QDate(2011, 1, 15), QTime(10, 30)), 2011, 1},
        {QDateTime(QDate(2010, 12, 31), QTime(23, 59, 59)), 2010, 12},
        {QDateTime(QDate(2012, 2, 29), QTime(0, 0)), 2012, 2},
        {QDateTime(QDate(2005, 6, 1), QTime(0, 0, 1)), 2005, 6},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(qPrintable(c.value.toString(Qt::ISODate)));
        EXPECT_EQ(values::yearOf(c.value), c.year);
        EXPECT_EQ(values::monthOf(c.value), c.month);
        // The texts of the month filters: digits without a leading zero.
        EXPECT_EQ(values::toText(values::monthOf(c.value)), QString::number(c.month));
        const QDateTime day = values::datePart(c.value);
        EXPECT_EQ(day.date(), c.value.date());
        EXPECT_EQ(day.time(), QTime(0, 0));
    }
    // An invalid QDateTime stays invalid instead of becoming some midnight.
    EXPECT_FALSE(values::datePart(QDateTime()).isValid());
}

struct LeftCase {
    const char* text;
    int width;
    const char* left;
};

TEST(ValuesLeftText, CountsAChineseCharacterAsTwoColumns)
{
    // A Chinese character takes two columns and ASCII takes one. A character that would cross the
    // width is dropped whole, so "家庭收支" at width 3 gives "家". A width of zero or less gives empty
    // text. The emoji is a surrogate pair in QString, counts as two columns and is never split, so
    // "😀a" at width 1 gives "".
    const LeftCase cases[] = {
        {"家庭收支", 4, "家庭"}, {"家庭收支", 3, "家"},     {"家庭收支", 8, "家庭收支"}, {"家庭收支", 100, "家庭收支"},
        {"ab家庭", 3, "ab"},     {"ab家庭", 4, "ab家"},     {"abcdef", 4, "abcd"},      {"家  庭", 4, "家  "},
        {"家庭", 0, ""},         {"家庭", -1, ""},          {"", 5, ""},                {"😀a", 2, "😀"},
        {"😀a", 1, ""},          {"a😀", 2, "a"},           {"工资2010", 6, "工资20"},
    };
    for (const LeftCase& c : cases)
        EXPECT_EQ(values::leftText(s(c.text), c.width), s(c.left)) << c.text << " " << c.width;
}

TEST(ValuesRandomNumber, StaysWithinItsRangeAndReachesBothEnds)
{
    // The set records which faces appeared. Across 2000 uniform draws, a face from 1 to 6 going
    // missing is vanishingly unlikely.
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = values::randomNumber(1, 6);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 6);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 6);
    EXPECT_EQ(values::randomNumber(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        // Bounds given in reverse order still yield a value between them.
        const int n = values::randomNumber(10, -10);
        ASSERT_GE(n, -10);
        ASSERT_LE(n, 10);
    }
}

} // namespace

// Amounts far from the ordinary still come back from their text, which never has an exponent.
TEST(ValuesToText, ExtremeFloatsComeBackWithoutAnExponent)
{
    // These values run from below 1e-7 up to the largest float, near 3.4e38. Their text must still
    // read back exactly with no exponent, however many digits that takes.
    for (const float f : {1e-7f, -2.5e-12f, 7.0385307e-26f, 1.1754944e-38f, 1e20f, 3.4028235e38f}) {
        const QString text = values::toText(f);
        EXPECT_EQ(float(values::toNumber(text)), f) << qPrintable(text);
        EXPECT_FALSE(text.contains(QLatin1Char('e'))) << qPrintable(text);
    }
}

// An amount is stored as a single-precision number; a text that would make it infinite gives none.
TEST(ValuesToAmount, RoundsToAFloatAndRefusesWhatNoFiniteFloatHolds)
{
    constexpr float largest = std::numeric_limits<float>::max();
    // This text is 1 followed by 39 zeros, which is 1e39 and beyond the largest float.
    const QString forty = s("1") + QString(39, QLatin1Char('0'));
    struct Case {
        QString text;
        std::optional<float> amount;
    };
    // An empty optional means the text is refused, while 0 means it has no leading number. "1e40"
    // gives 1 because reading stops at the e. Texts below the midpoint between the largest float
    // and 2^128 round down to the largest float. The midpoint and anything above it, along with
    // "inf", are refused.
    const Case cases[] = {
        {s("12.5"), 12.5f},
        {s("abc"), 0.0f},
        {s(""), 0.0f},
        {s("infinity"), 0.0f},  // no number at its start, like any other word
        {s("16777217"), 16777216.0f},
        {s("1e40"), 1.0f},
        {s("-7.25元"), -7.25f},
        {forty, std::nullopt},
        {s("-") + forty, std::nullopt},
        {QString(400, QLatin1Char('9')), std::nullopt},  // beyond any double as well
        {s("340282346638528859811704183484516925440"), largest},  // the largest float, digit for digit
        {s("340282350000000000000000000000000000000"), largest},  // its shortest text
        {s("-340282350000000000000000000000000000000"), -largest},
        {s("340282356779733600000000000000000000000"), largest},  // just below halfway to 2^128
        {s("340282356779733661637539395458142568448"), std::nullopt},  // halfway: rounds to infinity
        {s("340282366920938463463374607431768211456"), std::nullopt},  // 2^128
        {s("inf"), std::nullopt},  // what an infinite amount is shown as
        {s("-inf"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<float> amount = values::toAmount(c.text);
        // Presence is compared first, and the value only when present, since dereferencing an
        // empty optional is undefined.
        ASSERT_EQ(amount.has_value(), c.amount.has_value());
        if (amount) {
            EXPECT_EQ(*amount, *c.amount);
        }
    }
}

// What a box shows of a stored amount comes back as that amount, and an infinite one as none.
TEST(ValuesToAmount, TakesBackTheTextOfAStoredAmount)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Each finite value, down to the smallest subnormal, must survive toText followed by toAmount
    // unchanged.
    for (const float f : {0.1f, -2.675f, 7.0385307e-26f, 3.4e38f, std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()}) {
        const std::optional<float> back = values::toAmount(values::toText(f));
        ASSERT_TRUE(back.has_value()) << f;
        EXPECT_EQ(*back, f);
    }
    // The text shown for an infinite amount must be refused rather than read back as a number.
    EXPECT_FALSE(values::toAmount(values::toText(infinity)).has_value());
    EXPECT_FALSE(values::toAmount(values::toText(-infinity)).has_value());
}

// Operator passwords: Argon2id hashes, and older plain passwords compared exactly.
#include <gtest/gtest.h>

#include "store/PasswordHash.h"

namespace {

QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(PasswordHash, VerifiesOnlyTheSamePassword)
{
    for (const QString& password : {s("kwb452693"), s(""), s("密码 123"), s("O'Brien")}) {
        SCOPED_TRACE(qPrintable(password));
        const QString hash = store::hashPassword(password).value();
        ASSERT_TRUE(store::isPasswordHash(hash)) << qPrintable(hash);
        EXPECT_NE(hash, password);
        EXPECT_FALSE(hash.contains(password) && !password.isEmpty());
        EXPECT_TRUE(store::passwordMatches(hash, password));
        for (const QString& wrong : {password + s(" "), s(" ") + password, password.toUpper() + s("x"), s("x"), hash})
            EXPECT_FALSE(store::passwordMatches(hash, wrong)) << qPrintable(wrong);
    }
}

TEST(PasswordHash, SaltsEveryHash)
{
    const QString a = store::hashPassword(s("同一个")).value();
    const QString b = store::hashPassword(s("同一个")).value();
    EXPECT_NE(a, b);
    EXPECT_TRUE(store::passwordMatches(a, s("同一个")));
    EXPECT_TRUE(store::passwordMatches(b, s("同一个")));
}

// A failed hash gives no text at all, never an empty one that a later login would match.
TEST(PasswordHash, AFailedHashGivesNothing)
{
    {
        const store::PasswordHashFailure failing;
        EXPECT_EQ(store::hashPassword(s("abc")), std::nullopt);
        EXPECT_EQ(store::hashPassword(s("")), std::nullopt);
    }
    EXPECT_TRUE(store::isPasswordHash(store::hashPassword(s("abc")).value_or(QString())));
}

struct PlainCase {
    const char* stored;
    const char* typed;
    bool matches;
};

// A stored value that is no hash is an older plain password: it is compared byte for byte.
TEST(PasswordHash, ComparesAPlainStoredPasswordExactly)
{
    const PlainCase cases[] = {
        {"abc", "abc", true},    {"abc", "ABC", false},   {"abc", "abc ", false}, {"abc", " abc", false},
        {"", "", true},          {"", " ", false},        {"", "x", false},       {"x", "", false},
        {"密码", "密码", true},  {"密码", "密 码", false}, {"a b", "a  b", false}, {"$argon", "$argon", true},
        {"１２３", "123", false},
    };
    for (const PlainCase& c : cases) {
        EXPECT_FALSE(store::isPasswordHash(s(c.stored))) << c.stored;
        EXPECT_EQ(store::passwordMatches(s(c.stored), s(c.typed)), c.matches) << '"' << c.stored << "\" vs \"" << c.typed << '"';
    }
}

} // namespace

#pragma once

#include <QString>
#include <optional>

namespace store {

// Operators' passwords are kept as Argon2id hashes in 密码. Nothing when hashing fails (libsodium
// out of memory): no caller may store an empty text in its place.
std::optional<QString> hashPassword(const QString& password);
// True when typed is the password that stored holds: a hash is verified, anything else is an
// older plain password and compared exactly.
bool passwordMatches(const QString& stored, const QString& typed);
bool isPasswordHash(const QString& stored);

// While one lives, hashing fails as it does when memory runs out; for tests of the callers.
class PasswordHashFailure {
public:
    PasswordHashFailure();
    ~PasswordHashFailure();
    PasswordHashFailure(const PasswordHashFailure&) = delete;
    PasswordHashFailure& operator=(const PasswordHashFailure&) = delete;
};

} // namespace store

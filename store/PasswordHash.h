#pragma once

#include <QString>

namespace store {

// Operators' passwords are kept as Argon2id hashes in 密码.
QString hashPassword(const QString& password);
// True when typed is the password that stored holds: a hash is verified, anything else is an
// older plain password and compared exactly.
bool passwordMatches(const QString& stored, const QString& typed);
bool isPasswordHash(const QString& stored);

} // namespace store

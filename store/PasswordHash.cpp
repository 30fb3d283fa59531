/*
 * Hashes operators' passwords into libsodium's self-describing Argon2id string and checks a typed
 * password against what is stored. A stored value without the hash prefix is compared as plain
 * text. libsodium is initialised once, on first use. A process-wide flag, set while a
 * PasswordHashFailure lives, makes hashing ask for more memory than allowed, so that the call
 * fails as it would when memory runs out.
 */
#include "store/PasswordHash.h"

#include <sodium.h>

namespace store {

namespace {
bool sodiumReady()
{
    // The static runs sodium_init once; if it fails, every later hash gives nothing and every
    // verification of a hash gives false.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool hashingFails = false;
} // namespace

PasswordHashFailure::PasswordHashFailure()
{
    hashingFails = true;
}

PasswordHashFailure::~PasswordHashFailure()
{
    hashingFails = false;
}

std::optional<QString> hashPassword(const QString& password)
{
    if (!sodiumReady())
        return std::nullopt;
    // Asking for more memory than Argon2id may use makes libsodium refuse, as when memory runs out.
    const size_t memory = hashingFails ? size_t{crypto_pwhash_MEMLIMIT_MAX} + 1 : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    const QByteArray secret = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.constData(), static_cast<unsigned long long>(secret.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, memory) != 0)
        return std::nullopt;
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

bool passwordMatches(const QString& stored, const QString& typed)
{
    if (!isPasswordHash(stored))
        return stored == typed;
    if (!sodiumReady())
        return false;
    // The hash string is plain ASCII, so Latin-1 gives back the exact bytes libsodium wrote.
    const QByteArray hash = stored.toLatin1();
    const QByteArray secret = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), secret.constData(),
                                    static_cast<unsigned long long>(secret.size())) == 0;
}

} // namespace store

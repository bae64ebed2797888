#pragma once

#include <QString>

// Salted password hashes (PBKDF2-HMAC-SHA256, OpenSSL). A stored hash is one
// text that carries everything needed to check a password later:
//   pbkdf2_sha256$<iterations>$<salt, base64>$<hash, base64>
// so the iteration count can be raised for new hashes without breaking old
// ones.
class TPasswordHash {
public:
    TPasswordHash() = delete;

    static constexpr int kDefaultIterations = 600000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kHashBytes = 32;

    // A new hash with a fresh random salt; empty when the random source or
    // the digest fails.
    static QString Hash(const QString& password, int iterations = kDefaultIterations);
    // True when the password matches the stored hash; false for anything
    // that is not a well-formed hash.
    static bool Verify(const QString& password, const QString& stored);
    static bool IsHash(const QString& stored);
};

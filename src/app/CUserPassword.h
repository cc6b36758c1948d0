#pragma once

#include <QString>

// The one user password. The settings store keeps only a salted, slow hash
// of it (Argon2id), never the password itself; no stored value means the
// empty password.
class CUserPassword
{
public:
    // Whether the text is the user password, read afresh from the store.
    static bool Matches(const QString& entered);
    // Stores a fresh hash of the new password; false when hashing or the
    // store's write failed.
    static bool Store(const QString& password);
};

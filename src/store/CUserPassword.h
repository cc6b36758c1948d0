#pragma once

#include <QString>

class CProfileFile;

// The one user password, kept in the settings file as "Password" in
// section "Prefs". Only a salted, slow hash of it (Argon2id) is stored,
// never the password itself. Only a file that plainly holds no Password
// entry means the empty password; an entry that holds no valid hash (an
// empty one included), one written where or how it cannot be read, and a
// settings file that cannot be read or decoded are matched by no password
// at all. The copies of the password made for hashing are wiped.
class CUserPassword
{
public:
    // The longest password that can be entered, in code units.
    static constexpr int LENGTH_LIMIT = 32;

    // Whether the text is the user password, read afresh from the file.
    static bool Matches(const CProfileFile& settings, const QString& entered);
    // Stores a fresh hash of the new password; false when hashing or the
    // file's write failed (the file then says why).
    static bool Store(CProfileFile& settings, const QString& password);
    // Why no password can match at all, naming the file, for the user who
    // is refused the right one; an empty text when a password can match.
    static QString Problem(const CProfileFile& settings);
};

/*
 * Checks, stores and explains the one user password kept as an Argon2 hash string in the Prefs
 * section's Password entry of the settings file. Matches and Problem read the entry afresh on each
 * call, and Store writes a fresh hash. The text hashed is the password's raw UTF-16 bytes, and
 * each copy of it is wiped once hashed. Libsodium is started once, on first need, and each path
 * that calls it checks that first.
 */
#include "store/CUserPassword.h"

#include "core/CProfileFile.h"
#include "core/WipeText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <sodium.h>

namespace {

const QString SECTION = QStringLiteral("Prefs");
const QString ENTRY = QStringLiteral("Password");

// The password's code units as they are, so the comparison stays exact,
// unpaired surrogates included.
QByteArray HashInput(const QString& password)
{
    // Two bytes per code unit, so "ab" hashes as 4 bytes.
    return QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
}

// A hash as crypto_pwhash_str writes it, every character of it. The
// library reads some others as hashes too (a salt with a character inside
// it that is no part of one), hashing for seconds to refuse them, and its
// check of a stored hash's parameters passes them.
bool IsHashText(const QString& text)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(\$argon2id?\$v=[0-9]+\$m=[0-9]+,t=[0-9]+,p=[0-9]+\$[A-Za-z0-9+/]+\$[A-Za-z0-9+/]+)")));
    return form.match(text).hasMatch();
}

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

bool CUserPassword::Matches(const CProfileFile& settings, const QString& entered)
{
    const CProfileFile::Value stored = settings.Read(SECTION, ENTRY);
    if (stored.state == CProfileFile::Value::Absent)
        return entered.isEmpty();
    // A damaged or unreadable entry, text not shaped like a hash, or a library that failed to
    // start matches nothing, so such a file never falls back to the empty password.
    if (stored.state != CProfileFile::Value::Present || !IsHashText(stored.text) || !SodiumReady())
        return false;
    const QByteArray hash = stored.text.toUtf8();
    QByteArray input = HashInput(entered);
    // The verify call returns 0 only on a match.
    const bool matches = crypto_pwhash_str_verify(hash.constData(), input.constData(), quint64(input.size())) == 0;
    // Wiped whether or not the password matched.
    WipeText(input);
    return matches;
}

bool CUserPassword::Store(CProfileFile& settings, const QString& password)
{
    if (!SodiumReady())
        return false;
    QByteArray input = HashInput(password);
    // Room for the zero-terminated hash string the library writes.
    char hash[crypto_pwhash_STRBYTES];
    const bool hashed = crypto_pwhash_str(hash, input.constData(), quint64(input.size()),
                                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
                        == 0;
    WipeText(input);
    // The file is written only when hashing succeeded.
    return hashed && settings.Write(SECTION, ENTRY, QString::fromLatin1(hash));
}

QString CUserPassword::Problem(const CProfileFile& settings)
{
    const CProfileFile::Value stored = settings.Read(SECTION, ENTRY);
    // Added to the Malformed and no-hash texts, not to the Unreadable one.
    const QString reset = QCoreApplication::translate("CUserPassword", "Deleting that line makes the password empty again.");
    switch (stored.state) {
    case CProfileFile::Value::Absent:
        return QString();
    case CProfileFile::Value::Unreadable:
        return QCoreApplication::translate("CUserPassword", "The settings file %1 cannot be read: %2.")
            .arg(settings.Path(), stored.text);
    case CProfileFile::Value::Malformed:
        return QCoreApplication::translate("CUserPassword", "In the settings file %1, %2. ").arg(settings.Path(), stored.text)
               + reset;
    case CProfileFile::Value::Present:
        break;
    }
    const QByteArray hash = stored.text.toUtf8();
    // The length check keeps the text within the library's string size. needs_rehash gives -1 only
    // for text it cannot parse, so a valid hash made with other limits still counts as a hash
    // here.
    if (IsHashText(stored.text) && SodiumReady() && hash.size() < crypto_pwhash_STRBYTES
        && crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
               != -1)
        return QString();
    return QCoreApplication::translate("CUserPassword", "The Password entry in section [Prefs] of %1 holds no password hash. ")
               .arg(settings.Path())
           + reset;
}

/*
 * Tests CUserPassword against settings files read through CProfileFile. Store writes an Argon2id
 * hash string to Password under [Prefs], Matches verifies a password against it, and Problem names
 * an entry that no password could match. The tests check that the empty password opens only when
 * the entry is absent, that the entry is found in every layout and file form a save may produce,
 * and that unreadable files, non-regular paths and invisible characters inserted anywhere never
 * let the empty password through. SettingsWith rewrites the same Kestrin.conf on each call, so
 * each case replaces the file of the one before.
 */
#include "support/DataFileFixture.h"
#include "support/NotAFile.h"
#include "support/SettingsForms.h"

#include "core/CProfileFile.h"
#include "store/CUserPassword.h"

#include <QDir>

#include <sodium.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class UserPassword : public DataFileFixture
{
protected:
    CProfileFile SettingsWith(const QByteArray& text) const
    {
        return CProfileFile(WriteFile(text, QStringLiteral("Kestrin.conf")));
    }
};

TEST_F(UserPassword, IsStoredAsASaltedHashThatVerifiesExactly)
{
    CProfileFile settings(PathOf(QStringLiteral("Kestrin.conf")));
    const QString password = QStringLiteral("Tr0ub4dor&3");
    ASSERT_TRUE(CUserPassword::Store(settings, password));
    const QByteArray written = ReadFile(settings.Path());
    // The stored value starts with the Argon2id prefix, and the password's UTF-8 bytes appear
    // nowhere in the file.
    EXPECT_TRUE(written.startsWith("[Prefs]\nPassword=$argon2id$")) << written.constData();
    EXPECT_FALSE(written.contains(password.toUtf8()));

    EXPECT_TRUE(CUserPassword::Matches(settings, password));
    // Verification is exact: a change of case, a trailing space and the empty password all fail.
    for (const QString& wrong : {QStringLiteral("tr0ub4dor&3"), QStringLiteral("Tr0ub4dor&3 "), QString()})
        EXPECT_FALSE(CUserPassword::Matches(settings, wrong)) << qPrintable(wrong);

    // The same password again gets a fresh salt.
    ASSERT_TRUE(CUserPassword::Store(settings, password));
    EXPECT_NE(ReadFile(settings.Path()), written);
}

TEST_F(UserPassword, OnlyAnAbsentEntryMeansTheEmptyPassword)
{
    // A real hash of "pw", as this program writes it and as earlier
    // versions wrote it, in quotes.
    CProfileFile made(PathOf(QStringLiteral("made.conf")));
    ASSERT_TRUE(CUserPassword::Store(made, QStringLiteral("pw")));
    // The hash text Store wrote, reused in the cases below both bare and in quotes.
    const QByteArray hash = made.Read(QStringLiteral("Prefs"), QStringLiteral("Password")).text.toLatin1();

    struct Case
    {
        const char* name;
        QByteArray settings;
        bool emptyMatches;
        bool pwMatches;
    };
    // Only a missing file or a missing entry lets the empty password match; an empty value, a
    // list-like value and a typed value are entries that match nothing.
    const Case cases[] = {
        {"no settings file", QByteArray(), true, false},
        {"no entry", "[Prefs]\nOther=1\n", true, false},
        {"an empty entry", "[Prefs]\nPassword=\n", false, false},
        {"a list-like value", "[Prefs]\nPassword=ab,cd\n", false, false},
        {"a typed value", "[Prefs]\nPassword=@Invalid()\n", false, false},
        {"the hash", "[Prefs]\nPassword=" + hash + "\n", false, true},
        {"the hash in quotes", "[Prefs]\nPassword=\"" + hash + "\"\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null QByteArray marks the case with no file: none.conf is never written.
        const CProfileFile settings = c.settings.isNull() ? CProfileFile(PathOf(QStringLiteral("none.conf")))
                                                          : SettingsWith(c.settings);
        EXPECT_EQ(CUserPassword::Matches(settings, QString()), c.emptyMatches);
        EXPECT_EQ(CUserPassword::Matches(settings, QStringLiteral("pw")), c.pwMatches);
        // "ab,cd" never matches, so a value the settings reader sees as a list is not taken as its
        // plain text.
        EXPECT_FALSE(CUserPassword::Matches(settings, QStringLiteral("ab,cd")));
    }
}

TEST_F(UserPassword, TheStoredHashIsFoundInEveryFormAFileIsSavedIn)
{
    // A hash of "pw" made by the test, with the cheapest cost there is so
    // that the many checks stay quick: the code units of the password, as
    // the program hashes them.
    ASSERT_GE(sodium_init(), 0);
    char made[crypto_pwhash_STRBYTES];
    // The hash is made outside Store, so Matches is shown to verify a valid Argon2id string of
    // another cost, not only one Store made itself.
    ASSERT_EQ(crypto_pwhash_str(made, "p\0w\0", 4, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    const QString hash = QString::fromLatin1(made);

    struct Layout
    {
        const char* name;
        QString text;
    };
    // Section and key names are matched without regard to case, blanks around '=' are allowed, and
    // a section repeated later in the file is searched as well.
    const Layout layouts[] = {
        {"as written", QStringLiteral("[Prefs]\nPassword=%1\n")},
        {"[prefs]", QStringLiteral("[Settings]\nInstlDir=~/notes\n[prefs]\nPassword=%1\n")},
        {"PASSWORD=", QStringLiteral("[Prefs]\nPASSWORD = %1\n")},
        {"a repeated [Prefs]", QStringLiteral("[Prefs]\nOther=1\n[Window]\nMaximized=0\n[Prefs]\nPassword=%1\n")},
    };
    // Entries that hold no hash, in a form a reader could take for no
    // entry at all.
    const Layout unreadable[] = {
        {"no value", QStringLiteral("[Prefs]\nPassword\nOther=%1\n")},
        {"a colon", QStringLiteral("[prefs]\npassword: %1\n")},
        {"not a hash", QStringLiteral("[Prefs]\nPassword=%1x\n")},
        {"before every section", QStringLiteral("Password=%1\n[Prefs]\n")},
        {"in another section", QStringLiteral("[Prefs]\nOther=1\n[Window]\nPassword=%1\n")},
        {"under a header that is none", QStringLiteral("[Settings]\n[Prefs] ; mine\nPassword=%1\n")},
    };
    // Every layout is tried in each form SettingsForms yields; form.Bytes turns the text into that
    // form's bytes.
    for (const SettingsForm& form : SettingsForms()) {
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(std::string(form.name) + ", " + layout.name);
            const CProfileFile settings = SettingsWith(form.Bytes(layout.text.arg(hash)));
            EXPECT_TRUE(CUserPassword::Matches(settings, QStringLiteral("pw")));
            // With a hash present, the empty password fails even though it would match an absent
            // entry.
            EXPECT_FALSE(CUserPassword::Matches(settings, QString()));
        }
        for (const Layout& layout : unreadable) {
            SCOPED_TRACE(std::string(form.name) + ", " + layout.name);
            const CProfileFile settings = SettingsWith(form.Bytes(layout.text.arg(hash)));
            // These entries must not read as absent: neither the password nor the empty password
            // matches.
            EXPECT_FALSE(CUserPassword::Matches(settings, QStringLiteral("pw")));
            EXPECT_FALSE(CUserPassword::Matches(settings, QString()));
        }
    }
}

TEST_F(UserPassword, ASettingsFileThatCannotBeReadLetsNoPasswordThrough)
{
    const QString path = PathOf(QStringLiteral("Kestrin.conf"));
    // A folder, a FIFO and a broken link stand where the file should be; none of them may read as
    // a missing file, and Store must fail on each.
    for (const NotAFile::Kind kind : {NotAFile::Folder, NotAFile::Fifo, NotAFile::BrokenLink}) {
        SCOPED_TRACE(NotAFile::Name(kind));
        const NotAFile thing(path, kind);
        ASSERT_TRUE(thing.Made());
        CProfileFile settings(path);
        EXPECT_FALSE(CUserPassword::Matches(settings, QString()));
        EXPECT_FALSE(CUserPassword::Store(settings, QStringLiteral("new")));
        // The check must not open the FIFO in a way that waits for a writer.
        EXPECT_FALSE(thing.WaitedOn()) << "the check waited on the FIFO";
    }
    // A byte that is not valid UTF-8, even in another entry, makes the file unreadable, so the
    // empty password is refused.
    const CProfileFile notText = SettingsWith("[Prefs]\nOther=\xff\n");
    EXPECT_FALSE(CUserPassword::Matches(notText, QString()));
}

TEST_F(UserPassword, AStoredPasswordThatNothingCanMatchIsNamed)
{
    const QString path = PathOf(QStringLiteral("Kestrin.conf"));
    // Each problem message ends with this hint on how to recover.
    const QString reset = QStringLiteral("Deleting that line makes the password empty again.");
    struct Case
    {
        const char* name;
        QByteArray text;
        QString problem;
    };
    const Case cases[] = {
        {"no entry", "[Prefs]\n", QString()},
        {"a hash", "[Prefs]\nPassword=$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaA\n",
         QString()},
        {"not a hash", "[Prefs]\nPassword=secret\n",
         QStringLiteral("The Password entry in section [Prefs] of %1 holds no password hash. ").arg(path) + reset},
        {"a hash with a character inside its salt",
         "[Prefs]\nPassword=$argon2id$v=19$m=65536,t=2,p=1$X2o\xC2\x95" "FaAiTRP2ogwT4wFXskg$b1Lb0JV/KOlr6prs6CCOTl57sz6B09iIpYVrHDoMIM0\n",
         QStringLiteral("The Password entry in section [Prefs] of %1 holds no password hash. ").arg(path) + reset},
        {"no value", "[Prefs]\nPassword\n",
         QStringLiteral("In the settings file %1, line 2 names Password but is not written Password=value. ").arg(path) + reset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CUserPassword::Problem(SettingsWith(c.text)), c.problem);
    }
    QFile::remove(path);
    // A folder in place of the file gets a message of its own.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(CUserPassword::Problem(CProfileFile(path)),
              QStringLiteral("The settings file %1 cannot be read: it is a folder, not a regular file.").arg(path));
}

// Every character that may stand in a settings file without showing as
// itself: spaces, format characters, line and paragraph separators and
// controls, as the Unicode tables Qt carries class them.
std::vector<char32_t> InvisibleCharacters()
{
    std::vector<char32_t> found;
    // Walks every code point up to U+10FFFF; char32_t can hold 0x110000, so the loop ends.
    // Surrogate code points fall in another category and are not collected.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        switch (QChar::category(c)) {
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
            found.push_back(c);
            break;
        default:
            break;
        }
    }
    return found;
}

TEST_F(UserPassword, NoInvisibleCharacterAnywhereLetsTheEmptyPasswordThrough)
{
    const std::vector<char32_t> characters = InvisibleCharacters();
    // The classes as the tables hold them: a table that lost them would
    // prove nothing.
    for (const char32_t expected : {U'\0', U'\t', U'\v', U'\x7F', U'\x85', U'\xA0', U'\u200B', U'\u2028', U'\u2029',
                                    U'\u3000', U'\uFEFF', U'\U000E0001', U'\U000E0041'})
        EXPECT_NE(std::find(characters.begin(), characters.end(), expected), characters.end()) << uint(expected);

    // A real hash of "pw" from Store: each inserted character must either leave this value intact
    // or get the file refused.
    CProfileFile made(PathOf(QStringLiteral("made.conf")));
    ASSERT_TRUE(CUserPassword::Store(made, QStringLiteral("pw")));
    const QString hash = made.Read(QStringLiteral("Prefs"), QStringLiteral("Password")).text;
    ASSERT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));

    struct Form
    {
        const char* name;
        SettingsForm::Encoding encoding;
        const char* lineEnd;
    };
    const Form forms[] = {
        {"UTF-8, LF", SettingsForm::Utf8, "\n"},
        {"UTF-8, CR LF", SettingsForm::Utf8, "\r\n"},
        {"UTF-16 little-endian, CR LF", SettingsForm::Utf16LittleEndian, "\r\n"},
    };
    // A full entry and a bare Password without '=' are both tried, so neither an altered value nor
    // an altered key may read as an absent entry.
    const QString entries[] = {QStringLiteral("Password=") + hash, QStringLiteral("Password")};
    const QString path = PathOf(QStringLiteral("Kestrin.conf"));
    const CProfileFile settings(path);
    int verified = 0;
    for (const QString& entry : entries) {
        for (size_t i = 0; i < characters.size(); ++i) {
            // Each character in one of the forms, in turn. The bytes are
            // made with the line ends already in the text, so an inserted
            // CR or LF stays as it is.
            const Form& form = forms[i % std::size(forms)];
            const SettingsForm encoding{form.name, form.encoding, "\n"};
            const QString lineEnd = QString::fromLatin1(form.lineEnd);
            const QString text = QStringLiteral("[Prefs]") + lineEnd + entry + lineEnd;
            // The bare entry has no '=', so indexOf gives -1 and valueStart is 0; the skip below
            // then applies from position 2 of the text onward.
            const qsizetype valueStart = text.indexOf(u'=') + 1;
            // at runs up to text.size(), so the character is also tried after the last line end.
            for (qsizetype at = 0; at <= text.size(); ++at) {
                // Deep inside the hash's runs of letters and digits, one
                // place is like the next: only their edges are tried.
                if (at > valueStart + 1 && at + 1 < text.size()
                    && std::all_of(text.begin() + at - 2, text.begin() + at + 2, [](QChar c) { return c.isLetterOrNumber(); }))
                    continue;
                // Inserting at position at puts the character before the one found there; at 0 it
                // comes before "[Prefs]".
                const char32_t c = characters[i];
                const QString changed = QString(text).insert(at, QString::fromUcs4(&c, 1));
                // The file is rewritten at the same path for every try, and settings, made once
                // for that path, is used to check each one.
                WriteFile(encoding.Bytes(changed), QStringLiteral("Kestrin.conf"));
                if (CUserPassword::Matches(settings, QString())) {
                    ADD_FAILURE() << form.name << ": the empty password unlocks with U+" << std::hex << uint(c) << " at "
                                  << std::dec << at << " of " << changed.toStdString();
                    // After the failure is reported, continue skips the further checks for this
                    // insertion.
                    continue;
                }
                // Either the file is named as the reason no password
                // matches, or the hash is read as it was stored and the
                // right password verifies (hashing is slow: one case in
                // eight is verified).
                if (!CUserPassword::Problem(settings).isEmpty())
                    continue;
                const CProfileFile::Value read = settings.Read(QStringLiteral("Prefs"), QStringLiteral("Password"));
                EXPECT_EQ(read.text, hash) << form.name << ": neither refused nor the hash with U+" << std::hex
                                           << uint(c) << " at " << std::dec << at << " of " << changed.toStdString();
                // verified counts accepted insertions; with the post-increment, the 1st, 9th, 17th
                // and so on are verified with the real password.
                if (verified++ % 8 == 0) {
                    EXPECT_TRUE(CUserPassword::Matches(settings, QStringLiteral("pw"))) << changed.toStdString();
                }
            }
        }
    }
    // Blank lines and blanks around the entry keep the password.
    EXPECT_GT(verified, 0);
}

} // namespace

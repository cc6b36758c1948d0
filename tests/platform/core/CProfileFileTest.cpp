/*
 * Tests CProfileFile, which reads and writes single entries of an INI-style file at a given path.
 * Read returns a Value whose state tells a present entry from an absent one or an unreadable file,
 * and whose text is the entry's value as written. Write changes only the line of the entry it
 * names, or adds a missing entry or section, and a batch of entries is written in full or not at
 * all. The DataFileFixture helpers WriteFile, PathOf and ReadFile set up and inspect the files on
 * disk.
 */
#include "support/DataFileFixture.h"

#include "platform/core/CProfileFile.h"

#include <sys/stat.h>

namespace {

class ProfileFile : public DataFileFixture
{
protected:
    CProfileFile WithText(const char* text) const
    {
        // Writes the text as Kestrin.conf through the fixture and returns a profile that reads
        // that path.
        return CProfileFile(WriteFile(QByteArray(text), QStringLiteral("Kestrin.conf")));
    }
};

TEST_F(ProfileFile, ValuesAreTheTextAsWritten)
{
    struct Case
    {
        const char* line;
        const char16_t* value;
    };
    // What the INI reader of a settings library would turn into escapes,
    // lists, typed values or nothing at all.
    const Case cases[] = {
        {R"(InstlDir=C:\notes\tab\new)", uR"(C:\notes\tab\new)"},
        {"InstlDir=/home/me/a,b", u"/home/me/a,b"},
        {"InstlDir=/home/me/a;b", u"/home/me/a;b"},
        {"InstlDir=@Invalid()", u"@Invalid()"},
        {"InstlDir=\\x41", u"\\x41"},
        {"InstlDir =  /home/me/spaced  ", u"/home/me/spaced"},
        {"InstlDir=\"  quoted, with \\ and ; \"", u"  quoted, with \\ and ; "},
        {"InstlDir=", u""},
        {"InstlDir=\"\"", u""},
        {"InstlDir=/first\r", u"/first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each line sits in [Settings] ahead of a second InstlDir, so a pass also shows that the
        // first entry wins. Backslashes, commas, semicolons, @ forms and \x stay literal. Blanks
        // around the name and the value are trimmed, one pair of double quotes is removed while
        // the blanks inside it are kept, and a trailing CR is dropped. An empty value, bare or
        // quoted, still reads as Present.
        const CProfileFile file = WithText((QByteArray("[Settings]\n") + c.line + "\nInstlDir=/second\n").constData());
        const CProfileFile::Value value = file.Read(QStringLiteral("Settings"), QStringLiteral("InstlDir"));
        EXPECT_EQ(value.state, CProfileFile::Value::Present);
        EXPECT_EQ(value.text, QString::fromUtf16(c.value));
    }
}

TEST_F(ProfileFile, OnlyTheRightSectionAndEntryCount)
{
    const CProfileFile file = WithText("; InstlDir=/comment\n"
                                       "# InstlDir=/other comment\n"
                                       "InstlDir=/outside a section\n"
                                       "[Prefs]\n"
                                       "InstlDir=/in another section\n"
                                       "[Settings]\n"
                                       "instldir=/other case\n"
                                       "not an entry\n");
    // Each line is ruled out for its own reason: a comment starting with ';' or '#', an entry
    // before any section, one in another section, a name in another letter case, and a line with
    // no '='. None of them counts, so the entry reads as Absent, and a file that does not exist
    // reads as Absent too.
    EXPECT_EQ(file.Read(QStringLiteral("Settings"), QStringLiteral("InstlDir")).state, CProfileFile::Value::Absent);
    EXPECT_EQ(CProfileFile(PathOf(QStringLiteral("missing.conf"))).Read(QStringLiteral("Prefs"), QStringLiteral("Password")).state,
              CProfileFile::Value::Absent);
}

TEST_F(ProfileFile, AFileThatCannotBeReadIsNeitherAbsentNorReplaced)
{
    // A folder where the file should be: it exists and cannot be read.
    const QString path = PathOf(QStringLiteral("Kestrin.conf"));
    // A directory at the file's path exists but cannot be read as a file, which gives the
    // Unreadable state rather than Absent.
    ASSERT_TRUE(QDir().mkpath(path));
    CProfileFile file(path);
    EXPECT_EQ(file.Read(QStringLiteral("Prefs"), QStringLiteral("Password")).state, CProfileFile::Value::Unreadable);
    // Writing must fail and report an error text, and the folder must not be replaced by a file.
    EXPECT_FALSE(file.Write(QStringLiteral("Prefs"), QStringLiteral("Password"), QStringLiteral("x")));
    EXPECT_FALSE(file.ErrorString().isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(ProfileFile, WritingChangesOneLineAndKeepsEveryOther)
{
    struct Case
    {
        const char* name;
        const char* before;
        const char* after;
    };
    // An existing entry is replaced in its own line, and its old quotes go because the plain value
    // new is written. A missing entry goes right after the section's last entry, ahead of the
    // blank line before the next section. A missing section is appended after a blank line with CR
    // LF because the file uses CR LF. With no file, one is made holding just the section.
    const Case cases[] = {
        {"replaces the entry in place, keeping its neighbours and comments",
         "# my settings\n[Prefs]\n; the hash\nPassword=\"old\"\nOther = kept as it is\n[Settings]\nInstlDir=C:\\x\n",
         "# my settings\n[Prefs]\n; the hash\nPassword=new\nOther = kept as it is\n[Settings]\nInstlDir=C:\\x\n"},
        {"adds the entry after the section's last line",
         "[Prefs]\nOther=1\n\n[Settings]\nInstlDir=/x\n",
         "[Prefs]\nOther=1\nPassword=new\n\n[Settings]\nInstlDir=/x\n"},
        {"adds the section at the end, with the file's line ends", "[Settings]\r\nInstlDir=/x\r\n",
         "[Settings]\r\nInstlDir=/x\r\n\r\n[Prefs]\r\nPassword=new\r\n"},
        {"makes a new file", nullptr, "[Prefs]\nPassword=new\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(QStringLiteral("Kestrin.conf"));
        // Removes whatever the previous case wrote, so the case with no "before" text starts with
        // no file.
        QFile::remove(path);
        if (c.before)
            WriteFile(QByteArray(c.before), QStringLiteral("Kestrin.conf"));
        CProfileFile file(path);
        ASSERT_TRUE(file.Write(QStringLiteral("Prefs"), QStringLiteral("Password"), QStringLiteral("new")))
            << qPrintable(file.ErrorString());
        EXPECT_EQ(ReadFile(path), QByteArray(c.after));
    }
}

TEST_F(ProfileFile, SeveralEntriesOfASectionAreWrittenInOneGo)
{
    // Maximized already exists in the first case's file, while Geometry and ColumnWidths do not,
    // so one entry is replaced in place and two are appended.
    const std::vector<CProfileFile::Entry> entries = {{QStringLiteral("Geometry"), QStringLiteral("1,2,3,4")},
                                                      {QStringLiteral("Maximized"), QStringLiteral("0")},
                                                      {QStringLiteral("ColumnWidths"), QStringLiteral("5,6")}};
    struct Case
    {
        const char* name;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"new entries follow the section's last line in the order given, an old one keeps its place",
         "# mine\n[Window]\nMaximized=1\n\n[Prefs]\nPassword=hash\n",
         "# mine\n[Window]\nMaximized=0\nGeometry=1,2,3,4\nColumnWidths=5,6\n\n[Prefs]\nPassword=hash\n"},
        {"a new section at the end", "[Prefs]\nPassword=hash\n",
         "[Prefs]\nPassword=hash\n\n[Window]\nGeometry=1,2,3,4\nMaximized=0\nColumnWidths=5,6\n"},
    };
    const QString path = PathOf(QStringLiteral("Kestrin.conf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(QByteArray(c.before), QStringLiteral("Kestrin.conf"));
        CProfileFile file(path);
        ASSERT_TRUE(file.Write(QStringLiteral("Window"), entries)) << qPrintable(file.ErrorString());
        EXPECT_EQ(ReadFile(path), QByteArray(c.after));
    }
    // One value that cannot be written stops them all.
    CProfileFile file(path);
    const QByteArray before = ReadFile(path);
    EXPECT_FALSE(file.Write(QStringLiteral("Window"), {{QStringLiteral("Maximized"), QStringLiteral("1")},
                                                        {QStringLiteral("Geometry"), QStringLiteral("1\n2")}}));
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(ProfileFile, AWrittenValueReadsBackAsTheSameTextAndANewFileIsPrivate)
{
    // The test makes no sub folder, so the first Write has to create the path as well as the file.
    CProfileFile file(PathOf(QStringLiteral("sub/Kestrin.conf")));
    // The values are one full of '$', '=' and ',', one with blanks around it that trimming would
    // lose, one wrapped in quotes that unquoting would strip, and the empty string; each must read
    // back unchanged and as Present.
    for (const QString& value : {QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"),
                                 QStringLiteral(" blank around "), QStringLiteral("\"quoted\""), QString()}) {
        SCOPED_TRACE(qPrintable(value));
        ASSERT_TRUE(file.Write(QStringLiteral("Prefs"), QStringLiteral("Password"), value));
        const CProfileFile::Value read = file.Read(QStringLiteral("Prefs"), QStringLiteral("Password"));
        EXPECT_EQ(read.state, CProfileFile::Value::Present);
        EXPECT_EQ(read.text, value);
    }
    // As in the batch test, a value with a line break is refused.
    EXPECT_FALSE(file.Write(QStringLiteral("Prefs"), QStringLiteral("Password"), QStringLiteral("two\nlines")));
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(file.Path()).constData(), &info), 0);
    // The permission bits are masked from st_mode, so 0600 means only the owner may read or write
    // the new file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace

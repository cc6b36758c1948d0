/*
 * Tests CProfileFile, which reads and writes INI-style settings text by section and entry name. A
 * read returns a Value whose state is Present, Absent, Malformed or Unreadable, and whose text is
 * either the value or the reason. Reads take the value as written and match names without regard
 * to case. A single line that cannot be read with certainty makes every read of the file
 * Malformed. Writes change or add only the lines they must, keeping the encoding, line ends and
 * other lines. They refuse values holding line breaks, files that are not text or not regular
 * files, and any result over 1048576 bytes.
 */
#include "support/DataFileFixture.h"
#include "support/NotAFile.h"
#include "support/SettingsForms.h"

#include "core/CProfileFile.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

class ProfileFile : public DataFileFixture
{
protected:
    // Writes the text as Kestrin.conf in the fixture's folder and returns a CProfileFile on that
    // path.
    CProfileFile WithText(const char* text) const
    {
        return CProfileFile(WriteFile(QByteArray(text), QStringLiteral("Kestrin.conf")));
    }
};

TEST_F(ProfileFile, ValuesAreTheTextAsWritten)
{
    struct Case
    {
        const char* line;
        // Held as UTF-16 so a case can name non-ASCII text; it is compared through
        // QString::fromUtf16.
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
    // Each line is followed by InstlDir=/second, so every case also shows that the first
    // occurrence wins: "InstlDir=" reads as empty text, not "/second".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Backslashes, commas, semicolons and @Invalid() come back untouched. Blanks around the
        // name and value are dropped ("  /home/me/spaced  " reads "/home/me/spaced"). One pair of
        // surrounding quotes is removed, keeping the blanks inside. A CR before the LF is no part
        // of the value.
        const CProfileFile file = WithText((QByteArray("[Settings]\n") + c.line + "\nInstlDir=/second\n").constData());
        const CProfileFile::Value value = file.Read(QStringLiteral("Settings"), QStringLiteral("InstlDir"));
        EXPECT_EQ(value.state, CProfileFile::Value::Present);
        EXPECT_EQ(value.text, QString::fromUtf16(c.value));
    }
}

TEST_F(ProfileFile, NamesAreReadWithoutRegardToCaseAndARepeatedSectionAsOne)
{
    struct Case
    {
        const char* text;
        const char16_t* value;
    };
    const Case cases[] = {
        {"[settings]\ninstldir=/lower\n", u"/lower"},
        {"[ SETTINGS ]\nINSTLDIR = /upper\n", u"/upper"},
        {"[Settings]\nOther=1\n[Prefs]\nPassword=x\n[settings]\nInstlDir=/second occurrence\n", u"/second occurrence"},
        {"[Settings]\nInstlDir=/first\n[Settings]\ninstldir=/second\n", u"/first"},
        {"[Settings]\r\nInstlDir=/crlf\r\n", u"/crlf"},
        {"[Settings]\rInstlDir=/cr\r", u"/cr"},
        {"[Settings]\nInstlDir=/no line end", u"/no line end"},
    };
    // Section and entry names match in any case and with blanks inside the brackets. A section
    // that appears twice is searched as one, so the first InstlDir in either occurrence wins. CR
    // LF, a lone CR and a missing last line end all end a line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CProfileFile::Value value = WithText(c.text).Read(QStringLiteral("Settings"), QStringLiteral("InstlDir"));
        EXPECT_EQ(value.state, CProfileFile::Value::Present);
        EXPECT_EQ(value.text, QString::fromUtf16(c.value));
    }
}

TEST_F(ProfileFile, OnlyAFileThatPlainlyLacksTheEntryReadsAsAbsent)
{
    struct Case
    {
        const char* text;
        CProfileFile::Value::State state;
        const char* why;
    };
    // Absent is kept for a file where no line could be the entry: comments starting with ; or #,
    // even indented, and longer names such as InstlDirectory. Any line that names the entry
    // without "=" is Malformed, even when a good InstlDir=/y follows it. So is the entry outside
    // its section.
    const Case cases[] = {
        {"; InstlDir=/comment\n# InstlDir=/other comment\n[Settings]\n  ; InstlDir=/x\nInstlDirectory=/x\n",
         CProfileFile::Value::Absent, ""},
        {"[Settings]\nInstlDir\n", CProfileFile::Value::Malformed, "line 2 names InstlDir but is not written InstlDir=value"},
        {"[Settings]\ninstldir: /x\n", CProfileFile::Value::Malformed, "line 2 names InstlDir but is not written InstlDir=value"},
        {"[Settings]\nInstlDir /x\nInstlDir=/y\n", CProfileFile::Value::Malformed,
         "line 2 names InstlDir but is not written InstlDir=value"},
        {"InstlDir=/outside a section\n[Settings]\n", CProfileFile::Value::Malformed,
         "line 1 holds InstlDir outside section [Settings]"},
        {"[Prefs]\nInstlDir=/in another section\n", CProfileFile::Value::Malformed,
         "line 2 holds InstlDir outside section [Settings]"},
        // A header with a comment after it is no header.
        {"[Settings] ; where the notes are\nInstlDir=/x\n", CProfileFile::Value::Malformed,
         "line 2 holds InstlDir outside section [Settings]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CProfileFile::Value value = WithText(c.text).Read(QStringLiteral("Settings"), QStringLiteral("InstlDir"));
        EXPECT_EQ(value.state, c.state);
        // For Absent the text is empty. For Malformed it names the line, counted from 1, and what
        // is wrong with it.
        EXPECT_EQ(value.text, QLatin1StringView(c.why));
    }
    // A missing file and a missing folder both read as Absent, not Unreadable: there is plainly no
    // entry.
    EXPECT_EQ(CProfileFile(PathOf(QStringLiteral("missing.conf"))).Read(QStringLiteral("Prefs"), QStringLiteral("Password")).state,
              CProfileFile::Value::Absent);
    EXPECT_EQ(CProfileFile(PathOf(QStringLiteral("no folder/Kestrin.conf"))).Read(QStringLiteral("Prefs"), QStringLiteral("Password")).state,
              CProfileFile::Value::Absent);
}

TEST_F(ProfileFile, ALineThatCannotBeReadWithCertaintyMakesEveryReadMalformed)
{
    struct Case
    {
        const char16_t* tail; // after "[Settings]", "InstlDir=/notes"
        const char* why;      // nullptr: the file reads as written
    };
    // Any character in a section or entry name other than visible ASCII makes the file Malformed.
    // So do a blank inside a name, a line break other than CR or LF, and a line that is neither a
    // header nor name=value. The reason names the first such line, and every read of the file
    // reports it.
    const Case cases[] = {
        {u"[Prefs]\n\u00A0Password=x\n", "line 4 holds U+00A0 in a name, where only visible ASCII characters are read"},
        {u"[Prefs]\n\uFEFFPassword=x\n", "line 4 holds U+FEFF in a name, where only visible ASCII characters are read"},
        {u"[Prefs]\n\u3000Password=x\n", "line 4 holds U+3000 in a name, where only visible ASCII characters are read"},
        {u"[Prefs]\nPass\u200Bword=x\n", "line 4 holds U+200B in a name, where only visible ASCII characters are read"},
        {u"[Prefs]\nPassword\uFE0F=x\n", "line 4 holds U+FE0F in a name, where only visible ASCII characters are read"},
        {u"[Prefs]\nPassword\U000E0020 = x\n", "line 4 holds U+E0020 in a name, where only visible ASCII characters are read"},
        {u"[Prefs]\nPassw\u03BFrd=x\n", "line 4 holds U+03BF in a name, where only visible ASCII characters are read"},
        {u"[Prefs\u200B]\nPassword=x\n", "line 3 holds U+200B in a name, where only visible ASCII characters are read"},
        {u"[\u3164Prefs]\nPassword=x\n", "line 3 holds U+3164 in a name, where only visible ASCII characters are read"},
        {u"[Prefs]\u00A0\nPassword=x\n", "line 3 holds U+00A0 in a name, where only visible ASCII characters are read"},
        {u"[Prefs]\n\x01Password\n", "line 4 holds U+0001 in a name, where only visible ASCII characters are read"},
        {u"[Prefs]\nPass word=x\n", "line 4 holds a blank inside the name \"Pass word\""},
        {u"[Prefs]\nPass\tword=x\n", "line 4 holds a blank inside the name \"Pass\tword\""},
        {u"[Pr efs]\nPassword=x\n", "line 3 holds a blank inside the name \"Pr efs\""},
        {u"[Prefs]\u2028Password=x\n", "line 3 holds U+2028, a line break other than CR or LF"},
        {u"[Prefs]\u0085Password=x\n", "line 3 holds U+0085, a line break other than CR or LF"},
        {u"[Prefs]\n\fPassword=x\n", "line 4 holds U+000C, a line break other than CR or LF"},
        {u"[Prefs]\n\vPassword=x\n", "line 4 holds U+000B, a line break other than CR or LF"},
        {u"[Prefs]\n; mine\u2029Password=x\n", "line 4 holds U+2029, a line break other than CR or LF"},
        {u"[Prefs]\nOther=1\u2028Password=x\n", "line 4 holds U+2028, a line break other than CR or LF"},
        {u"[Prefs]\nPass\nword=x\n", "line 4 is neither [section] nor entry=value"},
        {u"[Prefs]\n=x\n", "line 4 is neither [section] nor entry=value"},
        {u"[Prefs\nPassword=x\n", "line 3 is neither [section] nor entry=value"},
        // What may stand in values, comments and around names.
        {u"[Prefs]\nOther=\u00A0a\u200Bb\x01\u202E\U000E0001\u00A0\n; \u00A0\u200B\u3164\n\t\n \tPassword \t= \t\"x\"\n"
         u"[ \tWindow ]\n[]\nColumn.Widths_2=[1;2]\n",
         nullptr},
    };
    for (const Case& c : cases) {
        const QString text = QStringLiteral("[Settings]\nInstlDir=/notes\n") + QString::fromUtf16(c.tail);
        SCOPED_TRACE(text.toStdString());
        const CProfileFile file = WithText(text.toUtf8().constData());
        const CProfileFile::Value instlDir = file.Read(QStringLiteral("Settings"), QStringLiteral("InstlDir"));
        const CProfileFile::Value password = file.Read(QStringLiteral("Prefs"), QStringLiteral("Password"));
        // The one case without a reason shows what is still allowed: odd characters in a value or
        // comment, a line of only a tab, blanks and tabs around names and "=", a quoted value, an
        // empty [] header, and names with dots, underscores and digits.
        if (!c.why) {
            EXPECT_EQ(instlDir.state, CProfileFile::Value::Present);
            EXPECT_EQ(instlDir.text, QStringLiteral("/notes"));
            EXPECT_EQ(password.state, CProfileFile::Value::Present);
            EXPECT_EQ(password.text, QStringLiteral("x"));
            continue;
        }
        EXPECT_EQ(instlDir.state, CProfileFile::Value::Malformed);
        EXPECT_EQ(instlDir.text, QString::fromUtf8(c.why));
        EXPECT_EQ(password.state, CProfileFile::Value::Malformed);
        EXPECT_EQ(file.Read(QStringLiteral("Window"), QStringLiteral("Maximized")).state, CProfileFile::Value::Malformed);
    }
}

TEST_F(ProfileFile, EveryEncodingAndLineEndIsReadAndKeptByAWrite)
{
    const QString before = QStringLiteral("; my settings, \u00e4\u20ac\U0001F600\n[Prefs]\nOther=\u00e4\u20ac\U0001F600\n"
                                          "Password=old\n[Window]\nGeometry=1,2,3,4\n");
    // Each settings form encodes the same text. It holds characters outside ASCII, including one
    // beyond U+FFFF, in both a comment and a value, and the reads ask with lower-case names.
    for (const SettingsForm& form : SettingsForms()) {
        SCOPED_TRACE(form.name);
        const QString path = WriteFile(form.Bytes(before), QStringLiteral("Kestrin.conf"));
        CProfileFile file(path);
        EXPECT_EQ(file.Read(QStringLiteral("prefs"), QStringLiteral("other")).text, QStringLiteral("\u00e4\u20ac\U0001F600"));
        EXPECT_EQ(file.Read(QStringLiteral("Prefs"), QStringLiteral("Password")).text, QStringLiteral("old"));

        ASSERT_TRUE(file.Write(QStringLiteral("Prefs"), QStringLiteral("Password"), QStringLiteral("new")))
            << qPrintable(file.ErrorString());
        // The whole file must equal the form's encoding of the edited text, so the form's encoding
        // and line ends survive a write that changes one value.
        EXPECT_EQ(ReadFile(path), form.Bytes(QString(before).replace(QStringLiteral("=old"), QStringLiteral("=new"))));
        ASSERT_TRUE(file.Write(QStringLiteral("Settings"), QStringLiteral("InstlDir"), QStringLiteral("~/notes")));
        // A section the file lacks is added at the end, after a blank line, still in the file's
        // own form.
        EXPECT_EQ(ReadFile(path), form.Bytes(QString(before).replace(QStringLiteral("=old"), QStringLiteral("=new"))
                                             + QStringLiteral("\n[Settings]\nInstlDir=~/notes\n")));
    }
}

TEST_F(ProfileFile, AFileThatIsNotTextIsNeitherAbsentNorReplaced)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // Malformed or cut UTF-8 is refused, as are UTF-16 without a byte-order mark and a UTF-16 file
    // cut mid-unit. A file whose first four bytes are the UTF-32 mark is refused too, although it
    // begins with the same two bytes as the UTF-16 mark.
    const Case cases[] = {
        {"not UTF-8", "[Prefs]\nPassword=\xff\n"},
        {"a cut UTF-8 sequence", "[Prefs]\nPassword=\xc3"},
        {"UTF-16 without a byte-order mark", SettingsForm::Utf16("[Prefs]\nPassword=\n", false)},
        {"UTF-16 cut in the middle of a unit", "\xFF\xFE" + SettingsForm::Utf16("[Prefs]\n", false) + "P"},
        {"UTF-32 with a byte-order mark", QByteArray("\xFF\xFE\0\0[\0\0\0", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(c.bytes, QStringLiteral("Kestrin.conf"));
        CProfileFile file(path);
        const CProfileFile::Value value = file.Read(QStringLiteral("Prefs"), QStringLiteral("Password"));
        EXPECT_EQ(value.state, CProfileFile::Value::Unreadable);
        EXPECT_EQ(value.text, QStringLiteral("it is not UTF-8 text, nor UTF-16 with a byte-order mark"));
        // A file that could not be decoded is not written over, and the write's error text is the
        // read's reason.
        EXPECT_FALSE(file.Write(QStringLiteral("Prefs"), QStringLiteral("Password"), QStringLiteral("x")));
        EXPECT_EQ(file.ErrorString(), value.text);
        EXPECT_EQ(ReadFile(path), c.bytes);
    }
}

TEST_F(ProfileFile, OnlyARegularFileIsReadAndNothingElseIsWaitedOnOrReplaced)
{
    const QString path = PathOf(QStringLiteral("Kestrin.conf"));
    for (const NotAFile::Kind kind :
         {NotAFile::Fifo, NotAFile::Device, NotAFile::Folder, NotAFile::BrokenLink, NotAFile::Huge}) {
        SCOPED_TRACE(NotAFile::Name(kind));
        const NotAFile thing(path, kind);
        ASSERT_TRUE(thing.Made());
        // Taken before the read and the write, so the entry's type and size afterwards can be
        // compared with what was made.
        const QFileInfo made(path);
        CProfileFile file(path);
        const CProfileFile::Value value = file.Read(QStringLiteral("Prefs"), QStringLiteral("Password"));
        EXPECT_EQ(value.state, CProfileFile::Value::Unreadable);
        // The expected refusal depends on the kind: a FIFO, a device, a folder, a broken link or a
        // file too large.
        EXPECT_EQ(value.text, NotAFile::Refusal(kind, path));
        EXPECT_FALSE(file.Write(QStringLiteral("Prefs"), QStringLiteral("Password"), QStringLiteral("x")));
        EXPECT_EQ(file.ErrorString(), value.text);
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink(), made.isSymLink());
        EXPECT_EQ(after.isDir(), made.isDir());
        EXPECT_EQ(after.size(), made.size());
        // Reading a FIFO must not block waiting for a writer.
        EXPECT_FALSE(thing.WaitedOn()) << "the read waited on the FIFO";
    }
    // A loop of links on the way is not taken for no file either.
    const QString loop = PathOf(QStringLiteral("loop"));
    // A link to itself: a path through it cannot be resolved, and that must read Unreadable, not
    // Absent like a missing file.
    ASSERT_TRUE(QFile::link(loop, loop));
    EXPECT_EQ(CProfileFile(loop + QStringLiteral("/Kestrin.conf")).Read(QStringLiteral("Prefs"), QStringLiteral("Password")).state,
              CProfileFile::Value::Unreadable);
}

TEST_F(ProfileFile, WritingChangesOneLineAndKeepsEveryOther)
{
    struct Case
    {
        const char* name;
        const char* before;
        const char* after;
    };
    // A replaced entry keeps its place, loses its quotes and is written with the name as asked. A
    // new entry goes after the section's last non-blank line, a trailing comment included. A new
    // section goes at the end after a blank line. A last line without an end gets the file's line
    // end, taken from its lines ("\r" in "[Prefs]\rOther=1\r"), before anything is added after it.
    // A line that "Password" alone made unreadable is replaced.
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
        {"keeps a last line that has no line end", "[Prefs]\nOther=1", "[Prefs]\nOther=1\nPassword=new\n"},
        {"keeps a last line without an end before a new section", "[Settings]\nInstlDir=/x",
         "[Settings]\nInstlDir=/x\n\n[Prefs]\nPassword=new\n"},
        {"replaces a last line and leaves it without an end", "[Prefs]\nPassword=old", "[Prefs]\nPassword=new"},
        {"keeps each line's own end", "[Settings]\r\nInstlDir=/x\n[Prefs]\rPassword=old\r\n; end\n",
         "[Settings]\r\nInstlDir=/x\n[Prefs]\rPassword=new\r\n; end\n"},
        {"adds with the file's line end", "[Prefs]\rOther=1\r", "[Prefs]\rOther=1\rPassword=new\r"},
        {"keeps a comment at the section's end with it", "[Prefs]\nOther=1\n; about Other\n\n[Window]\n",
         "[Prefs]\nOther=1\n; about Other\nPassword=new\n\n[Window]\n"},
        {"replaces the first occurrence, in any case", "[prefs]\nPASSWORD=first\n[Prefs]\nPassword=second\n",
         "[prefs]\nPassword=new\n[Prefs]\nPassword=second\n"},
        {"adds to the section's first occurrence", "[Prefs]\nA=1\n[Window]\nB=2\n[Prefs]\nC=3\n",
         "[Prefs]\nA=1\nPassword=new\n[Window]\nB=2\n[Prefs]\nC=3\n"},
        {"replaces an entry a reader cannot read", "[Prefs]\nPassword\nOther=1\n", "[Prefs]\nPassword=new\nOther=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(QStringLiteral("Kestrin.conf"));
        // Removed each round so the "makes a new file" case starts with no file, though earlier
        // cases wrote one.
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
    // Maximized already exists in the first case's [Window] and is replaced in place. Geometry and
    // ColumnWidths are new and follow in this order.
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
    // The file as the second case left it, so the failed write below can be checked to change
    // nothing.
    const QByteArray before = ReadFile(path);
    // The Geometry value holds a line break, so the whole write is refused and Maximized=1, though
    // valid, is not written either.
    EXPECT_FALSE(file.Write(QStringLiteral("Window"), {{QStringLiteral("Maximized"), QStringLiteral("1")},
                                                        {QStringLiteral("Geometry"), QStringLiteral("1\n2")}}));
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(ProfileFile, AWrittenValueReadsBackAsTheSameTextAndANewFileIsPrivate)
{
    // The path lies under sub, which this test does not make; the first Write succeeds on it
    // anyway.
    CProfileFile file(PathOf(QStringLiteral("sub/Kestrin.conf")));
    // A read trims outer blanks and drops one pair of surrounding quotes. So " blank around " and
    // "\"quoted\"" can only come back as written if the write protects them. The empty text must
    // read Present, not Absent.
    for (const QString& value : {QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"),
                                 QStringLiteral(" blank around "), QStringLiteral("\"quoted\""), QString()}) {
        SCOPED_TRACE(qPrintable(value));
        ASSERT_TRUE(file.Write(QStringLiteral("Prefs"), QStringLiteral("Password"), value));
        const CProfileFile::Value read = file.Read(QStringLiteral("Prefs"), QStringLiteral("Password"));
        EXPECT_EQ(read.state, CProfileFile::Value::Present);
        EXPECT_EQ(read.text, value);
    }
    // Nor is a value written that would break its line.
    for (const char16_t* value : {u"two\nlines", u"two\rlines", u"two\vlines", u"two\flines", u"two\u0085lines",
                                  u"two\u2028lines", u"two\u2029lines"}) {
        SCOPED_TRACE(QString::fromUtf16(value).toStdString());
        // Each line break a read would take as one is refused: LF, CR, VT, FF, U+0085, U+2028 and
        // U+2029.
        EXPECT_FALSE(file.Write(QStringLiteral("Prefs"), QStringLiteral("Password"), QString::fromUtf16(value)));
        EXPECT_EQ(file.ErrorString(), QStringLiteral("a value cannot hold a line break"));
        // The refused write leaves the previous value readable.
        EXPECT_EQ(file.Read(QStringLiteral("Prefs"), QStringLiteral("Password")).state, CProfileFile::Value::Present);
    }
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(file.Path()).constData(), &info), 0);
    // The file the first Write made is readable and writable by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ProfileFile, AWriteNeverMakesAFileTooLargeToReadBack)
{
    // A file that a new [Window] section of one entry fills exactly to the
    // largest size a read takes.
    constexpr qsizetype LIMIT = 1024 * 1024;
    const QByteArray added = "\n[Window]\nMaximized=0\n";
    const QByteArray head = "[Prefs]\nPassword=x\n; ";
    // head is 21 bytes and added 22, so 1048532 'p' bytes plus the final LF make before 1048554
    // bytes. The write then reaches exactly 1048576.
    const QByteArray before = head + QByteArray(LIMIT - added.size() - head.size() - 1, 'p') + '\n';
    const QString path = WriteFile(before, QStringLiteral("Kestrin.conf"));
    CProfileFile file(path);

    ASSERT_TRUE(file.Write(QStringLiteral("Window"), QStringLiteral("Maximized"), QStringLiteral("0")))
        << qPrintable(file.ErrorString());
    EXPECT_EQ(ReadFile(path), before + added);
    EXPECT_EQ(file.Read(QStringLiteral("Window"), QStringLiteral("Maximized")).text, QStringLiteral("0"));

    // One byte more would be refused at the next start: it is not written.
    EXPECT_FALSE(file.Write(QStringLiteral("Window"), {{QStringLiteral("Maximized"), QStringLiteral("10")}}));
    EXPECT_EQ(file.ErrorString(), QStringLiteral("it would grow larger than 1048576 bytes, too large for a settings file"));
    // The refused write leaves the file exactly as the first write made it, and it still reads.
    EXPECT_EQ(ReadFile(path), before + added);
    EXPECT_EQ(file.Read(QStringLiteral("Prefs"), QStringLiteral("Password")).text, QStringLiteral("x"));
}

} // namespace

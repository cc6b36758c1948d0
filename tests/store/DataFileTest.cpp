/*
 * Tests the binary data file that CKestrinDoc saves and opens, through the fixture's Save and
 * Open, against worked byte examples from DataFileExamples. Saved bytes are compared as spaced
 * hex, so a mismatch shows which byte differs. The tests cover writing exact bytes, round trips of
 * odd texts, lock words and category lists, the long count form, and texts that live in a load's
 * arena. They also cover refusing truncated, oversized and malformed files with a message that
 * ends with the byte where reading stopped.
 */
#include "support/DataFileFixture.h"

#include "store/ScrambleText.h"

#include <QFileInfo>

namespace {

using namespace DataFileExamples;

class DataFile : public DataFileFixture
{
};

// Gathers the category list in order, for comparing whole lists.
QStringList Categories(const CKestrinDoc& doc)
{
    QStringList categories;
    for (qsizetype i = 0; i < doc.GetCategoryCount(); ++i)
        categories << doc.GetCategoryAt(i);
    return categories;
}

TEST_F(DataFile, NewDocumentIsWrittenAsTheWorkedExample)
{
    CKestrinDoc doc;
    // A fresh document with its four default categories and no notes must save as NewDocument,
    // byte for byte.
    EXPECT_EQ(Save(doc).toHex(' '), NewDocument().toHex(' '));
}

TEST_F(DataFile, TwoNotesAreWrittenAsTheWorkedExample)
{
    CKestrinDoc doc;
    doc.AddNote(MakeNote(QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("Hi"),
                         QStringLiteral("Meeting"), QStringLiteral("abc")));
    // The second note is locked and has no title, category or body.
    doc.AddNote(MakeNote(QStringLiteral("03/11/1998 09:00:00 AM"), QString(), QString(), QString(), NOTE_LOCKED));
    // Leaves only "Meeting", the single category of the example.
    while (doc.GetCategoryCount() > 1)
        doc.RemoveCategory(1);
    EXPECT_EQ(Save(doc).toHex(' '), TwoNotes().toHex(' '));
}

TEST_F(DataFile, TwoNotesAreReadFromTheWorkedExample)
{
    const auto doc = Open(TwoNotes());
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->GetNoteCount(), 2);
    const CNoteInfo* first = doc->GetNoteAt(0);
    EXPECT_EQ(first->m_strTime, QStringLiteral("03/10/1998 02:05:09 PM"));
    EXPECT_EQ(first->m_strTitle, QStringLiteral("Hi"));
    EXPECT_EQ(first->m_strCategory, QStringLiteral("Meeting"));
    EXPECT_EQ(first->m_strText, QStringLiteral("abc"));
    EXPECT_EQ(first->m_nLockState, NOTE_UNLOCKED);
    const CNoteInfo* second = doc->GetNoteAt(1);
    EXPECT_EQ(second->m_strTime, QStringLiteral("03/11/1998 09:00:00 AM"));
    EXPECT_TRUE(second->m_strTitle.isEmpty());
    EXPECT_EQ(second->m_nLockState, NOTE_LOCKED);
    EXPECT_EQ(Categories(*doc), QStringList{QStringLiteral("Meeting")});
    // A freshly opened document is unmodified.
    EXPECT_FALSE(doc->HasChanges());
}

// Loaded texts live in the document's arena; changing them, in place or
// by assignment, must change that note alone and save as any other text.
TEST_F(DataFile, LoadedTextsChangeInPlaceOrByAssignmentAndSaveAsChanged)
{
    const auto doc = Open(TwoNotes());
    ASSERT_TRUE(doc);
    CNoteInfo* first = doc->GetNoteAt(0);
    const QString bodyBefore = first->m_strText;
    // Scrambling the loaded body in place must give it characters of its own; the copy taken
    // before it keeps "abc".
    ScrambleText(first->m_strText);
    const QChar scrambled[] = {QChar(0xFF9E), QChar(0xFF9D), QChar(0xFF9C)};
    EXPECT_EQ(first->m_strText, QString(scrambled, 3));
    EXPECT_EQ(bodyBefore, QStringLiteral("abc")) << "a copy keeps its characters";
    // Scrambling twice restores the text, so the save must equal the original file.
    ScrambleText(first->m_strText);
    EXPECT_EQ(Save(*doc), TwoNotes()) << "scrambled and unscrambled in place, the file is the same";

    first->m_strTitle = QStringLiteral("Hello");
    // The second note's body takes a copy of the first note's category, one loaded text assigned
    // to another field.
    doc->GetNoteAt(1)->m_strText = first->m_strCategory;
    QByteArray expected = TwoNotes();
    // Each replace swaps one stored text, its length and its characters, for the new one; the rest
    // of the file is unchanged.
    expected.replace(HexBytes("ff fe ff 02 48 00 69 00"), HexBytes("ff fe ff 05 48 00 65 00 6c 00 6c 00 6f 00"));
    expected.replace(HexBytes("ff fe ff 00 ff fe ff 00 ff fe ff 00 ea"),
                     HexBytes("ff fe ff 00 ff fe ff 00 ff fe ff 07 4d 00 65 00 65 00 74 00 69 00 6e 00 67 00 ea"));
    EXPECT_EQ(Save(*doc).toHex(' '), expected.toHex(' '));
}

// Copies of loaded texts own their characters: they outlive the note, the
// document and its arena (AddressSanitizer reports one that does not).
TEST_F(DataFile, CopiesOfLoadedTextsOutliveTheirNoteAndDocument)
{
    auto doc = Open(TwoNotes());
    ASSERT_TRUE(doc);
    CNoteInfo* first = doc->GetNoteAt(0);
    const QString title = first->m_strTitle;
    const CCompactText time = first->m_strTime;
    // The body is moved out before its note is removed, and the moved-to text must still hold its
    // characters after the arena is gone.
    CCompactText body = std::move(first->m_strText);
    doc->RemoveNote(first);
    // A note made afterwards lives on the heap, beside the loaded one.
    doc->AddNote(MakeNote(QStringLiteral("t"), QStringLiteral("added"), QString(), QString()));
    doc->Close();
    // Destroying the document frees its arena, so the checks below read only what the copies own.
    doc.reset();
    EXPECT_EQ(title, QStringLiteral("Hi"));
    EXPECT_EQ(time, QStringLiteral("03/10/1998 02:05:09 PM"));
    EXPECT_EQ(body, QStringLiteral("abc"));
}

TEST_F(DataFile, EmptyFileIsNotReadAndGivesTheDefaults)
{
    const QString path = WriteFile(QByteArray());
    CKestrinDoc doc;
    ASSERT_TRUE(doc.OpenDocument(path));
    EXPECT_EQ(doc.GetNoteCount(), 0);
    EXPECT_EQ(Categories(doc), (QStringList{QStringLiteral("Meeting"), QStringLiteral("Quick Note"),
                                             QStringLiteral("Phone Call"), QStringLiteral("Miscellaneous")}));
    // Opening an empty file leaves it at zero bytes: nothing is written before a save.
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(DataFile, WriteThenReadKeepsNotesLockWordsAndCategoriesInOrder)
{
    CKestrinDoc doc;
    QString locked = QStringLiteral("secret body");
    ScrambleText(locked);
    // A body with CR LF line breaks must come back unchanged.
    doc.AddNote(MakeNote(QStringLiteral("01/05/1999 03:00:00 AM"), QStringLiteral("Zeta"),
                         QStringLiteral("Phone Call"), QStringLiteral("line one\r\nline two")));
    doc.AddNote(MakeNote(QStringLiteral("t"), QStringLiteral("Alpha"), QString(), locked, NOTE_LOCKED));
    // An empty time, a 300-character title, a surrogate pair followed by a lone high surrogate,
    // and lock word 999 must all come back as written.
    doc.AddNote(MakeNote(QString(), QString(300, QChar(u'x')), QStringLiteral("Odd"),
                         QString::fromUtf16(u"\xD83D\xDE00 \xD800", 4), 999));
    doc.RemoveCategory(0);
    // Categories that differ only in case are both kept and read back in order.
    doc.AddCategory(QStringLiteral("Zeta"));
    doc.AddCategory(QStringLiteral("zeta"));
    const QByteArray bytes = Save(doc);

    const auto reread = Open(bytes);
    ASSERT_TRUE(reread);
    ASSERT_EQ(reread->GetNoteCount(), doc.GetNoteCount());
    for (qsizetype i = 0; i < doc.GetNoteCount(); ++i) {
        SCOPED_TRACE(i);
        const CNoteInfo* a = doc.GetNoteAt(i);
        const CNoteInfo* b = reread->GetNoteAt(i);
        EXPECT_EQ(b->m_strTime, a->m_strTime);
        EXPECT_EQ(b->m_strTitle, a->m_strTitle);
        EXPECT_EQ(b->m_strCategory, a->m_strCategory);
        EXPECT_EQ(b->m_strText, a->m_strText);
        EXPECT_EQ(b->m_nLockState, a->m_nLockState);
    }
    EXPECT_EQ(Categories(*reread), Categories(doc));
    // And the second save gives the same bytes: the lock word 999 included.
    EXPECT_EQ(Save(*reread, QStringLiteral("again.dat")), bytes);
}

TEST_F(DataFile, ALockedBodyIsStoredScrambledAndTheOtherTextsPlain)
{
    CKestrinDoc doc;
    QString body = QStringLiteral("hidden");
    ScrambleText(body);
    doc.AddNote(MakeNote(QStringLiteral("time"), QStringLiteral("visible"), QStringLiteral("cat"), body, NOTE_LOCKED));
    const QByteArray bytes = Save(doc);
    // The locked body appears neither as UTF-8 nor as UTF-16, while the title is stored as UTF-16
    // code units (14 bytes for 7 characters).
    EXPECT_FALSE(bytes.contains(QStringLiteral("hidden").toUtf8()));
    EXPECT_FALSE(bytes.contains(QByteArray::fromRawData(reinterpret_cast<const char*>(u"hidden"), 12)));
    EXPECT_TRUE(bytes.contains(QByteArray::fromRawData(reinterpret_cast<const char*>(u"visible"), 14)));
    // The lock word of the locked note is written as four bytes.
    EXPECT_TRUE(bytes.contains(HexBytes("ea 00 00 00")));
}

TEST_F(DataFile, ALongListTakesTheLongCountForm)
{
    CKestrinDoc doc;
    // 70,000 categories added to the four defaults make 70,004 entries, too many for the short
    // count form.
    for (int i = 0; i < 70000; ++i)
        doc.AddCategory(QString());
    const QByteArray bytes = Save(doc);
    // The note count, then the category list's count of 70,004.
    EXPECT_EQ(bytes.mid(2, 6).toHex(' '), HexBytes("ff ff 74 11 01 00").toHex(' '));
    const auto reread = Open(bytes);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->GetCategoryCount(), 70004);
}

TEST_F(DataFile, EveryTruncationIsRefusedCleanly)
{
    const QByteArray whole = TwoNotes();
    // Every proper prefix, from one byte up to all but the last, must be refused with a position
    // in the message.
    for (qsizetype length = 1; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        QString error;
        EXPECT_FALSE(Open(whole.left(length), &error));
        EXPECT_TRUE(error.contains(QStringLiteral(" at byte "))) << qPrintable(error);
    }
}

TEST_F(DataFile, CountsNoNotebookReachesAreRefusedBeforeAnythingIsAllocated)
{
    struct Case
    {
        const char* name;
        const char* head;
        qint64 size;
        const char* reason;
    };
    // Sparse files: the counts fit in the bytes that follow, which read as
    // zeros (empty narrow texts, null entries).
    const Case cases[] = {
        {"2^31 empty categories in 2 GB", "00 00 ff ff 00 00 00 80", (qint64(1) << 31) + 8,
         "count of 2147483648 entries is more than the 1000000 a list may hold at byte 2"},
        {"50 million empty categories", "00 00 ff ff 80 f0 fa 02", 50'000'008,
         "count of 50000000 entries is more than the 1000000 a list may hold at byte 2"},
        {"a note more than a million", "ff ff 41 42 0f 00", 2'000'008,
         "count of 1000001 entries is more than the 1000000 a list may hold at byte 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // resize pads the head with zero bytes up to c.size. An empty entry takes one zero byte,
        // so 2^31 entries exactly fill the bytes after the 8-byte head.
        const QString path = WriteFile(HexBytes(c.head), QStringLiteral("hostile.dat"));
        ASSERT_TRUE(QFile::resize(path, c.size));
        CKestrinDoc doc;
        EXPECT_FALSE(doc.OpenDocument(path));
        // The file holds enough bytes, so the count is refused against the list limit, not against
        // the file size; the offset is where the count starts.
        EXPECT_EQ(doc.ErrorString(), QString::fromLatin1(c.reason));
        // Removes the large file before the next case.
        QFile::remove(path);
    }
}

TEST_F(DataFile, BadFilesAreRefusedWithWhatAndWhere)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* reason;
        int offset;
    };
    // Shared pieces for the cases below: the note fields that follow a class tag, and the first
    // appearance of the note class, for cases that need one valid note before the bad part.
    const QByteArray noteFields = HexBytes("00 00 00 00 ae 00 00 00");
    const QByteArray newClass = HexBytes("ff ff 01 00 09 00 43 4e 6f 74 65 49 6e 66 6f");
    const Case cases[] = {
        {"another class", HexBytes("01 00 ff ff 01 00 09 00 43 4e 6f 74 65 49 6e 66 78") + noteFields + HexBytes("00 00"),
         "unknown class \"CNoteInfx\"", 2},
        {"a class that is never stored", HexBytes("01 00 ff ff ff ff 0b 00") + QByteArray("CKestrinDoc") + noteFields,
         "unknown class \"CKestrinDoc\"", 2},
        {"another schema", HexBytes("01 00 ff ff 02 00 09 00 43 4e 6f 74 65 49 6e 66 6f") + noteFields + HexBytes("00 00"),
         "class CNoteInfo has schema 2, not 1", 2},
        {"a class name too long", HexBytes("01 00 ff ff 01 00 40 00") + QByteArray(64, 'C'),
         "class name of 64 bytes is too long", 2},
        {"a class index that names nothing", HexBytes("01 00 05 80") + noteFields + HexBytes("00 00"),
         "class index 5 names nothing", 2},
        {"a class index that names an object", HexBytes("02 00") + newClass + noteFields + HexBytes("02 80") + noteFields,
         "class index 2 names an object", 25},
        {"a reference to a class", HexBytes("02 00") + newClass + noteFields + HexBytes("01 00"),
         "object reference 1 names a class", 25},
        {"a reference back to a note in the list", HexBytes("02 00") + newClass + noteFields + HexBytes("02 00"),
         "entry refers back to object 2, which is already in the list", 25},
        {"a note count larger than the file", HexBytes("ff ff 00 00 00 01"), "count of 16777216 entries", 0},
        {"a category count larger than the file", HexBytes("00 00 ff ff ff ff ff ff 00 00 00 00 00 00 00 10"),
         "count of 1152921504606846976 entries", 2},
        {"a text longer than the file", HexBytes("00 00 01 00 ff fe ff ff ff ff ff ff ff 7f"),
         "text of 2147483647 characters is longer than the 0 bytes that follow", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(Open(c.bytes, &error));
        // Only the start of each message is fixed per case; the message must end with the offset
        // of the bad item.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.reason))) << qPrintable(error);
        EXPECT_TRUE(error.endsWith(QStringLiteral(" at byte %1").arg(c.offset))) << qPrintable(error);
    }
}

// Found by the fuzzer: a "%1" in the file's class name took the place of the
// byte number in the message, which then ended "at byte %2".
TEST_F(DataFile, APlaceMarkInAClassNameKeepsTheByteInTheMessage)
{
    QString error;
    // The expected message shows the class name as it is, with the byte offset still filled in
    // after it.
    EXPECT_FALSE(Open(HexBytes("01 00 ff ff 01 00 02 00 25 31"), &error));
    EXPECT_EQ(error.toStdString(), "unknown class \"%1\" at byte 2");
}

TEST_F(DataFile, ARefusedFileIsLeftUntouched)
{
    const QByteArray bad = TwoNotes().left(40);
    const QString path = WriteFile(bad);
    CKestrinDoc doc;
    EXPECT_FALSE(doc.OpenDocument(path));
    // A failed open must not rewrite or shorten the file.
    EXPECT_EQ(ReadFile(path), bad);
}

TEST_F(DataFile, NullEntriesAreSkippedAndTrailingBytesIgnored)
{
    QByteArray bytes = TwoNotes();
    bytes[0] = 3;                             // three entries ...
    bytes.insert(2, HexBytes("00 00"));       // ... the first of them null
    bytes.append(HexBytes("de ad be ef"));    // and bytes after the categories
    const auto doc = Open(bytes);
    ASSERT_TRUE(doc);
    // The null entry adds no note, so two notes remain.
    ASSERT_EQ(doc->GetNoteCount(), 2);
    EXPECT_EQ(doc->GetNoteAt(0)->m_strTitle, QStringLiteral("Hi"));
    EXPECT_EQ(Categories(*doc), QStringList{QStringLiteral("Meeting")});
}

TEST_F(DataFile, ACategoryCountOfZeroLeavesNoCategories)
{
    // No notes and a category count of zero give an empty category list, unlike an empty file,
    // which gives the defaults.
    const auto doc = Open(HexBytes("00 00 00 00"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetCategoryCount(), 0);
}

TEST_F(DataFile, BigObjectTagsAreRead)
{
    // The class reference of the second note in its long form.
    QByteArray bytes = TwoNotes();
    // +4 skips the first four bytes of the searched pattern, so tag is where the second note's
    // two-byte class reference starts.
    const qsizetype tag = bytes.indexOf(HexBytes("ae 00 00 00 01 80")) + 4;
    // The two-byte reference is replaced by its six-byte form, which the reader must accept as the
    // same class.
    bytes.replace(tag, 2, HexBytes("ff 7f 01 00 00 80"));
    const auto doc = Open(bytes);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetNoteCount(), 2);
}

} // namespace

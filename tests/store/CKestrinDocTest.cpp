/*
 * Tests CKestrinDoc's in-memory model: the default category list, exact category lookup, note
 * lookup by identity, the signals each edit emits and whether it marks the document modified, lock
 * scrambling, and how QueryClose, SaveDocument and Close behave for clean, modified and failing
 * saves. Temporary files, MakeNote and the worked example TwoNotes come from DataFileFixture.h.
 * ChangeLog turns the document's signals into text lines, so one table can state exactly what a
 * fresh open followed by one operation emits. Each table row gets its own document opened from the
 * same file, so rows cannot affect one another.
 */
#include "support/DataFileFixture.h"
#include "support/QStringPrinter.h"

#include <QFileInfo>
#include <QStringList>

#include <functional>
#include <utility>

namespace {

class KestrinDoc : public DataFileFixture
{
};

TEST_F(KestrinDoc, StartsWithTheFourDefaultCategoriesAndNoNotes)
{
    CKestrinDoc doc;
    EXPECT_EQ(doc.GetNoteCount(), 0);
    // ASSERT rather than EXPECT, so the index checks below never read past a shorter list.
    ASSERT_EQ(doc.GetCategoryCount(), 4);
    EXPECT_EQ(doc.GetCategoryAt(0), QStringLiteral("Meeting"));
    EXPECT_EQ(doc.GetCategoryAt(1), QStringLiteral("Quick Note"));
    EXPECT_EQ(doc.GetCategoryAt(2), QStringLiteral("Phone Call"));
    EXPECT_EQ(doc.GetCategoryAt(3), QStringLiteral("Miscellaneous"));
    // A new document starts unmodified even though it already holds the four categories.
    EXPECT_FALSE(doc.HasChanges());
}

TEST_F(KestrinDoc, FindsCategoriesExactlyAndTheFirstOfTwins)
{
    CKestrinDoc doc;
    // The list now holds Meeting twice, at index 0 and index 4; FindCategory gives the first.
    doc.AddCategory(QStringLiteral("Meeting"));
    EXPECT_EQ(doc.FindCategory(QStringLiteral("Meeting")), 0);
    // Matching is exact: a change of case and a trailing space both miss.
    EXPECT_EQ(doc.FindCategory(QStringLiteral("meeting")), -1);
    EXPECT_EQ(doc.FindCategory(QStringLiteral("Meeting ")), -1);
    EXPECT_EQ(doc.FindCategory(QStringLiteral("Phone Call")), 2);
    doc.RemoveCategory(0);
    EXPECT_EQ(doc.FindCategory(QStringLiteral("Phone Call")), 1) << "later entries move up";
    // After index 0 is removed, the twin that was at 4 is at 3, and it is the only Meeting left.
    EXPECT_EQ(doc.FindCategory(QStringLiteral("Meeting")), 3);
}

TEST_F(KestrinDoc, FindsNotesByIdentityAndRemovesTheRightOne)
{
    CKestrinDoc doc;
    // Two notes with equal fields, so only pointer identity tells them apart.
    CNoteInfo* a = doc.AddNote(MakeNote(QStringLiteral("t"), QStringLiteral("same"), QString(), QString()));
    CNoteInfo* b = doc.AddNote(MakeNote(QStringLiteral("t"), QStringLiteral("same"), QString(), QString()));
    CNoteInfo lookalike;
    lookalike.m_strTime = QStringLiteral("t");
    lookalike.m_strTitle = QStringLiteral("same");
    EXPECT_TRUE(doc.FindNote(a));
    // A separate object with the same time and title is not found: FindNote compares addresses,
    // not contents.
    EXPECT_FALSE(doc.FindNote(&lookalike));

    doc.RemoveNote(a);
    EXPECT_FALSE(doc.FindNote(a));
    ASSERT_EQ(doc.GetNoteCount(), 1);
    // RemoveNote took a out and left its look-alike b.
    EXPECT_EQ(doc.GetNoteAt(0), b);
}

// What the document told, in order: the signal and the note's title then.
class ChangeLog
{
public:
    // Connects to all five document signals, and each handler appends one line, so the order of
    // lines is the order of emission. The connections have no context object, so the log must stay
    // alive for as long as the document can still emit.
    explicit ChangeLog(CKestrinDoc& doc)
    {
        QObject::connect(&doc, &CKestrinDoc::noteAdded, [this](CNoteInfo* note) { Record("added", note); });
        QObject::connect(&doc, &CKestrinDoc::noteChanged, [this](CNoteInfo* note, CKestrinDoc::NoteParts parts) {
            Record("changed", note);
            // Appends the parts flags as an integer, for example "(7)" for title, category and
            // text together.
            m_entries.last() += QStringLiteral(" (%1)").arg(int(parts));
        });
        // This handler reads the note's title, so noteRemoved must come after the note leaves the
        // list but while the note still exists.
        QObject::connect(&doc, &CKestrinDoc::noteRemoved, [this, &doc](CNoteInfo* note) {
            EXPECT_FALSE(doc.FindNote(note)) << "a removed note has left the list";
            Record("removed", note);
        });
        // Records the count at emission time, so "reset to 2" after an open shows the notes were
        // already loaded when the signal came.
        QObject::connect(&doc, &CKestrinDoc::notesReset, [this, &doc] {
            m_entries << QStringLiteral("reset to %1").arg(doc.GetNoteCount());
        });
        QObject::connect(&doc, &CKestrinDoc::categoriesChanged, [this, &doc] {
            m_entries << QStringLiteral("categories %1").arg(doc.GetCategoryCount());
        });
    }

    // Returns what was recorded since the last call and empties the log, so each check sees only
    // the signals of one step.
    QStringList Take() { return std::exchange(m_entries, {}); }

private:
    void Record(const char* what, const CNoteInfo* note)
    {
        m_entries << QStringLiteral("%1 %2").arg(QLatin1StringView(what), QString(note->m_strTitle));
    }

    QStringList m_entries;
};

// An operation of the document on a freshly read file of two notes ("Hi"
// and a locked one without a title) and one category, what
// it signals, and whether it marks the document modified.
struct Operation
{
    const char* name;
    std::function<void(CKestrinDoc&)> run;
    // The lines ChangeLog should hold after run, not counting the open's "reset to 2", which is
    // taken before run.
    QStringList told;
    // Expected result of HasChanges after run.
    bool marks;
};

TEST_F(KestrinDoc, EveryOperationSignalsItsChangeAndMarksTheDocumentButOne)
{
    // Parts: 1 title, 2 category, 4 text, 8 lock.
    const Operation operations[] = {
        {"add a note",
         [](CKestrinDoc& doc) { doc.AddNote(MakeNote(QStringLiteral("t"), QStringLiteral("new"), QString(), QString())); },
         {QStringLiteral("added new")},
         true},
        {"remove a note", [](CKestrinDoc& doc) { doc.RemoveNote(doc.GetNoteAt(0)); }, {QStringLiteral("removed Hi")}, true},
        {"remove a note not in the list",
         [](CKestrinDoc& doc) {
             // A note the document never held: removing it must neither signal nor mark the
             // document.
             CNoteInfo stranger;
             doc.RemoveNote(&stranger);
         },
         {},
         false},
        {"retitle a note",
         [](CKestrinDoc& doc) { doc.RetitleNote(doc.GetNoteAt(1), QStringLiteral("renamed")); },
         {QStringLiteral("changed renamed (1)")},
         true},
        {"edit a note",
         [](CKestrinDoc& doc) {
             // Title, category and text changed at once give one signal with parts 1 + 2 + 4 = 7.
             doc.EditNote(doc.GetNoteAt(0), QStringLiteral("edited"), QStringLiteral("Work"), QStringLiteral("body"));
         },
         {QStringLiteral("changed edited (7)")},
         true},
        {"lock a note", [](CKestrinDoc& doc) { doc.SetNoteLocked(doc.GetNoteAt(0), true); }, {QStringLiteral("changed Hi (12)")}, true},
        {"add a category", [](CKestrinDoc& doc) { doc.AddCategory(QStringLiteral("Work")); }, {QStringLiteral("categories 2")}, true},
        {"add a category typed into a note",
         [](CKestrinDoc& doc) { doc.AddCategoryUnmarked(QStringLiteral("Work")); },
         {QStringLiteral("categories 2")},
         false},
        {"remove a category", [](CKestrinDoc& doc) { doc.RemoveCategory(0); }, {QStringLiteral("categories 0")}, true},
        {"close", [](CKestrinDoc& doc) { doc.Close(); }, {QStringLiteral("reset to 0")}, false},
    };
    // The file has one category, so adding one gives "categories 2" and removing index 0 gives
    // "categories 0". Locking reports parts 12, text 4 plus lock 8, because the body is scrambled
    // as well. AddCategoryUnmarked signals like AddCategory but leaves the document unmarked, and
    // Close resets to 0 without marking.
    const QString path = WriteFile(DataFileExamples::TwoNotes());
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        // A fresh document for each row, connected before opening so that the open's reset is
        // caught and checked.
        CKestrinDoc doc;
        ChangeLog log(doc);
        ASSERT_TRUE(doc.OpenDocument(path));
        ASSERT_EQ(log.Take(), QStringList{QStringLiteral("reset to 2")});
        // The rows rely on note 0 being "Hi" and note 1 being the locked note without a title.
        ASSERT_EQ(doc.GetNoteAt(0)->m_strTitle, QStringLiteral("Hi"));
        operation.run(doc);
        EXPECT_EQ(log.Take(), operation.told);
        EXPECT_EQ(doc.HasChanges(), operation.marks);
    }
}

TEST_F(KestrinDoc, LockingScramblesTheBodyAndUnlockingRestoresIt)
{
    CKestrinDoc doc;
    // The note starts with lock word 7, which counts as unlocked.
    CNoteInfo* note = doc.AddNote(MakeNote(QStringLiteral("t"), QStringLiteral("first"), QString(), QStringLiteral("body"), 7));
    // Any lock word other than 234 is unlocked; locking scrambles the body.
    doc.SetNoteLocked(note, true);
    EXPECT_EQ(note->m_nLockState, 234u);
    EXPECT_EQ(note->m_strText, QString::fromUtf16(u"\uFF9D\uFF90\uFF9B\uFF86"));
    doc.SetNoteLocked(note, false);
    // Unlocking writes 174, not the 7 the note started with, and the body is unscrambled to its
    // original text.
    EXPECT_EQ(note->m_nLockState, 174u);
    EXPECT_EQ(note->m_strText, QStringLiteral("body"));
}

TEST_F(KestrinDoc, QueryCloseOnACleanDocumentWritesNothing)
{
    const QString path = WriteFile(DataFileExamples::TwoNotes());
    CKestrinDoc doc;
    ASSERT_TRUE(doc.OpenDocument(path));
    // With the file deleted, any save would create it again, and the last check would see it.
    QFile::remove(path);
    EXPECT_TRUE(doc.QueryClose());
    EXPECT_FALSE(QFileInfo::exists(path)) << "a clean document must not be saved";
}

TEST_F(KestrinDoc, QueryCloseSavesAModifiedDocumentWithoutAQuestion)
{
    const QString path = WriteFile(QByteArray());
    CKestrinDoc doc;
    ASSERT_TRUE(doc.OpenDocument(path));
    // An empty file opens with the four defaults, so "New" lands at index 4; finding it there in a
    // second document shows that QueryClose wrote the file.
    doc.AddCategory(QStringLiteral("New"));
    doc.MarkModified();
    EXPECT_TRUE(doc.QueryClose());
    // A successful save clears the modified mark.
    EXPECT_FALSE(doc.HasChanges());
    CKestrinDoc reread;
    ASSERT_TRUE(reread.OpenDocument(path));
    EXPECT_EQ(reread.FindCategory(QStringLiteral("New")), 4);
}

TEST_F(KestrinDoc, QueryCloseKeepsTheDocumentOpenWhenTheSaveFails)
{
    // The data file's folder is a regular file, so nothing can be written.
    const QString blocker = WriteFile(QByteArray("not a folder"), QStringLiteral("blocker"));
    CKestrinDoc doc;
    doc.DataFile().SetPathName(blocker + QStringLiteral("/kestrin.dat"));
    doc.MarkModified();
    // When its save fails, QueryClose returns false, leaves the document modified and keeps the
    // reason in ErrorString.
    EXPECT_FALSE(doc.QueryClose());
    EXPECT_TRUE(doc.HasChanges());
    EXPECT_FALSE(doc.ErrorString().isEmpty());
}

TEST_F(KestrinDoc, AListLongerThanALoadAcceptsIsNotSavedAndTheOldFileStays)
{
    const QString path = WriteFile(DataFileExamples::TwoNotes());
    CKestrinDoc doc;
    ASSERT_TRUE(doc.OpenDocument(path));
    // The file holds one category, so the loop stops at MAX_CATEGORIES + 1 = 1,000,001, one more
    // than a load accepts.
    while (quint64(doc.GetCategoryCount()) <= CKestrinDoc::MAX_CATEGORIES)
        doc.AddCategory(QString());
    doc.MarkModified();
    // SaveDocument checks that the file could be read back and refuses, leaving the existing file
    // as it was.
    EXPECT_FALSE(doc.SaveDocument());
    EXPECT_EQ(doc.ErrorString(),
              QStringLiteral("1000001 entries are more than the 1000000 a list may hold, so the file could not be read back"));
    EXPECT_TRUE(doc.HasChanges());
    EXPECT_EQ(ReadFile(path), DataFileExamples::TwoNotes());
}

TEST_F(KestrinDoc, CloseDestroysEveryNoteAndEmptiesBothLists)
{
    CKestrinDoc doc;
    doc.AddNote(MakeNote(QStringLiteral("t"), QStringLiteral("a"), QString(), QString()));
    doc.AddNote(MakeNote(QStringLiteral("t"), QStringLiteral("b"), QString(), QString()));
    bool resetTold = false;
    QObject::connect(&doc, &CKestrinDoc::notesReset, [&] {
        resetTold = true;
        // Whatever shows the document is told after the notes are gone.
        EXPECT_EQ(doc.GetNoteCount(), 0);
    });
    doc.Close();
    EXPECT_TRUE(resetTold);
    EXPECT_EQ(doc.GetNoteCount(), 0);
    // Close leaves no categories either, not the four defaults.
    EXPECT_EQ(doc.GetCategoryCount(), 0);
    // LeakSanitizer reports the notes if Close did not destroy them.
}

} // namespace

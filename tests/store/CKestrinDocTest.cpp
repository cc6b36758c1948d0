#include "support/DataFileFixture.h"

#include <QFileInfo>

namespace {

class KestrinDoc : public DataFileFixture
{
};

TEST_F(KestrinDoc, StartsWithTheFourDefaultCategoriesAndNoNotes)
{
    CKestrinDoc doc;
    EXPECT_EQ(doc.GetNoteCount(), 0);
    ASSERT_EQ(doc.GetCategoryCount(), 4);
    EXPECT_EQ(doc.GetCategoryAt(0), QStringLiteral("Meeting"));
    EXPECT_EQ(doc.GetCategoryAt(1), QStringLiteral("Quick Note"));
    EXPECT_EQ(doc.GetCategoryAt(2), QStringLiteral("Phone Call"));
    EXPECT_EQ(doc.GetCategoryAt(3), QStringLiteral("Miscellaneous"));
    EXPECT_FALSE(doc.HasChanges());
}

TEST_F(KestrinDoc, FindsCategoriesExactlyAndTheFirstOfTwins)
{
    CKestrinDoc doc;
    doc.AddCategory(QStringLiteral("Meeting"));
    EXPECT_EQ(doc.FindCategory(QStringLiteral("Meeting")), 0);
    EXPECT_EQ(doc.FindCategory(QStringLiteral("meeting")), -1);
    EXPECT_EQ(doc.FindCategory(QStringLiteral("Meeting ")), -1);
    EXPECT_EQ(doc.FindCategory(QStringLiteral("Phone Call")), 2);
    doc.RemoveCategory(0);
    EXPECT_EQ(doc.FindCategory(QStringLiteral("Phone Call")), 1) << "later entries move up";
    EXPECT_EQ(doc.FindCategory(QStringLiteral("Meeting")), 3);
}

TEST_F(KestrinDoc, FindsNotesByIdentityAndRemovesTheRightOne)
{
    CKestrinDoc doc;
    CNoteInfo* a = MakeNote(QStringLiteral("t"), QStringLiteral("same"), QString(), QString());
    CNoteInfo* b = MakeNote(QStringLiteral("t"), QStringLiteral("same"), QString(), QString());
    doc.AddNote(a);
    doc.AddNote(b);
    CNoteInfo lookalike;
    lookalike.m_strTime = QStringLiteral("t");
    lookalike.m_strTitle = QStringLiteral("same");
    EXPECT_TRUE(doc.FindNote(a));
    EXPECT_FALSE(doc.FindNote(&lookalike));

    doc.RemoveNote(a);
    EXPECT_FALSE(doc.FindNote(a));
    ASSERT_EQ(doc.GetNoteCount(), 1);
    EXPECT_EQ(doc.GetNoteAt(0), b);
}

TEST_F(KestrinDoc, QueryCloseOnACleanDocumentWritesNothing)
{
    const QString path = WriteFile(DataFileExamples::TwoNotes());
    CKestrinDoc doc;
    ASSERT_TRUE(doc.OpenDocument(path));
    QFile::remove(path);
    EXPECT_TRUE(doc.QueryClose());
    EXPECT_FALSE(QFileInfo::exists(path)) << "a clean document must not be saved";
}

TEST_F(KestrinDoc, QueryCloseSavesAModifiedDocumentWithoutAQuestion)
{
    const QString path = WriteFile(QByteArray());
    CKestrinDoc doc;
    ASSERT_TRUE(doc.OpenDocument(path));
    doc.AddCategory(QStringLiteral("New"));
    doc.MarkModified();
    EXPECT_TRUE(doc.QueryClose());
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
    doc.SetPathName(blocker + QStringLiteral("/kestrin.dat"));
    doc.MarkModified();
    EXPECT_FALSE(doc.QueryClose());
    EXPECT_TRUE(doc.HasChanges());
    EXPECT_FALSE(doc.GetLastError().isEmpty());
}

TEST_F(KestrinDoc, AListLongerThanALoadAcceptsIsNotSavedAndTheOldFileStays)
{
    const QString path = WriteFile(DataFileExamples::TwoNotes());
    CKestrinDoc doc;
    ASSERT_TRUE(doc.OpenDocument(path));
    while (quint64(doc.GetCategoryCount()) <= CKestrinDoc::MAX_CATEGORIES)
        doc.AddCategory(QString());
    doc.MarkModified();
    EXPECT_FALSE(doc.SaveDocument());
    EXPECT_EQ(doc.GetLastError(),
              QStringLiteral("1000001 entries are more than the 1000000 a list may hold, so the file could not be read back"));
    EXPECT_TRUE(doc.HasChanges());
    EXPECT_EQ(ReadFile(path), DataFileExamples::TwoNotes());
}

TEST_F(KestrinDoc, CloseDestroysEveryNoteAndEmptiesBothLists)
{
    CKestrinDoc doc;
    doc.AddNote(MakeNote(QStringLiteral("t"), QStringLiteral("a"), QString(), QString()));
    doc.AddNote(MakeNote(QStringLiteral("t"), QStringLiteral("b"), QString(), QString()));
    bool closeHandlerRan = false;
    doc.SetCloseHandler([&] {
        closeHandlerRan = true;
        // Whatever shows the document is taken down after the notes are gone.
        EXPECT_EQ(doc.GetNoteCount(), 0);
    });
    doc.Close();
    EXPECT_TRUE(closeHandlerRan);
    EXPECT_EQ(doc.GetNoteCount(), 0);
    EXPECT_EQ(doc.GetCategoryCount(), 0);
    // LeakSanitizer reports the notes if Close did not destroy them.
}

} // namespace

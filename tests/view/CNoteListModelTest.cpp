/*
 * Tests CNoteListModel on its own, over a CKestrinDoc with no window. The fixture adds three notes
 * whose times, titles and categories are numbered 0 to 2, builds the model, and attaches a
 * QAbstractItemModelTester in fatal mode, which checks the model's consistency at every change it
 * signals. Tests read cells by role, reorder rows with ApplyOrder, change the document through its
 * own methods, and record dataChanged with a QSignalSpy, then compare the rows' titles and the
 * changed ranges against tables of expected results.
 */
#include "view/CNoteListModel.h"
#include "view/ViewColumns.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Three notes of a document, then a model over it that the tester checks
// at every change.
class NoteListModel : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            // AddNote gives back the stored note, and its pointer is what the tests keep to name
            // it; the three times differ only in the day, 10 to 12.
            m_notes.push_back(m_doc.AddNote(CNoteInfo(QStringLiteral("03/1%1/1998 02:05:09 PM").arg(i),
                                                      QStringLiteral("title %1").arg(i),
                                                      QStringLiteral("category %1").arg(i), QString())));
        }
        m_model = std::make_unique<CNoteListModel>(m_doc);
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                               QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (int row = 0; row < m_model->rowCount(); ++row)
            titles << m_model->index(row, COLUMN_TITLE).data().toString();
        return titles;
    }

    // The three notes afresh, in a new model.
    void StartAgain()
    {
        // Torn down in reverse order of building: the tester watches the model and the model
        // watches the document, so each goes before what it observes.
        m_tester.reset();
        m_model.reset();
        // Closing empties the document, so SetUp's three notes are the only ones in it.
        m_doc.Close();
        m_notes.clear();
        SetUp();
    }

    CKestrinDoc m_doc;
    std::vector<CNoteInfo*> m_notes;
    std::unique_ptr<CNoteListModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(NoteListModel, RowsShowTheirNotesFieldsAndAPadlockMeansLocked)
{
    // Blank pictures are enough here; the third argument is the text that the tooltip and the
    // accessible text use for a locked note.
    m_model->SetPictures(QIcon(), QIcon(), QStringLiteral("Locked"));
    // Set on the note directly rather than through the document, so no change is signalled; the
    // reads below go straight to the note.
    m_notes[1]->m_nLockState = NOTE_LOCKED;
    EXPECT_EQ(m_model->columnCount(), 3);
    EXPECT_EQ(m_model->headerData(COLUMN_CATEGORY, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("Category"));
    EXPECT_EQ(m_model->index(2, COLUMN_CATEGORY).data(), QStringLiteral("category 2"));
    EXPECT_EQ(m_model->index(2, COLUMN_TIME).data(), QStringLiteral("03/12/1998 02:05:09 PM"));
    EXPECT_EQ(m_model->index(1, COLUMN_TITLE).data(Qt::AccessibleTextRole), QStringLiteral("title 1, Locked"));
    EXPECT_EQ(m_model->index(1, COLUMN_TITLE).data(Qt::ToolTipRole), QStringLiteral("Locked"));
    EXPECT_FALSE(m_model->index(0, COLUMN_TITLE).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(m_model->index(1, COLUMN_CATEGORY).data(Qt::ToolTipRole).isValid());
    // noteAt maps any column of a row to that row's note, and gives nullptr for a row past the end
    // or for an invalid index.
    EXPECT_EQ(m_model->noteAt(m_model->index(1, COLUMN_TIME)), m_notes[1]);
    EXPECT_EQ(m_model->noteAt(3), nullptr);
    EXPECT_EQ(m_model->noteAt(QModelIndex()), nullptr);
}

TEST_F(NoteListModel, StartsWithTheDocumentsNotesInItsOrder)
{
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("title 0"), QStringLiteral("title 1"), QStringLiteral("title 2")}));
}

TEST_F(NoteListModel, OrderMovesRowsAndTheirIndexesNeverTheNotes)
{
    const QPersistentModelIndex last = m_model->index(2, COLUMN_CATEGORY);
    // ApplyOrder lists, for each new row, the old row it takes: {2, 0, 1} puts old row 2 on top,
    // so a persistent index on row 2 moves to row 0 and keeps its column.
    m_model->ApplyOrder({2, 0, 1});
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("title 2"), QStringLiteral("title 0"), QStringLiteral("title 1")}));
    EXPECT_EQ(last.row(), 0);
    EXPECT_EQ(last.column(), COLUMN_CATEGORY);
    EXPECT_EQ(m_doc.GetNoteAt(2)->m_strTitle, QStringLiteral("title 2"));
}

// What the rows do when the document changes, the rows sorted first so
// that a row's place and its note's place in the document differ.
struct DocumentChange
{
    const char* name;
    std::function<void(CKestrinDoc&, const std::vector<CNoteInfo*>&)> change;
    QStringList titles;
    // The cells said to have changed, as "row,column-row,column", and the
    // roles named ("all" for every role).
    QStringList changedCells;
};

// Turns one dataChanged signal's arguments (top-left, bottom-right, roles) into the changedCells
// form; an empty role list means every role, as dataChanged defines it.
QString Describe(const QList<QVariant>& dataChanged)
{
    const auto from = dataChanged[0].value<QModelIndex>();
    const auto to = dataChanged[1].value<QModelIndex>();
    const auto roles = dataChanged[2].value<QList<int>>();
    return QStringLiteral("%1,%2-%3,%4 %5")
        .arg(from.row())
        .arg(from.column())
        .arg(to.row())
        .arg(to.column())
        .arg(roles.isEmpty() ? QStringLiteral("all") : QStringLiteral("%1 roles").arg(roles.size()));
}

TEST_F(NoteListModel, FollowsEveryChangeTheDocumentSignals)
{
    // Every case runs after ApplyOrder({2, 0, 1}), so rows 0, 1 and 2 show notes 2, 0 and 1:
    // retitling note 0 changes row 1, editing note 1 changes row 2 across title and category, and
    // locking note 2 changes row 0.
    const DocumentChange changes[] = {
        {"a new note comes in on top",
         [](CKestrinDoc& doc, auto&) { doc.AddNote(CNoteInfo(QString(), QStringLiteral("new"), QString(), QString())); },
         {QStringLiteral("new"), QStringLiteral("title 2"), QStringLiteral("title 0"), QStringLiteral("title 1")},
         {}},
        {"a removed note's row goes",
         [](CKestrinDoc& doc, auto& notes) { doc.RemoveNote(notes[0]); },
         {QStringLiteral("title 2"), QStringLiteral("title 1")},
         {}},
        {"a retitle changes the title cell's texts",
         [](CKestrinDoc& doc, auto& notes) { doc.RetitleNote(notes[0], QStringLiteral("renamed")); },
         {QStringLiteral("title 2"), QStringLiteral("renamed"), QStringLiteral("title 1")},
         {QStringLiteral("1,0-1,0 3 roles")}},
        {"an edit changes title and category",
         [](CKestrinDoc& doc, auto& notes) {
             doc.EditNote(notes[1], QStringLiteral("edited"), QStringLiteral("Work"), QStringLiteral("body"));
         },
         {QStringLiteral("title 2"), QStringLiteral("title 0"), QStringLiteral("edited")},
         {QStringLiteral("2,0-2,1 all")}},
        {"a lock changes the title cell's picture and meaning",
         [](CKestrinDoc& doc, auto& notes) { doc.SetNoteLocked(notes[2], true); },
         {QStringLiteral("title 2"), QStringLiteral("title 0"), QStringLiteral("title 1")},
         {QStringLiteral("0,0-0,0 4 roles")}},
        {"a closed document leaves no row",
         [](CKestrinDoc& doc, auto&) { doc.Close(); },
         {},
         {}},
    };
    for (const DocumentChange& c : changes) {
        SCOPED_TRACE(c.name);
        // StartAgain gives each case three fresh notes and a fresh model, so one case's change
        // does not carry into the next.
        StartAgain();
        m_model->ApplyOrder({2, 0, 1});
        // The spy starts after the sort, so only the change's own signals are recorded.
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        c.change(m_doc, m_notes);
        EXPECT_EQ(Titles(), c.titles);
        QStringList cells;
        for (const QList<QVariant>& signal : changed)
            cells << Describe(signal);
        // Adding, removing and closing change the rows without any dataChanged, so their expected
        // lists are empty.
        EXPECT_EQ(cells, c.changedCells);
    }
}

TEST_F(NoteListModel, OnlyAnUnlockedNotesTitleTakesAnEditWhichMarksTheDocument)
{
    m_notes[1]->m_nLockState = NOTE_LOCKED;
    // Saved, so that nothing is marked.
    const QTemporaryDir folder;
    // Saving to a temporary file clears the document's changed mark, so HasChanges afterwards
    // reflects only the edits below.
    m_doc.DataFile().SetPathName(folder.filePath(QStringLiteral("kestrin.dat")));
    ASSERT_TRUE(m_doc.SaveDocument()) << qPrintable(m_doc.ErrorString());
    EXPECT_TRUE(m_model->flags(m_model->index(0, COLUMN_TITLE)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m_model->flags(m_model->index(0, COLUMN_CATEGORY)) & Qt::ItemIsEditable);
    // setData refuses the locked note's title and any cell outside the title column, returning
    // false and leaving the document unmarked.
    EXPECT_FALSE(m_model->setData(m_model->index(1, COLUMN_TITLE), QStringLiteral("kept")));
    EXPECT_FALSE(m_model->setData(m_model->index(2, COLUMN_CATEGORY), QStringLiteral("other")));
    EXPECT_FALSE(m_doc.HasChanges());
    // Only an unlocked note's title takes the edit, which changes that note alone and marks the
    // document.
    EXPECT_TRUE(m_model->setData(m_model->index(0, COLUMN_TITLE), QStringLiteral("renamed")));
    EXPECT_TRUE(m_doc.HasChanges());
    EXPECT_EQ(m_notes[0]->m_strTitle, QStringLiteral("renamed"));
    EXPECT_EQ(m_notes[1]->m_strTitle, QStringLiteral("title 1"));
    EXPECT_EQ(m_notes[2]->m_strCategory, QStringLiteral("category 2"));
}

} // namespace

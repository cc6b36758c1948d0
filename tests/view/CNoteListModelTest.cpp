#include "view/CNoteListModel.h"
#include "view/ViewColumns.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three notes of a document in a model that the tester checks at every
// change.
class NoteListModel : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            m_notes.push_back(m_doc.AddNote(CNoteInfo(QStringLiteral("03/1%1/1998 02:05:09 PM").arg(i),
                                                      QStringLiteral("title %1").arg(i),
                                                      QStringLiteral("category %1").arg(i), QString())));
        }
        m_model.SetNotes(m_notes);
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (int row = 0; row < m_model.rowCount(); ++row)
            titles << m_model.index(row, COLUMN_TITLE).data().toString();
        return titles;
    }

    CKestrinDoc m_doc;
    std::vector<CNoteInfo*> m_notes;
    CNoteListModel m_model{m_doc};
    QAbstractItemModelTester m_tester{&m_model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(NoteListModel, RowsShowTheirNotesFieldsAndAPadlockMeansLocked)
{
    m_model.SetPictures(QIcon(), QIcon(), QStringLiteral("Locked"));
    m_notes[1]->m_nLockState = NOTE_LOCKED;
    EXPECT_EQ(m_model.columnCount(), 3);
    EXPECT_EQ(m_model.headerData(COLUMN_CATEGORY, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("Category"));
    EXPECT_EQ(m_model.index(2, COLUMN_CATEGORY).data(), QStringLiteral("category 2"));
    EXPECT_EQ(m_model.index(2, COLUMN_TIME).data(), QStringLiteral("03/12/1998 02:05:09 PM"));
    EXPECT_EQ(m_model.index(1, COLUMN_TITLE).data(Qt::AccessibleTextRole), QStringLiteral("title 1, Locked"));
    EXPECT_EQ(m_model.index(1, COLUMN_TITLE).data(Qt::ToolTipRole), QStringLiteral("Locked"));
    EXPECT_FALSE(m_model.index(0, COLUMN_TITLE).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(m_model.index(1, COLUMN_CATEGORY).data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(m_model.noteAt(m_model.index(1, COLUMN_TIME)), m_notes[1]);
    EXPECT_EQ(m_model.noteAt(3), nullptr);
    EXPECT_EQ(m_model.noteAt(QModelIndex()), nullptr);
}

TEST_F(NoteListModel, OrderMovesRowsAndTheirIndexesNeverTheNotes)
{
    const QPersistentModelIndex last = m_model.index(2, COLUMN_CATEGORY);
    m_model.ApplyOrder({2, 0, 1});
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("title 2"), QStringLiteral("title 0"), QStringLiteral("title 1")}));
    EXPECT_EQ(last.row(), 0);
    EXPECT_EQ(last.column(), COLUMN_CATEGORY);
    EXPECT_EQ(m_notes[2]->m_strTitle, QStringLiteral("title 2"));

    m_model.InsertNoteOnTop(m_doc.AddNote(CNoteInfo(QString(), QStringLiteral("new"), QString(), QString())));
    m_model.RemoveRow(2);
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("new"), QStringLiteral("title 2"), QStringLiteral("title 1")}));
    m_model.Clear();
    EXPECT_EQ(m_model.rowCount(), 0);
}

TEST_F(NoteListModel, OnlyAnUnlockedNotesTitleTakesAnEdit)
{
    QSignalSpy retitled(&m_model, &CNoteListModel::noteRetitled);
    m_notes[1]->m_nLockState = NOTE_LOCKED;
    EXPECT_TRUE(m_model.flags(m_model.index(0, COLUMN_TITLE)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m_model.flags(m_model.index(0, COLUMN_CATEGORY)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m_model.setData(m_model.index(0, COLUMN_TITLE), QStringLiteral("renamed")));
    EXPECT_FALSE(m_model.setData(m_model.index(1, COLUMN_TITLE), QStringLiteral("kept")));
    EXPECT_FALSE(m_model.setData(m_model.index(2, COLUMN_CATEGORY), QStringLiteral("other")));
    EXPECT_EQ(m_notes[0]->m_strTitle, QStringLiteral("renamed"));
    EXPECT_EQ(m_notes[1]->m_strTitle, QStringLiteral("title 1"));
    EXPECT_EQ(m_notes[2]->m_strCategory, QStringLiteral("category 2"));
    EXPECT_EQ(retitled.size(), 1);
}

} // namespace

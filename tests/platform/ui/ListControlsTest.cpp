/*
 * Checks list boxes and the combo box's list through the fixture's dialogs. Sorted lists place
 * entries ignoring case, unsorted ones keep the order of adding, and a multiple-selection list
 * toggles one entry per click and reports and deletes selections by index. Entries are read back
 * through the wrapper classes, and clicks are real mouse events.
 */
#include "DialogFixture.h"

#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

using namespace TestDialogs;

namespace {

void ClickEntry(QWidget* control, int index)
{
    auto* list = qobject_cast<QListWidget*>(control);
    // Mouse events for an item view go to its viewport, here at the centre of the entry's
    // rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
}

QStringList Entries(const CListBox& list)
{
    QStringList entries;
    for (int i = 0; i < list.GetCount(); ++i)
        entries.append(list.GetText(i));
    return entries;
}

} // namespace

TEST_F(DialogTest, SortedListsPlaceEachNewEntryIgnoringCase)
{
    const QStringList added = {"Personal", "meeting", "Business", "apple", "Meeting", "zoo"};
    // Each index is where the entry landed when it was added. "Meeting" goes in at 3, after the
    // case-equal "meeting" already at 2, and "zoo" lands last at 5.
    const QList<int> sortedIndexes = {0, 0, 0, 0, 3, 5};
    const QStringList sorted = {"apple", "Business", "meeting", "Meeting", "Personal", "zoo"};

    CButtonsDlg dialog;
    CModalSeam::Push([&](CDialog& d) {
        CListBox list(&d, IDC_LIST);
        CListBox plain(&d, IDC_PLAIN_LIST);
        QList<int> indexes;
        for (const QString& text : added) {
            indexes.append(list.AddString(text));
            plain.AddString(text);
        }
        EXPECT_EQ(indexes, sortedIndexes);
        EXPECT_EQ(Entries(list), sorted);
        EXPECT_EQ(Entries(plain), added) << "an unsorted list keeps the order of adding";
        d.PressClose();
    });
    dialog.DoModal();

    CExchangeDlg combo;
    combo.m_strCategory = QStringLiteral("typed");
    combo.m_choices = added;
    CModalSeam::Push([&](CDialog& d) {
        CComboBox box(&d, IDC_CATEGORY);
        QStringList entries;
        for (int i = 0; i < box.GetCount(); ++i)
            entries.append(box.GetLBText(i));
        EXPECT_EQ(entries, sorted);
        // The stored category is not one of the entries, yet the edit text keeps it.
        EXPECT_EQ(box.GetWindowText(), QStringLiteral("typed"));
        d.PressClose();
    });
    combo.DoModal();
}

TEST_F(DialogTest, EachClickTogglesOneEntryAndSelectionsComeAscending)
{
    CButtonsDlg dialog;
    CModalSeam::Push([](CDialog& d) {
        CListBox list(&d, IDC_LIST);
        for (const char* text : {"a", "b", "c", "d", "e"})
            list.AddString(QString::fromLatin1(text));
        EXPECT_EQ(list.GetSelCount(), 0);
        // Entry 4 is clicked twice and ends unselected, which leaves 0, 1 and 3 selected.
        for (int index : {3, 0, 4, 1, 4})
            ClickEntry(d.GetDlgItem(IDC_LIST), index);
        EXPECT_EQ(list.GetSelCount(), 3);
        EXPECT_EQ(list.GetSelItems(), QList<int>({0, 1, 3}));

        // From the highest selected index down, so none moves before its turn.
        const QList<int> selected = list.GetSelItems();
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            list.DeleteString(*it);
        EXPECT_EQ(Entries(list), QStringList({"c", "e"}));
        EXPECT_EQ(list.GetSelCount(), 0);
        // With two entries left, index 2 is out of range and gives -1; deleting index 0 returns
        // the count that remains.
        EXPECT_EQ(list.DeleteString(2), -1);
        EXPECT_EQ(list.DeleteString(0), 1);
        d.PressClose();
    });
    dialog.DoModal();
}

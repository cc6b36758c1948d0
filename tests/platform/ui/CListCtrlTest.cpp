/*
 * Tests CListCtrl, a list whose rows each hold a pointer to an item and take their column texts
 * from a text-source callback unless a text was set on the row. A QAbstractItemModelTester watches
 * the list's model from SetUp on and fails the test at once on any inconsistent model change.
 * Items are kept in a deque, so the pointers the rows hold stay valid as more items are made.
 */
#include "platform/ui/CListCtrl.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

// An item with a word per column, as a note has its fields.
struct Item
{
    Item(QString first, QString second)
        : words{std::move(first), std::move(second)}
    {
    }
    QString words[2];
};

// A list of two columns whose texts come from its items, with every change
// checked by the model tester from the start.
class ListControl : public testing::Test
{
protected:
    void SetUp() override
    {
        m_tester = std::make_unique<QAbstractItemModelTester>(m_list.model(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The list passes each row's item pointer and a column, and the source casts the pointer
        // back to Item, so every row here must hold an Item.
        m_list.SetTextSource([](const void* item, int column) { return static_cast<const Item*>(item)->words[column]; });
        // InsertColumn returns the index the column went to, so each column must land where it was
        // asked.
        ASSERT_EQ(m_list.InsertColumn(0, QStringLiteral("First"), 100), 0);
        ASSERT_EQ(m_list.InsertColumn(1, QStringLiteral("Second"), 100), 1);
    }

    Item* Make(const char* first, const char* second)
    {
        // Returns the address inside the deque; emplace_back at the end leaves earlier elements
        // where they are.
        return &m_items.emplace_back(QString::fromLatin1(first), QString::fromLatin1(second));
    }

    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            texts << m_list.model()->index(row, column).data().toString();
        return texts;
    }

    std::deque<Item> m_items;
    CListCtrl m_list;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(ListControl, RowsHoldTheirItemsAndAskThemForTextsUnlessGivenOne)
{
    Item* a = Make("a", "x");
    Item* b = Make("b", "y");
    m_list.SetItems({{a, 0, 0, {}}, {b, 1, 0, {}}});
    EXPECT_EQ(Column(0), (QStringList{"a", "b"}));
    // InsertItem returns the row the item went to: c at 0 pushes a and b down, then d at 2 lands
    // between a and b.
    EXPECT_EQ(m_list.InsertItem(0, Make("c", "z"), 0), 0);
    EXPECT_EQ(m_list.InsertItem(2, Make("d", "w"), 0), 2);
    EXPECT_EQ(Column(0), (QStringList{"c", "a", "d", "b"}));
    EXPECT_EQ(m_list.GetItemData(1), a);
    // Row 4 is past the last of the four rows, so no item comes back.
    EXPECT_EQ(m_list.GetItemData(4), nullptr);

    // A text from the item follows the item; a fixed one stays.
    a->words[0] = QStringLiteral("a2");
    // Row 3 holds b, so the fixed text hides b's later change in column 0 only, while column 1
    // still asks the item.
    m_list.SetItemText(3, 0, QStringLiteral("fixed"));
    b->words[0] = QStringLiteral("b2");
    EXPECT_EQ(Column(0), (QStringList{"c", "a2", "d", "fixed"}));
    EXPECT_EQ(Column(1), (QStringList{"z", "x", "w", "y"}));

    EXPECT_TRUE(m_list.DeleteItem(0));
    // After row 0 is deleted only three rows remain, so row 3 is out of range and DeleteItem
    // fails.
    EXPECT_FALSE(m_list.DeleteItem(3));
    EXPECT_EQ(Column(0), (QStringList{"a2", "d", "fixed"}));
    m_list.DeleteAllItems();
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(ListControl, OrdersRowsByKeysMadeOncePerRowAndTheSelectionFollows)
{
    m_list.SetItems({{Make("b", "1"), 0, 0, {}}, {Make("c", "3"), 0, 0, {}}, {Make("a", "2"), 0, 0, {}}});
    m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    int keysMade = 0;
    // The first callback makes each row's key once, and the last turns the keys into a row order:
    // {0, 2, 1} puts b, a, c. The middle callback does nothing here.
    m_list.OrderItems(
        [&](const void* item) {
            ++keysMade;
            return static_cast<const Item*>(item)->words[1];
        },
        [](const void*) {},
        [](const std::vector<QString>& keys) {
            // The rows by their keys, as the keys were made: "1", "3", "2".
            EXPECT_EQ(keys, (std::vector<QString>{"1", "3", "2"}));
            return std::vector<int>{0, 2, 1};
        });
    EXPECT_EQ(keysMade, 3);
    EXPECT_EQ(Column(0), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 2) << "the selected row moves with its item";
}

TEST_F(ListControl, AnswersMinusOneForNoRow)
{
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), -1);
    m_list.SetItems({{Make("a", ""), 0, 0, {}}, {Make("b", ""), 0, 0, {}}});
    EXPECT_EQ(m_list.GetNextItem(0, LVNI_BELOW), 1);
    // LVNI_BELOW from the last row finds no row.
    EXPECT_EQ(m_list.GetNextItem(1, LVNI_BELOW), -1);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), -1);
    m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(m_list.GetNextItem(1, LVNI_SELECTED), -1);
    // A row without its selection is no longer current either.
    m_list.SetItemState(1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), -1);
    EXPECT_FALSE(m_list.currentIndex().isValid());
    // A two-row list has no row 2, so EnsureVisible fails.
    EXPECT_FALSE(m_list.EnsureVisible(2, false));
}

} // namespace

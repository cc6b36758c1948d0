/*
 * Adapts a dialog's QListWidget to index-based list box calls; selections are read row by row from
 * the selection model.
 */
#include "platform/ui/CListBox.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/ControlCast.h"
#include "platform/ui/ItemOrder.h"

#include <QListWidget>

#include <algorithm>

CListBox::CListBox(const CDialog* dialog, int id)
    : CListBox(dialog->GetDlgItem(id))
{
}

CListBox::CListBox(QWidget* widget)
    : m_pList(ControlCast<QListWidget>(widget, "CListBox"))
{
}

int CListBox::AddString(const QString& text)
{
    // AddStringRow picks the row before anything is inserted, so insertItem puts the text at the
    // index returned.
    const int index = AddStringRow(*m_pList, *m_pList->model(), text);
    m_pList->insertItem(index, text);
    return index;
}

int CListBox::DeleteString(int index)
{
    if (index < 0 || index >= GetCount())
        return -1;
    // takeItem only detaches the item; the delete frees it.
    delete m_pList->takeItem(index);
    return GetCount();
}

int CListBox::GetCount() const
{
    return m_pList->count();
}

QString CListBox::GetText(int index) const
{
    const QListWidgetItem* item = m_pList->item(index);
    return item ? item->text() : QString();
}

int CListBox::GetSelCount() const
{
    return static_cast<int>(m_pList->selectionModel()->selectedRows().size());
}

QList<int> CListBox::GetSelItems() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_pList->selectionModel()->selectedRows())
        rows.append(index.row());
    // selectedRows need not come in row order, so the rows are sorted; rows picked 5 then 2 give
    // [2, 5].
    std::ranges::sort(rows);
    return rows;
}

// Find and Find Next, the category list and the password change of the
// list view.

#include "view/CKestrinView.h"

#include "dialogs/CCategoryListDlg.h"
#include "dialogs/CChangePasswordDlg.h"
#include "platform/ui/CBusyIndicator.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CMessageBox.h"
#include "view/CNoteMatcher.h"

#include <QCoreApplication>

void CKestrinView::OnNoteFind()
{
    // The selection goes before the dialog opens and stays gone, whatever
    // the dialog's end.
    if (const int selected = SelectedRow(); selected != -1)
        SetRowSelection(selected, false);
    if (m_findDlg.DoModal() != IDOK)
        return;
    ShowFindResult(FindRowFrom(0));
}

void CKestrinView::OnNoteFindNext()
{
    // From the row after the selected one, or from the top when none is
    // selected; no wrap back to the top.
    ShowFindResult(FindRowFrom(SelectedRow() + 1));
}

int CKestrinView::FindRowFrom(int first) const
{
    const CBusyIndicator busy(QCoreApplication::translate("CKestrinView", "Searching the notes"));
    const CNoteMatcher matcher(m_findDlg.m_strFind, m_findDlg.m_bMatchCase, m_findDlg.m_bTitlesOnly);
    const int count = m_pListCtrl->GetItemCount();
    for (int row = first; row < count; ++row) {
        if (matcher.Matches(*NoteAt(row)))
            return row;
        CBusyIndicator::Step(row - first, count - first);
    }
    return -1;
}

void CKestrinView::ShowFindResult(int row)
{
    if (row == -1) {
        CMessageBox::Show(QCoreApplication::translate("CKestrinView", "No matching items found!"),
                          QCoreApplication::translate("CKestrinView", "Find"));
        return;
    }
    SetRowSelection(row, true);
    m_pListCtrl->EnsureVisible(row, false);
}

void CKestrinView::SetRowSelection(int row, bool selected)
{
    const quint32 both = LVIS_SELECTED | LVIS_FOCUSED;
    m_pListCtrl->SetItemState(row, selected ? both : 0, both);
}

void CKestrinView::OnCategoryEdit()
{
    CCategoryListDlg dialog(*GetDocument(), GetWidget());
    dialog.DoModal();
}

void CKestrinView::OnPasswordChange()
{
    CChangePasswordDlg dialog(m_settings, GetWidget());
    dialog.DoModal();
}

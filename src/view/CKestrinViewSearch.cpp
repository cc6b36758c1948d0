// Find and Find Next, the category list and the password change of the
// list view.

#include "view/CKestrinView.h"

#include "dialogs/CCategoryListDlg.h"
#include "dialogs/CChangePasswordDlg.h"
#include "platform/ui/CBusyIndicator.h"
#include "platform/ui/CMessageBox.h"
#include "view/CNoteListModel.h"
#include "view/CNoteListView.h"
#include "view/CNoteMatcher.h"

#include <QCoreApplication>

void CKestrinView::OnNoteFind()
{
    // The selection goes before the dialog opens and stays gone, whatever
    // the dialog's end.
    if (const int selected = SelectedRow(); selected != -1)
        m_list->SetRowSelected(selected, false);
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
    CBusyIndicator busy(QCoreApplication::translate("CKestrinView", "Searching the notes"));
    const CNoteMatcher matcher(m_findDlg.m_strFind, m_findDlg.m_bMatchCase, m_findDlg.m_bTitlesOnly);
    // The rows are read on a worker thread, and only read.
    return busy.Run([this, &matcher, first] {
        const int count = m_model->rowCount();
        for (int row = first; row < count; ++row) {
            if (matcher.Matches(*NoteAt(row)))
                return row;
            CBusyIndicator::Step(row - first, count - first);
        }
        return -1;
    });
}

void CKestrinView::ShowFindResult(int row)
{
    if (row == -1) {
        CMessageBox::Show(QCoreApplication::translate("CKestrinView", "No matching items found!"),
                          QCoreApplication::translate("CKestrinView", "Find"));
        return;
    }
    m_list->SetRowSelected(row, true);
    m_list->ScrollToRow(row);
}

void CKestrinView::OnCategoryEdit()
{
    CCategoryListDlg dialog(m_document, m_list);
    dialog.DoModal();
}

void CKestrinView::OnPasswordChange()
{
    CChangePasswordDlg dialog(m_settings, m_list);
    dialog.DoModal();
}

// Find and Find Next, the category list and the password change of the
// list view.

#include "view/CKestrinView.h"

#include "dialogs/CCategoryListDlg.h"
#include "dialogs/CChangePasswordDlg.h"
#include "dialogs/CFindDlg.h"
#include "platform/ui/CBusyIndicator.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CWinApp.h"
#include "view/CNoteMatcher.h"

#include <QCoreApplication>

void CKestrinView::OnNoteFind()
{
    // The selection goes before the dialog opens and stays gone, whatever
    // the dialog's end.
    if (const int selected = SelectedRow(); selected != -1)
        SetRowSelection(selected, false);
    CModalRuns& runs = CWinApp::Current()->ModalRuns();
    CFindDlg dialog(runs, nullptr);
    dialog.SetFindText(m_strFind);
    dialog.SetMatchCase(m_bMatchCase);
    dialog.SetTitlesOnly(m_bTitlesOnly);
    if (runs.Run(dialog) != QDialog::Accepted)
        return;
    m_strFind = dialog.FindText();
    m_bMatchCase = dialog.MatchCase();
    m_bTitlesOnly = dialog.TitlesOnly();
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
    const CNoteMatcher matcher(m_strFind, m_bMatchCase, m_bTitlesOnly);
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
        CWinApp::Current()->ModalRuns().Show(QCoreApplication::translate("CKestrinView", "No matching items found!"),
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
    CModalRuns& runs = CWinApp::Current()->ModalRuns();
    CCategoryListDlg dialog(*GetDocument(), runs, GetWidget());
    runs.Run(dialog);
}

void CKestrinView::OnPasswordChange()
{
    CModalRuns& runs = CWinApp::Current()->ModalRuns();
    CChangePasswordDlg dialog(CWinApp::Current()->Profile(), runs, GetWidget());
    runs.Run(dialog);
}

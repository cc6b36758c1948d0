// Find and Find Next, the category list and the password change of the
// list view.

#include "view/CKestrinView.h"

#include "dialogs/CCategoryListDlg.h"
#include "dialogs/CChangePasswordDlg.h"
#include "dialogs/CFindDlg.h"
#include "ui/CBusyIndicator.h"
#include "ui/CModalRuns.h"
#include "view/CNoteListModel.h"
#include "view/CNoteListView.h"
#include "view/CNoteMatcher.h"
#include "view/CRowSearch.h"

#include <QCoreApplication>
#include <QThread>

void CKestrinView::OnNoteFind()
{
    // The selection goes before the dialog opens and stays gone, whatever
    // the dialog's end.
    if (const int selected = SelectedRow(); selected != -1)
        m_list->SetRowSelected(selected, false);
    CFindDlg dialog(m_runs, nullptr);
    dialog.SetFindText(m_strFind);
    dialog.SetMatchCase(m_bMatchCase);
    dialog.SetTitlesOnly(m_bTitlesOnly);
    if (m_runs.Run(dialog) != QDialog::Accepted)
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
    CBusyIndicator busy(m_runs, QCoreApplication::translate("CKestrinView", "Searching the notes"));
    const CNoteMatcher matcher(m_strFind, m_bMatchCase, m_bTitlesOnly);
    // The rows are read on worker threads, one per core this program may
    // use, and only read; the first hit in list order wins.
    const CRowSearch search(QThread::idealThreadCount());
    return busy.Run([this, &busy, &matcher, &search, first] {
        return search.FirstPassing(
            first, m_model->rowCount(), [this, &matcher](int row) { return matcher.Matches(*NoteAt(row)); },
            [&busy](qint64 done, qint64 total) { busy.Step(done, total); });
    });
}

void CKestrinView::ShowFindResult(int row)
{
    if (row == -1) {
        m_runs.Show(QCoreApplication::translate("CKestrinView", "No matching items found!"),
                    QCoreApplication::translate("CKestrinView", "Find"));
        return;
    }
    m_list->SetRowSelected(row, true);
    m_list->ScrollToRow(row);
}

void CKestrinView::OnCategoryEdit()
{
    CCategoryListDlg dialog(m_document, m_runs, m_list);
    m_runs.Run(dialog);
}

void CKestrinView::OnPasswordChange()
{
    CChangePasswordDlg dialog(m_settings, m_runs, m_list);
    m_runs.Run(dialog);
}

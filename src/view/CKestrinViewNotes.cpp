// The note commands of the list view: New Note, Open Note, Delete and
// Lock/Unlock Note.

#include "view/CKestrinView.h"

#include "dialogs/CNoteDlg.h"
#include "dialogs/CUnlockNoteDlg.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CWinApp.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/CNoteTime.h"
#include "store/CUserPassword.h"
#include "store/ScrambleText.h"
#include "view/ViewColumns.h"

#include <QCoreApplication>

void CKestrinView::OnNoteNew()
{
    CModalRuns& runs = CWinApp::Current()->ModalRuns();
    CNoteDlg dialog(*GetDocument(), runs, GetWidget());
    if (runs.Run(dialog) != QDialog::Accepted)
        return;
    // Neither a title nor a body: no note, though a category typed in has
    // already joined the list.
    if (dialog.Text().isEmpty() && dialog.Title().isEmpty())
        return;

    CNoteInfo* note = GetDocument()->AddNote(CNoteInfo(CNoteTime::Now(), dialog.Title(), dialog.Category(), dialog.Text()));

    // The new note goes on top and takes the selection, whatever order a
    // sort left the rows in; the document keeps it at its end.
    if (!InsertNoteRow(note, true))
        return;
    GetDocument()->MarkModified();
}

void CKestrinView::OnNoteOpen()
{
    const int row = SelectedRow();
    if (row == -1)
        return;
    CNoteInfo* note = NoteAt(row);
    if (note->IsLocked() && !PassesUnlockCheck())
        return;

    // The dialog works on copies: a locked body is plain only there, never
    // in the document, so a save at any moment writes it scrambled. The
    // dialog wipes its plain copies when it is done with them.
    CModalRuns& runs = CWinApp::Current()->ModalRuns();
    CNoteDlg dialog(*GetDocument(), runs, GetWidget());
    dialog.SetCategory(note->m_strCategory);
    QString body = note->m_strText;
    if (note->IsLocked())
        ScrambleText(body);
    dialog.SetText(std::move(body));
    dialog.SetTitle(note->m_strTitle);
    if (runs.Run(dialog) != QDialog::Accepted)
        return;
    // Confirmed counts as a change, even with nothing edited. The body is
    // scrambled in a copy of its own, so the only plain one stays the
    // dialog's.
    QString text = dialog.Text();
    if (note->IsLocked())
        ScrambleText(text);
    GetDocument()->EditNote(note, dialog.Title(), dialog.Category(), text);
    SetRowText(row, COLUMN_TITLE, note->m_strTitle);
    SetRowText(row, COLUMN_CATEGORY, note->m_strCategory);
    GetDocument()->MarkModified();
}

void CKestrinView::OnNoteDelete()
{
    const int row = SelectedRow();
    if (row == -1)
        return;
    CNoteInfo* note = NoteAt(row);
    if (note->IsLocked() && !PassesUnlockCheck())
        return;
    CKestrinDoc* doc = GetDocument();
    if (!doc->FindNote(note))
        return;

    const int below = m_pListCtrl->GetNextItem(row, LVNI_BELOW);
    m_pListCtrl->DeleteItem(row);
    doc->RemoveNote(note);
    // The row that moved up into the gap, or the top row when the bottom
    // one went; an empty list has nothing to select.
    SetRowSelection(below == -1 ? 0 : below - 1, true);
    doc->MarkModified();
}

void CKestrinView::OnNoteLock()
{
    const int row = SelectedRow();
    if (row == -1)
        return;
    CNoteInfo* note = NoteAt(row);
    // Locking asks nothing; unlocking needs the user password.
    const bool locking = !note->IsLocked();
    if (!locking && !PassesUnlockCheck())
        return;
    GetDocument()->SetNoteLocked(note, locking);
    SetRowImage(row, locking ? IMAGE_LOCKED : IMAGE_UNLOCKED);
    GetDocument()->MarkModified();
}

bool CKestrinView::PassesUnlockCheck()
{
    CModalRuns& runs = CWinApp::Current()->ModalRuns();
    CUnlockNoteDlg check(CWinApp::Current()->Profile(), runs, GetWidget());
    // The outcome is in the result alone, not in the end code.
    runs.Run(check);
    if (check.Result() == CUnlockNoteDlg::RESULT_WRONG) {
        // A stored password that no text can match is named, or the user
        // would try the right one again and again.
        QString text = QCoreApplication::translate("CKestrinView", "Authorization failed!");
        const QString problem = CUserPassword::Problem(CWinApp::Current()->Profile());
        if (!problem.isEmpty())
            text += QStringLiteral("\n\n") + problem;
        runs.Show(text, QCoreApplication::translate("CKestrinView", "Error"));
    }
    return check.Result() == CUnlockNoteDlg::RESULT_CONFIRMED;
}

void CKestrinView::SetRowText(int row, int column, const QString& text)
{
    m_pListCtrl->SetItemText(row, column, text);
}

void CKestrinView::SetRowImage(int row, int image)
{
    m_pListCtrl->SetItemImage(row, image);
}

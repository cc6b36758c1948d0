// The note commands of the list view: New Note, Open Note, Delete and
// Lock/Unlock Note.

#include "view/CKestrinView.h"

#include "dialogs/CNoteDlg.h"
#include "dialogs/CUnlockNoteDlg.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/CNoteTime.h"
#include "store/CUserPassword.h"
#include "store/ScrambleText.h"
#include "ui/CModalRuns.h"
#include "view/CListAnnouncements.h"
#include "view/CNoteListModel.h"
#include "view/CNoteListView.h"

#include <QCoreApplication>

void CKestrinView::OnNoteNew()
{
    CNoteDlg dialog(m_document, m_runs, m_list);
    if (m_runs.Run(dialog) != QDialog::Accepted)
        return;
    // Neither a title nor a body: no note, though a category typed in has
    // already joined the list.
    if (dialog.Text().isEmpty() && dialog.Title().isEmpty())
        return;

    m_document.AddNote(CNoteInfo(CNoteTime::Now(m_clock), dialog.Title(), dialog.Category(), dialog.Text()));
    // Its row is on top; it takes the selection.
    m_list->SetRowSelected(0, true);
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
    CNoteDlg dialog(m_document, m_runs, m_list);
    dialog.SetCategory(note->m_strCategory);
    QString body = note->m_strText;
    if (note->IsLocked())
        ScrambleText(body);
    dialog.SetText(std::move(body));
    dialog.SetTitle(note->m_strTitle);
    if (m_runs.Run(dialog) != QDialog::Accepted)
        return;
    // Confirmed counts as a change, even with nothing edited. The body is
    // scrambled in a copy of its own, so the only plain one stays the
    // dialog's.
    QString text = dialog.Text();
    if (note->IsLocked())
        ScrambleText(text);
    m_document.EditNote(note, dialog.Title(), dialog.Category(), text);
}

void CKestrinView::OnNoteDelete()
{
    const int row = SelectedRow();
    if (row == -1)
        return;
    CNoteInfo* note = NoteAt(row);
    if (note->IsLocked() && !PassesUnlockCheck())
        return;
    if (!m_document.FindNote(note))
        return;

    const QString title = TitleAt(row);
    const bool bottom = row == m_model->rowCount() - 1;
    m_document.RemoveNote(note);
    // The row that moved up into the gap, or the top row when the bottom
    // one went; an empty list has nothing to select. The keys go on from
    // that row, and a reader, whose cell went with the row, is told of it.
    const int current = bottom ? 0 : row;
    m_list->SetRowSelected(current, true);
    m_list->FocusCurrentCell();
    CListAnnouncements::Announce(*m_list,
                                 m_model->rowCount() == 0
                                     ? tr("Note \"%1\" deleted. No notes left.").arg(title)
                                     : tr("Note \"%1\" deleted. \"%2\" is selected.").arg(title, TitleAt(current)));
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
    m_document.SetNoteLocked(note, locking);
    // A screen reader passes over the title cell's new name.
    CListAnnouncements::Announce(*m_list, locking ? tr("Note \"%1\" locked.").arg(TitleAt(row))
                                                  : tr("Note \"%1\" unlocked.").arg(TitleAt(row)));
}

bool CKestrinView::PassesUnlockCheck()
{
    CUnlockNoteDlg check(m_settings, m_runs, m_list);
    // The outcome is in the result alone, not in the end code.
    m_runs.Run(check);
    if (check.Result() == CUnlockNoteDlg::RESULT_WRONG) {
        // A stored password that no text can match is named, or the user
        // would try the right one again and again.
        QString text = QCoreApplication::translate("CKestrinView", "Authorization failed!");
        const QString problem = CUserPassword::Problem(m_settings);
        if (!problem.isEmpty())
            text += QStringLiteral("\n\n") + problem;
        m_runs.Show(text, QCoreApplication::translate("CKestrinView", "Error"));
    }
    return check.Result() == CUnlockNoteDlg::RESULT_CONFIRMED;
}

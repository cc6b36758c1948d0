// The note commands of the list view: New Note, Open Note, Delete and
// Lock/Unlock Note.

#include "view/CKestrinView.h"

// FIXME: the note commands are not built yet; until then they do nothing.
void CKestrinView::OnNoteNew()
{
}

void CKestrinView::OnNoteOpen()
{
}

void CKestrinView::OnNoteDelete()
{
}

void CKestrinView::OnNoteLock()
{
}

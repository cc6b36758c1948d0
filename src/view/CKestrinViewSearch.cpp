// Find and Find Next, the category list and the password change of the
// list view.

#include "view/CKestrinView.h"

// FIXME: these commands are not built yet; until then they do nothing.
void CKestrinView::OnNoteFind()
{
}

void CKestrinView::OnNoteFindNext()
{
}

void CKestrinView::OnCategoryEdit()
{
}

void CKestrinView::OnPasswordChange()
{
}

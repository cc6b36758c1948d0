/*
 * The default hooks do nothing, and the default column header is null.
 */
#include "platform/ui/CView.h"

void CView::OnInitialUpdate()
{
}

void CView::OnDocumentClosed()
{
}

void CView::EndEditing()
{
}

QHeaderView* CView::GetColumnHeader() const
{
    return nullptr;
}

/*
 * Makes a list control the window of a view: Create builds it, gives it the style from
 * PreCreateWindow and hands it to the frame, while document closing and edit ending pass on to the
 * list.
 */
#include "platform/ui/CListView.h"

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CListCtrl.h"

#include <QItemSelectionModel>

CListView::CListView() = default;

CListView::~CListView() = default;

QWidget* CListView::GetWidget() const
{
    return m_list;
}

bool CListView::PreCreateWindow(CREATESTRUCT&)
{
    return true;
}

bool CListView::Create(CFrameWnd* frame, CDocument* document)
{
    CREATESTRUCT create;
    // A subclass can refuse creation here, before the view is attached to anything.
    if (!PreCreateWindow(create))
        return false;
    Attach(frame, document);
    m_list = new CListCtrl;
    m_list->SetStyle(create.style);
    m_list->SetOwner(this);
    // Commands that need a selected row follow the selection.
    QObject::connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, m_list,
                     [frame] { frame->UpdateCommandUI(); });
    frame->SetViewWidget(m_list);
    return true;
}

void CListView::OnDocumentClosed()
{
    m_list->DeleteAllItems();
}

void CListView::EndEditing()
{
    m_list->CommitLabelEdit();
}

QHeaderView* CListView::GetColumnHeader() const
{
    // Null until Create has run.
    return m_list ? m_list->header() : nullptr;
}

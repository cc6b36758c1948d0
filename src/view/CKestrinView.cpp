#include "view/CKestrinView.h"

#include "view/ViewColumns.h"

#include "dialogs/CNoteDlg.h"
#include "platform/core/TextCompare.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CResourceLibrary.h"
#include "resources/ResourceIds.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QLineEdit>

namespace {

CObject* CreateView()
{
    return new CKestrinView;
}

struct ColumnSpec
{
    const char16_t* heading;
    int width;
};

constexpr ColumnSpec COLUMNS[COLUMN_COUNT] = {
    {u"Title", 200},
    {u"Category", 132},
    {u"Time", 148},
};

QStringView NoteField(const CNoteInfo& note, int column)
{
    switch (column) {
    case COLUMN_TITLE:
        return note.m_strTitle;
    case COLUMN_CATEGORY:
        return note.m_strCategory;
    default:
        return note.m_strTime;
    }
}

} // namespace

const CRuntimeClass CKestrinView::classCKestrinView{"CKestrinView", CRuntimeClass::NOT_STORED, &CreateView};

BEGIN_MESSAGE_MAP(CKestrinView, CListView)
    OnCommand(ID_NOTE_NEW, &ThisClass::OnNoteNew),
    OnNotifyReflect(LVN_GETDISPINFOW, &ThisClass::OnGetDispInfo),
    OnNotifyReflect(LVN_BEGINLABELEDITW, &ThisClass::OnBeginLabelEdit),
    OnNotifyReflect(LVN_ENDLABELEDITW, &ThisClass::OnEndLabelEdit),
    OnNotifyReflect(LVN_COLUMNCLICK, &ThisClass::OnColumnClick),
    OnCommand(ID_NOTE_OPEN, &ThisClass::OnNoteOpen),
    OnCommand(ID_NOTE_DELETE, &ThisClass::OnNoteDelete),
    OnCommand(ID_NOTE_FIND, &ThisClass::OnNoteFind),
    OnCommand(ID_NOTE_FIND_NEXT, &ThisClass::OnNoteFindNext),
    OnCommand(ID_CATEGORY_EDIT, &ThisClass::OnCategoryEdit),
    OnUpdateCommandUI(ID_NOTE_OPEN, &ThisClass::OnUpdateNeedSelection),
    OnCommand(ID_PASSWORD_CHANGE, &ThisClass::OnPasswordChange),
    OnCommand(ID_NOTE_LOCK, &ThisClass::OnNoteLock),
    OnUpdateCommandUI(ID_NOTE_LOCK, &ThisClass::OnUpdateNeedSelection),
END_MESSAGE_MAP()

CKestrinView::CKestrinView() = default;

CKestrinView::~CKestrinView() = default;

CKestrinDoc* CKestrinView::GetDocument() const
{
    return static_cast<CKestrinDoc*>(CListView::GetDocument());
}

bool CKestrinView::PreCreateWindow(CREATESTRUCT& create)
{
    create.style |= LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS;
    return CListView::PreCreateWindow(create);
}

void CKestrinView::OnInitialUpdate()
{
    CListView::OnInitialUpdate();
    m_pListCtrl = &GetListCtrl();
    // Each step needs the one before; a failure leaves the rest unbuilt.
    if (!BuildImageList() || !InsertColumns())
        return;
    FillRows();
}

bool CKestrinView::BuildImageList()
{
    m_imageList.Create(16, 16, 2, 0);
    if (m_imageList.ReplaceIcon(-1, CResourceLibrary::LoadIcon(IDI_NOTE_UNLOCKED)) == -1)
        return false;
    if (m_imageList.ReplaceIcon(-1, CResourceLibrary::LoadIcon(IDI_NOTE_LOCKED)) == -1)
        return false;
    if (m_imageList.GetImageCount() < 2)
        return false;
    m_pListCtrl->SetImageList(&m_imageList, LVSIL_SMALL);
    return true;
}

bool CKestrinView::InsertColumns()
{
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        LVCOLUMN record;
        record.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        record.fmt = LVCFMT_LEFT;
        record.cx = COLUMNS[column].width;
        record.pszText = COLUMNS[column].heading;
        record.iSubItem = column;
        if (m_pListCtrl->InsertColumn(column, record) == -1)
            return false;
    }
    return true;
}

void CKestrinView::FillRows()
{
    // Every row goes in at the top, so going from the last note to the
    // first leaves the rows in document order.
    const CKestrinDoc* doc = GetDocument();
    for (qsizetype index = doc->GetNoteCount() - 1; index >= 0; --index) {
        if (!InsertNoteRow(doc->GetNoteAt(index), false))
            return;
    }
}

bool CKestrinView::InsertNoteRow(const CNoteInfo* note, bool select)
{
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    if (select) {
        item.mask |= LVIF_STATE;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    }
    item.iItem = 0;
    item.pszText = LPSTR_TEXTCALLBACK;
    item.cchTextMax = CNoteDlg::TITLE_LIMIT;
    item.iImage = note->IsLocked() ? IMAGE_LOCKED : IMAGE_UNLOCKED;
    item.lParam = reinterpret_cast<LPARAM>(note);
    if (m_pListCtrl->InsertItem(item) == -1)
        return false;
    SetRowText(0, COLUMN_CATEGORY, LPSTR_TEXTCALLBACK);
    SetRowText(0, COLUMN_TIME, LPSTR_TEXTCALLBACK);
    return true;
}

CNoteInfo* CKestrinView::NoteAt(int row) const
{
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return m_pListCtrl->GetItem(item) ? reinterpret_cast<CNoteInfo*>(item.lParam) : nullptr;
}

int CKestrinView::SelectedRow() const
{
    return m_pListCtrl ? m_pListCtrl->GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CKestrinView::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const auto* note = reinterpret_cast<const CNoteInfo*>(info->item.lParam);
    // The list copies the text at once, before it asks again.
    m_displayText = NoteField(*note, info->item.iSubItem).toString();
    info->item.pszText = &m_displayText;
    *result = 0;
}

void CKestrinView::OnBeginLabelEdit(NMHDR*, LRESULT* result)
{
    // Limits typing only: a longer title from the file is not cut short.
    if (QLineEdit* editor = m_pListCtrl->GetEditControl())
        CEdit(editor).LimitText(CNoteDlg::TITLE_LIMIT);
    *result = 0;
}

void CKestrinView::OnEndLabelEdit(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.iItem == -1 || !info->item.pszText)
        return;
    auto* note = reinterpret_cast<CNoteInfo*>(info->item.lParam);
    // A locked note keeps its title.
    if (note->IsLocked())
        return;
    note->m_strTitle = *info->item.pszText;
    SetRowText(info->item.iItem, COLUMN_TITLE, info->item.pszText);
    GetDocument()->MarkModified();
}

int CKestrinView::CompareNotes(LPARAM first, LPARAM second, LPARAM column)
{
    if (column < COLUMN_TITLE || column > COLUMN_TIME)
        return 0;
    const auto* a = reinterpret_cast<const CNoteInfo*>(first);
    const auto* b = reinterpret_cast<const CNoteInfo*>(second);
    return CompareNoCase(NoteField(*a, int(column)), NoteField(*b, int(column)));
}

void CKestrinView::OnColumnClick(NMHDR* header, LRESULT* result)
{
    const auto* info = reinterpret_cast<NMLISTVIEW*>(header);
    m_pListCtrl->SortItems(&CKestrinView::CompareNotes, info->iSubItem);
    *result = 0;
}

void CKestrinView::OnUpdateNeedSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectedRow() != -1);
}

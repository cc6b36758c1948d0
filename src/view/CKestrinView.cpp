#include "view/CKestrinView.h"

#include "view/CNoteTimeKey.h"
#include "view/CTextOrder.h"
#include "view/CTimeOrder.h"
#include "view/ViewColumns.h"

#include "platform/core/CLocalTime.h"
#include "platform/core/TextCompare.h"
#include "platform/ui/CBusyIndicator.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CListCtrlModel.h"
#include "platform/ui/CResourceLibrary.h"
#include "resources/ResourceIds.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "ui/CLineInput.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <utility>
#include <vector>

namespace {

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

// A row's picture: a padlock on a locked note only.
int ImageOf(const CNoteInfo& note)
{
    return note.IsLocked() ? IMAGE_LOCKED : IMAGE_UNLOCKED;
}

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


BEGIN_MESSAGE_MAP(CKestrinView, CListView)
    OnCommand(ID_NOTE_NEW, &ThisClass::OnNoteNew),
    OnNotifyReflect<&ThisClass::OnBeginLabelEdit>(LVN_BEGINLABELEDITW),
    OnNotifyReflect<&ThisClass::OnEndLabelEdit>(LVN_ENDLABELEDITW),
    OnNotifyReflect<&ThisClass::OnColumnClick>(LVN_COLUMNCLICK),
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
    m_pListCtrl->setAccessibleName(QCoreApplication::translate("CKestrinView", "Notes"));
    // A row's texts are the note's own fields, asked when the row is drawn.
    m_pListCtrl->SetTextSource([](const void* item, int column) {
        return NoteField(*static_cast<const CNoteInfo*>(item), column).toString();
    });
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
    if (m_imageList.ReplaceIcon(-1, CResourceLibrary::LoadIcon(IDI_NOTE_LOCKED),
                                QCoreApplication::translate("CKestrinView", "Locked"))
        == -1)
        return false;
    if (m_imageList.GetImageCount() < 2)
        return false;
    m_pListCtrl->SetImageList(&m_imageList, LVSIL_SMALL);
    return true;
}

bool CKestrinView::InsertColumns()
{
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        const ColumnSpec& shape = COLUMNS[column];
        if (m_pListCtrl->InsertColumn(column, QString::fromUtf16(shape.heading), shape.width) == -1)
            return false;
    }
    return true;
}

void CKestrinView::FillRows()
{
    // One reset with every row, in document order.
    const CKestrinDoc* doc = GetDocument();
    std::vector<CListCtrlModel::Row> rows;
    rows.reserve(size_t(doc->GetNoteCount()));
    for (qsizetype index = 0; index < doc->GetNoteCount(); ++index) {
        CNoteInfo* note = doc->GetNoteAt(index);
        rows.push_back({note, ImageOf(*note), 0, {}});
    }
    m_pListCtrl->SetItems(std::move(rows));
}

bool CKestrinView::InsertNoteRow(CNoteInfo* note, bool select)
{
    if (m_pListCtrl->InsertItem(0, note, ImageOf(*note)) == -1)
        return false;
    if (select)
        SetRowSelection(0, true);
    return true;
}

CNoteInfo* CKestrinView::NoteAt(int row) const
{
    return static_cast<CNoteInfo*>(m_pListCtrl->GetItemData(row));
}

int CKestrinView::SelectedRow() const
{
    return m_pListCtrl ? m_pListCtrl->GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CKestrinView::OnBeginLabelEdit(NMLVDISPINFO&, LRESULT& result)
{
    // Limits typing only: a longer title from the file is not cut short.
    if (QLineEdit* editor = m_pListCtrl->GetEditControl())
        CLineInput::Of(*editor).SetLimit(CNoteInfo::TITLE_LIMIT);
    result = 0;
}

void CKestrinView::OnEndLabelEdit(NMLVDISPINFO& info, LRESULT& result)
{
    result = 0;
    if (info.iItem == -1 || !info.pszText)
        return;
    auto* note = static_cast<CNoteInfo*>(info.pItem);
    // A locked note keeps its title.
    if (note->IsLocked())
        return;
    GetDocument()->RetitleNote(note, *info.pszText);
    SetRowText(info.iItem, COLUMN_TITLE, *info.pszText);
    GetDocument()->MarkModified();
}

void CKestrinView::OnColumnClick(NMLISTVIEW& info, LRESULT& result)
{
    result = 0;
    const int column = info.iSubItem;
    if (column < 0 || column >= COLUMN_COUNT)
        return;
    const CBusyIndicator busy(
        QCoreApplication::translate("CKestrinView", "Sorting the notes by %1").arg(QString::fromUtf16(COLUMNS[column].heading)));
    if (column == COLUMN_TITLE || column == COLUMN_CATEGORY) {
        // The order reads the texts themselves, asking for them ahead.
        m_pListCtrl->OrderItems([column](const void* item) { return NoteField(*static_cast<const CNoteInfo*>(item), column); },
                                [](const void*) {}, &CTextOrder::Of);
    } else if (column == COLUMN_TIME) {
        const QLocale locale = CLocalTime::Locale();
        const CNoteTimeKey::DayHalves halves{locale.amText(), locale.pmText()};
        const auto timeOf = [](const void* item) -> const CCompactText& {
            return static_cast<const CNoteInfo*>(item)->m_strTime;
        };
        m_pListCtrl->OrderItems([&](const void* item) { return CNoteTimeKey(timeOf(item), halves); },
                                [&timeOf](const void* item) { __builtin_prefetch(timeOf(item).data()); },
                                &CTimeOrder::Of);
    }
}

void CKestrinView::OnUpdateNeedSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectedRow() != -1);
}

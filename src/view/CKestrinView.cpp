#include "view/CKestrinView.h"

#include "view/CListAnnouncements.h"
#include "view/CNoteListModel.h"
#include "view/CNoteListView.h"
#include "view/CNoteTimeKey.h"
#include "view/CTextOrder.h"
#include "view/CTimeOrder.h"
#include "view/ViewColumns.h"

#include "core/CLocalTime.h"
#include "ui/CBusyIndicator.h"
#include "ui/CSvgIconEngine.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The rows' new order: keyOf makes each row's key once, from its note, and
// orderOf, given the keys in row order, gives the rows in their new order.
// prefetch is handed each note a few rows before its key is made, to ask
// the processor for the memory keyOf will read (__builtin_prefetch); with a
// million rows in no particular order in memory, making the keys otherwise
// mostly waits.
template <class KeyOf, class Prefetch, class OrderOf>
std::vector<int> RowOrder(const CNoteListModel& model, KeyOf keyOf, Prefetch prefetch, OrderOf orderOf)
{
    using Key = std::invoke_result_t<KeyOf, const CNoteInfo&>;
    // The note itself is asked for first; prefetch, which reads the note to
    // find what it points to, comes when the note has arrived. Both go far
    // enough ahead that many notes are on their way at once.
    constexpr int NOTE_AHEAD = 64;
    constexpr int PREFETCH_AHEAD = 32;
    const int count = model.rowCount();
    std::vector<Key> keys;
    keys.reserve(size_t(count));
    for (int row = 0; row < count; ++row) {
        if (row + NOTE_AHEAD < count)
            __builtin_prefetch(model.noteAt(row + NOTE_AHEAD));
        if (row + PREFETCH_AHEAD < count)
            prefetch(*model.noteAt(row + PREFETCH_AHEAD));
        keys.push_back(keyOf(*model.noteAt(row)));
    }
    return orderOf(std::move(keys));
}

} // namespace

CKestrinView::CKestrinView(CKestrinDoc& document, CProfileFile& settings, CModalRuns& runs, const CLocalTime& clock,
                           QWidget& window)
    : m_document(document)
    , m_settings(settings)
    , m_runs(runs)
    , m_clock(clock)
    , m_model(new CNoteListModel(document))
    , m_list(new CNoteListView(m_model))
{
    // The window owns the list, and the rows go with the list that shows
    // them. The list is made on its own first: the window's first size then
    // follows its default column widths, not those a kept placement gives
    // it later.
    m_list->setParent(&window);
    m_model->setParent(m_list);
    m_list->setAccessibleName(tr("Notes"));
    connect(m_list, &CNoteListView::columnClicked, this, &CKestrinView::SortByColumn);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CKestrinView::selectionChanged);
    // A reset takes the selection without a word of it.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CKestrinView::selectionChanged);
}

QHeaderView* CKestrinView::GetColumnHeader() const
{
    return m_list->header();
}

void CKestrinView::OnInitialUpdate()
{
    // The padlock follows the theme's colours; an unlocked note shows a
    // blank of the same size, so every row's text starts at one place.
    m_model->SetPictures(QIcon(new CSvgIconEngine(QStringLiteral(":/pictures/note_unlocked.svg"))),
                         QIcon(new CSvgIconEngine(QStringLiteral(":/pictures/note_locked.svg"))), tr("Locked"));
    m_list->setIconSize(QSize(16, 16));
}

void CKestrinView::EndEditing()
{
    m_list->CommitEdit();
}

CNoteInfo* CKestrinView::NoteAt(int row) const
{
    return m_model->noteAt(row);
}

int CKestrinView::SelectedRow() const
{
    return m_list->SelectedRow();
}

QString CKestrinView::TitleAt(int row) const
{
    return QStringView(NoteAt(row)->m_strTitle).toString();
}

bool CKestrinView::HasSelection() const
{
    return SelectedRow() != -1;
}

void CKestrinView::SortByColumn(int column)
{
    if (column < 0 || column >= COLUMN_COUNT)
        return;
    m_list->ShowSortedBy(column);
    CBusyIndicator busy(m_runs, tr("Sorting the notes by %1").arg(CNoteListModel::Heading(column)));
    const QLocale locale = m_clock.Locale();
    const CNoteTimeKey::DayHalves halves{locale.amText(), locale.pmText()};
    // The rows' order is found on a worker thread; the rows move only once
    // it is known.
    const std::vector<int> order = busy.Run([this, column, &halves] {
        if (column == COLUMN_TITLE || column == COLUMN_CATEGORY) {
            // The order reads the texts themselves, asking for them ahead.
            return RowOrder(
                *m_model, [column](const CNoteInfo& note) { return QStringView(NoteField(note, column)); },
                [](const CNoteInfo&) {}, &CTextOrder::Of);
        }
        return RowOrder(
            *m_model, [&halves](const CNoteInfo& note) { return CNoteTimeKey(note.m_strTime, halves); },
            [](const CNoteInfo& note) { __builtin_prefetch(note.m_strTime.data()); }, &CTimeOrder::Of);
    });
    m_model->ApplyOrder(order);
    // The heading tells that it is the sorted one; the rows' new order,
    // which no event of a table reaches a screen reader with, is said.
    CListAnnouncements::Announce(*m_list, tr("Sorted by %1").arg(CNoteListModel::Heading(column)));
}

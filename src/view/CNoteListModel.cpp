/*
 * Holds the table's rows as a vector of pointers to the document's notes. The vector is rebuilt on
 * a reset and patched on each add, remove or change signal that the constructor connects. Cells
 * read the note's fields through NoteField when asked. The title cell shows the lock picture set
 * by SetPictures, and that picture's text also feeds tooltips and accessible text. ApplyOrder
 * permutes only this vector and moves persistent indexes with it, while title edits go to the
 * document's RetitleNote.
 */
#include "view/CNoteListModel.h"

#include "view/ViewColumns.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <algorithm>

namespace {

// Indexed by column; the texts are only marked for translation here and are translated when
// Heading asks for them.
const char* const HEADINGS[COLUMN_COUNT] = {QT_TRANSLATE_NOOP("CNoteListModel", "Title"),
                                            QT_TRANSLATE_NOOP("CNoteListModel", "Category"),
                                            QT_TRANSLATE_NOOP("CNoteListModel", "Time")};

// No value at all for an empty text, so that views fall back to their own.
QVariant OrNothing(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

const CCompactText& NoteField(const CNoteInfo& note, int column)
{
    // Any column other than title and category gives the time, including one out of range.
    switch (column) {
    case COLUMN_TITLE:
        return note.m_strTitle;
    case COLUMN_CATEGORY:
        return note.m_strCategory;
    default:
        return note.m_strTime;
    }
}

CNoteListModel::CNoteListModel(CKestrinDoc& document, QObject* parent)
    : QAbstractTableModel(parent)
    , m_document(document)
{
    connect(&m_document, &CKestrinDoc::notesReset, this, &CNoteListModel::OnNotesReset);
    connect(&m_document, &CKestrinDoc::noteAdded, this, &CNoteListModel::OnNoteAdded);
    connect(&m_document, &CKestrinDoc::noteChanged, this, &CNoteListModel::OnNoteChanged);
    connect(&m_document, &CKestrinDoc::noteRemoved, this, &CNoteListModel::OnNoteRemoved);
    // Takes in the notes the document already holds before any signal arrives.
    OnNotesReset();
}

void CNoteListModel::SetPictures(const QIcon& unlocked, const QIcon& locked, const QString& lockedText)
{
    m_unlocked = unlocked;
    m_locked = locked;
    m_lockedText = lockedText;
}

void CNoteListModel::OnNotesReset()
{
    beginResetModel();
    m_rows.clear();
    // One reservation avoids regrowth while a large file's notes are copied in.
    m_rows.reserve(size_t(m_document.GetNoteCount()));
    for (qsizetype index = 0; index < m_document.GetNoteCount(); ++index)
        m_rows.push_back(m_document.GetNoteAt(index));
    endResetModel();
}

void CNoteListModel::OnNoteAdded(CNoteInfo* note)
{
    // A new note goes on top, whatever order a sort left the rows in; the
    // document keeps it at its end.
    beginInsertRows(QModelIndex(), 0, 0);
    // Inserting at the front moves every existing pointer up one place.
    m_rows.insert(m_rows.begin(), note);
    endInsertRows();
}

void CNoteListModel::OnNoteRemoved(CNoteInfo* note)
{
    const int row = RowOf(note);
    // A note the rows never held, for example one already removed, is ignored.
    if (row == -1)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void CNoteListModel::OnNoteChanged(CNoteInfo* note, CKestrinDoc::NoteParts parts)
{
    const int row = RowOf(note);
    if (row == -1)
        return;
    // A view tells assistive technology of a change to one cell only, so
    // each change names the cells it touched. The body is not shown.
    const QModelIndex title = index(row, COLUMN_TITLE);
    // The category range runs from the title cell to the category cell with every role, so a title
    // change made together with it needs no signal of its own. A lock change is signalled
    // separately, even after one of these.
    if (parts.testFlag(CKestrinDoc::NotePart::Category))
        emit dataChanged(title, index(row, COLUMN_CATEGORY));
    else if (parts.testFlag(CKestrinDoc::NotePart::Title))
        emit dataChanged(title, title, {Qt::DisplayRole, Qt::EditRole, Qt::AccessibleTextRole});
    if (parts.testFlag(CKestrinDoc::NotePart::Lock))
        emit dataChanged(title, title,
                         {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole});
}

int CNoteListModel::RowOf(const CNoteInfo* note) const
{
    const auto found = std::find(m_rows.begin(), m_rows.end(), note);
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

CNoteInfo* CNoteListModel::noteAt(int row) const
{
    // Out-of-range rows, including -1 from a missing index, give nullptr rather than reading past
    // the vector.
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)] : nullptr;
}

void CNoteListModel::ApplyOrder(const std::vector<int>& newOrder)
{
    // newOrder must be a permutation of every row. Example: rows A,B,C with newOrder {2,0,1}
    // become C,A,B, and newPlace becomes {1,2,0}, so a persistent index on old row 0 (A) moves to
    // row 1.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_reorderedRows.reserve(m_rows.size());
    std::vector<int> newPlace(m_rows.size());
    for (size_t place = 0; place < newOrder.size(); ++place) {
        m_reorderedRows.push_back(m_rows[size_t(newOrder[place])]);
        newPlace[size_t(newOrder[place])] = int(place);
    }
    m_rows.swap(m_reorderedRows);
    // Clearing after the swap keeps the old vector's capacity for the next sort.
    m_reorderedRows.clear();
    // Persistent indexes still carry their old rows here; they are remapped through newPlace
    // before layoutChanged.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after << index(newPlace[size_t(old.row())], old.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString CNoteListModel::Heading(int column)
{
    // Column must be one of the COLUMN_COUNT columns; headerData checks the range before calling.
    return tr(HEADINGS[column]);
}

int CNoteListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CNoteListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QString CNoteListModel::CellText(const QModelIndex& index) const
{
    const CNoteInfo& note = *m_rows[size_t(index.row())];
    return QStringView(NoteField(note, index.column())).toString();
}

QString CNoteListModel::PictureMeaning(const QModelIndex& index) const
{
    if (index.column() != COLUMN_TITLE || !m_rows[size_t(index.row())]->IsLocked())
        return QString();
    return m_lockedText;
}

QVariant CNoteListModel::data(const QModelIndex& index, int role) const
{
    // Refuses indexes from other models or out of range before any row is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellText(index);
    case Qt::DecorationRole:
        if (index.column() == COLUMN_TITLE)
            return m_rows[size_t(index.row())]->IsLocked() ? m_locked : m_unlocked;
        return QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return OrNothing(PictureMeaning(index));
    case Qt::AccessibleTextRole: {
        // A cell without a meaningful picture is called by its text alone;
        // one with it by its text, then the picture's meaning.
        const QString meaning = PictureMeaning(index);
        if (meaning.isEmpty())
            return QVariant();
        const QString text = CellText(index);
        // A locked note reads as its title, a comma and the locked text; with an empty title, as
        // the locked text alone.
        return text.isEmpty() ? meaning : text + QStringLiteral(", ") + meaning;
    }
    default:
        return QVariant();
    }
}

bool CNoteListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() != COLUMN_TITLE || role != Qt::EditRole)
        return false;
    CNoteInfo* note = m_rows[size_t(index.row())];
    // A locked note keeps its title.
    if (note->IsLocked())
        return false;
    // The model stores nothing itself; the document takes the new title.
    m_document.RetitleNote(note, value.toString());
    return true;
}

QVariant CNoteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headings give text, and only for display.
    if (orientation != Qt::Horizontal || section < 0 || section >= COLUMN_COUNT || role != Qt::DisplayRole)
        return QVariant();
    return Heading(section);
}

Qt::ItemFlags CNoteListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editable only in the title column; setData still refuses a locked note.
    if (index.column() == COLUMN_TITLE)
        result |= Qt::ItemIsEditable;
    return result;
}

#pragma once

#include "store/CKestrinDoc.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <vector>

class CCompactText;
class CNoteInfo;

// The note's text that a column shows.
const CCompactText& NoteField(const CNoteInfo& note, int column);

// The rows of the list of notes: one per note, each pointing into the
// document, which owns the notes. The rows follow the document: they are
// the document's notes in its order after a file is read, a new note comes
// in on top, and a note's row goes or is drawn afresh as the document
// signals. A sort puts them in another order, which the document never
// takes. A row's texts are the note's own fields, asked when it is drawn; a
// locked note shows a padlock. Only the title can be edited in place,
// through the document, and a locked note keeps it.
class CNoteListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CNoteListModel(CKestrinDoc& document, QObject* parent = nullptr);

    // The pictures of an unlocked and a locked note, and what the padlock
    // means to someone who cannot see it.
    void SetPictures(const QIcon& unlocked, const QIcon& locked, const QString& lockedText);

    // The note a row shows, or nullptr for no such row.
    CNoteInfo* noteAt(int row) const;
    CNoteInfo* noteAt(const QModelIndex& index) const { return noteAt(index.isValid() ? index.row() : -1); }
    // Puts the rows in a new order: newOrder[i] is the old place of the row
    // that goes to place i. Persistent indexes (the selection among them)
    // follow their rows; the document's order does not change.
    void ApplyOrder(const std::vector<int>& newOrder);

    // A column's heading.
    static QString Heading(int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // A new title for an unlocked note; false for anything else.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Every row anew, in document order, as one reset.
    void OnNotesReset();
    void OnNoteAdded(CNoteInfo* note);
    void OnNoteChanged(CNoteInfo* note, CKestrinDoc::NoteParts parts);
    void OnNoteRemoved(CNoteInfo* note);
    // The row of the note, or -1. A scan of the rows: a million take about
    // a millisecond, as little as moving them up after a removal does.
    int RowOf(const CNoteInfo* note) const;
    QString CellText(const QModelIndex& index) const;
    // What the picture of a row's first cell means; empty for other cells
    // and for an unlocked note.
    QString PictureMeaning(const QModelIndex& index) const;

    CKestrinDoc& m_document;
    std::vector<CNoteInfo*> m_rows;
    // Room for the rows in their next order, kept from one sort to the
    // next: a new list as long as the rows would cost its pages afresh at
    // every sort.
    std::vector<CNoteInfo*> m_reorderedRows;
    QIcon m_unlocked;
    QIcon m_locked;
    QString m_lockedText;
};

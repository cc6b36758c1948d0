#pragma once

#include <QList>
#include <QString>

class CDialog;
class QListWidget;
class QWidget;

// A list box of a dialog. Indexes count from 0 in the order shown.
class CListBox
{
public:
    CListBox(const CDialog* dialog, int id);
    explicit CListBox(QWidget* widget);

    // Adds the entry, in its sorted place when the list is sorted; the
    // index it got. The new entry is not selected.
    int AddString(const QString& text);
    // Deletes the entry; the number of entries left, or -1 for no such
    // index.
    int DeleteString(int index);
    int GetCount() const;
    QString GetText(int index) const;
    int GetSelCount() const;
    // The indexes of the selected entries, ascending.
    QList<int> GetSelItems() const;

private:
    QListWidget* m_pList;
};

#pragma once

#include <QString>

class CDialog;
class QComboBox;
class QWidget;

// A drop-down combo box of a dialog: an edit field and a list.
class CComboBox
{
public:
    CComboBox(const CDialog* dialog, int id);
    explicit CComboBox(QWidget* widget);

    // Adds to the list, in its sorted place when the list is sorted; the
    // index it got. The edit field keeps its text.
    int AddString(const QString& text);
    int GetCount() const;
    QString GetLBText(int index) const;
    // The most characters the user can enter in the edit field.
    void LimitText(int limit);
    // The edit field's text, typed or picked from the list.
    QString GetWindowText() const;
    // Puts the text into the edit field as it is, selecting no list entry.
    void SetWindowText(const QString& text);

private:
    QComboBox* m_pCombo;
};

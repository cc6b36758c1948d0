#pragma once

#include <QString>

class CDialog;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// An edit box of a dialog, one-line or multi-line. The text of a
// multi-line box has CR LF line breaks.
class CEdit
{
public:
    CEdit(const CDialog* dialog, int id);
    explicit CEdit(QWidget* widget);

    // The most characters the user can enter; a line break counts two.
    void LimitText(int limit);
    // For a one-line box the length of its whole text; for a multi-line
    // box that of the line with the cursor.
    int LineLength() const;
    QString GetWindowText() const;
    void SetWindowText(const QString& text);

private:
    QLineEdit* m_pLine;
    QPlainTextEdit* m_pText;
};

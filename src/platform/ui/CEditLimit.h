#pragma once

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

// The most characters a user can type or paste into an edit box (a line
// break of a multi-line box counts two, as CR LF). A text the program puts
// in is never cut: when it is longer, nothing more can be typed until the
// user has shortened it below the limit.
class CEditLimit : public QObject
{
public:
    static void Apply(QLineEdit& edit, int limit);
    static void Apply(QPlainTextEdit& edit, int limit);
    // Lets the program put in a text of this length without a cut.
    static void MakeRoom(QWidget& edit, int length);

private:
    explicit CEditLimit(QWidget& edit);
    static CEditLimit* Find(QWidget& edit);

    // The longest text allowed now, given the length of the box's text.
    int Ceiling(int length) const { return qMax(m_nLimit, length); }
    void TrimInsertion(QPlainTextEdit& edit, int position, int added);

    int m_nLimit = 0;
    int m_nCeiling = 0;
    bool m_bTrimming = false;
};

#pragma once

#include <QObject>

class QPlainTextEdit;

// The most characters a user can type or paste into a multi-line box (a
// line break counts two, as CR LF); a character that does not fit whole (a
// surrogate pair) is not taken at all. A longer text that is in the box
// when the limit is applied stays whole: nothing more can be typed until the
// user has shortened it below the limit. (One-line boxes: CLineInput.)
class CEditLimit : public QObject
{
public:
    // Sets the limit; a text already longer sets the ceiling instead.
    static void Apply(QPlainTextEdit& edit, int limit);

private:
    explicit CEditLimit(QPlainTextEdit& edit);
    static CEditLimit* Find(QPlainTextEdit& edit);

    // The longest text allowed now, given the length of the box's text.
    int Ceiling(int length) const { return qMax(m_nLimit, length); }
    void TrimInsertion(QPlainTextEdit& edit, int position, int added);

    int m_nLimit = 0;
    int m_nCeiling = 0;
    bool m_bTrimming = false;
};

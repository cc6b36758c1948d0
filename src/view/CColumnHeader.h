#pragma once

#include <QHeaderView>

class QAbstractItemView;

// The list's column headings, which the keyboard reaches too: Tab brings
// the focus to them, Left and Right (Home, End) move it between them,
// Space or Enter activates the heading with the focus as a click does, and
// Ctrl+Plus fits its column to the widest of its texts shown. The heading
// with the focus is framed in the palette's highlight colour. Assistive
// technology finds each heading with a press action that does the same as
// Space, and the heading the rows are sorted by described as sorted (the
// accessibility code installs that at start-up); a change of that is told
// as a new description, through CListAnnouncements as the heading's focus
// is.
class CColumnHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit CColumnHeader(QAbstractItemView* parent = nullptr);

    // The section that has the keyboard's focus while the headings have it.
    int FocusSection() const { return m_focusSection; }
    // What a click on the section does.
    void ActivateSection(int section);
    // Makes the section as wide as its heading and the texts of the rows
    // in sight need.
    void FitSection(int section);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    // The section step visible places away from the one with the focus,
    // staying at the ends.
    int VisibleSectionAfter(int step) const;
    void MoveFocusTo(int section);
    void AnnounceFocus();
    // The rows' look depends on whether a heading has the focus.
    void RepaintRows() const;
    void TellSortedChanged(int section);
    void TellDescriptionOf(int section);

    int m_focusSection = 0;
    // The section the sort indicator stood on before its last change.
    int m_sortedSection = -1;
};

#pragma once

#include <QHeaderView>

// The list's column headings, which the keyboard reaches too: Tab brings
// the focus to them, Left and Right (Home, End) move it between them, and
// Space or Enter activates the heading with the focus as a click does.
// Assistive technology finds each heading with a press action that does
// the same (CColumnHeaderAccessible).
class CColumnHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit CColumnHeader(QWidget* parent = nullptr);

    // The section that has the keyboard's focus while the headings have it.
    int FocusSection() const { return m_focusSection; }
    // What a click on the section does.
    void ActivateSection(int section);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    // The section step visible places away from the one with the focus,
    // staying at the ends.
    int VisibleSectionAfter(int step) const;
    void MoveFocusTo(int section);
    void AnnounceFocus();

    int m_focusSection = 0;
};

#include "view/CColumnHeader.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <cstdlib>

CColumnHeader::CColumnHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Tab reaches the headings; a click on one sorts without taking the
    // focus from the list.
    setFocusPolicy(Qt::TabFocus);
    // Headings stand over their texts' first letters, as a tree view's own
    // header places them.
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CColumnHeader::ActivateSection(int section)
{
    if (section < 0 || section >= count() || isSectionHidden(section))
        return;
    emit sectionClicked(section);
}

void CColumnHeader::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        MoveFocusTo(VisibleSectionAfter(-1));
        break;
    case Qt::Key_Right:
        MoveFocusTo(VisibleSectionAfter(1));
        break;
    case Qt::Key_Home:
        MoveFocusTo(VisibleSectionAfter(-count()));
        break;
    case Qt::Key_End:
        MoveFocusTo(VisibleSectionAfter(count()));
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ActivateSection(m_focusSection);
        break;
    default:
        // Qt's own item keys would work on the rows, whose selection the
        // headings share; here they do nothing.
        break;
    }
    event->accept();
}

void CColumnHeader::focusInEvent(QFocusEvent* event)
{
    QHeaderView::focusInEvent(event);
    // A section hidden since the focus left gives way to the first shown.
    if (m_focusSection >= count() || isSectionHidden(m_focusSection))
        m_focusSection = VisibleSectionAfter(-count());
    // Qt tells of the headings' row taking the focus once this returns; the
    // heading is told of after that, so it is what a reader says last.
    QMetaObject::invokeMethod(this, &CColumnHeader::AnnounceFocus, Qt::QueuedConnection);
}

int CColumnHeader::VisibleSectionAfter(int step) const
{
    const int direction = step < 0 ? -1 : 1;
    int place = visualIndex(m_focusSection);
    int found = m_focusSection;
    for (int left = std::abs(step); left > 0;) {
        place += direction;
        if (place < 0 || place >= count())
            break;
        const int section = logicalIndex(place);
        if (!isSectionHidden(section)) {
            found = section;
            --left;
        }
    }
    return found;
}

void CColumnHeader::MoveFocusTo(int section)
{
    if (section == m_focusSection)
        return;
    m_focusSection = section;
    viewport()->update();
    AnnounceFocus();
}

void CColumnHeader::AnnounceFocus()
{
    if (!hasFocus() || !QAccessible::isActive() || m_focusSection < 0)
        return;
    if (QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(this)->child(m_focusSection)) {
        QAccessibleEvent focus(heading, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void CColumnHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (!hasFocus() || logicalIndex != m_focusSection)
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect.adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
}

#include "view/CColumnHeader.h"

#include "view/CListAnnouncements.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The width of the frame around the heading with the focus.
constexpr int FOCUS_FRAME = 2;

} // namespace

CColumnHeader::CColumnHeader(QAbstractItemView* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Tab reaches the headings; a click on one sorts without taking the
    // focus from the list.
    setFocusPolicy(Qt::TabFocus);
    // Headings stand over their texts' first letters, as a tree view's own
    // header places them.
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QHeaderView::sortIndicatorChanged, this, &CColumnHeader::TellSortedChanged);
}

void CColumnHeader::FitSection(int section)
{
    if (section < 0 || section >= count() || isSectionHidden(section))
        return;
    int width = sectionSizeHint(section);
    if (const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget()))
        width = std::max(width, view->sizeHintForColumn(section));
    resizeSection(section, width);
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
    // Ctrl with the plus key, on the keypad or not, shifted or not.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (event->modifiers() & Qt::ControlModifier)
            FitSection(m_focusSection);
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
    RepaintRows();
}

void CColumnHeader::focusOutEvent(QFocusEvent* event)
{
    QHeaderView::focusOutEvent(event);
    RepaintRows();
}

void CColumnHeader::RepaintRows() const
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget()))
        view->viewport()->update();
}

void CColumnHeader::TellSortedChanged(int section)
{
    const int before = std::exchange(m_sortedSection, section);
    if (!QAccessible::isActive() || before == section)
        return;
    TellDescriptionOf(before);
    TellDescriptionOf(section);
}

void CColumnHeader::TellDescriptionOf(int section)
{
    if (section < 0 || section >= count())
        return;
    CListAnnouncements::TellOfHeading(*this, section, QAccessible::DescriptionChanged);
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
    CListAnnouncements::TellOfHeading(*this, m_focusSection, QAccessible::Focus);
}

void CColumnHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Qt's own drawing leaves the painter clipped to nothing.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (!hasFocus() || logicalIndex != m_focusSection)
        return;
    // Drawn here rather than by the style, whose focus frame is faint on
    // a heading or, in some styles, not drawn at all.
    const QColor frame = palette().color(QPalette::Highlight);
    const QRect inner = rect.adjusted(FOCUS_FRAME, FOCUS_FRAME, -FOCUS_FRAME, -FOCUS_FRAME);
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), FOCUS_FRAME), frame);
    painter->fillRect(QRect(rect.left(), inner.bottom() + 1, rect.width(), FOCUS_FRAME), frame);
    painter->fillRect(QRect(rect.left(), inner.top(), FOCUS_FRAME, inner.height()), frame);
    painter->fillRect(QRect(inner.right() + 1, inner.top(), FOCUS_FRAME, inner.height()), frame);
}

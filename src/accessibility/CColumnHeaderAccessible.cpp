/*
 * Presents a column header as a row whose children are Heading items, each also offering a press
 * action. The row creates a heading's interface the first time child asks for it, registers it
 * with Qt's cache, and keeps its id by section index in m_headingIds; the destructor deletes those
 * registrations. A Heading holds only a QPointer to the header and its section number. It asks the
 * header for the text, sort indicator, focus and geometry on every call, so it follows changes
 * without needing updates.
 */
#include "accessibility/CColumnHeaderAccessible.h"

#include "accessibility/CAccessibleItem.h"

#include "view/CColumnHeader.h"

#include <QPointer>

// One heading: its text is its name, and pressing it is a click on it.
class CColumnHeaderAccessible::Heading : public CAccessibleItem, public QAccessibleActionInterface
{
public:
    Heading(CColumnHeader* header, int section)
        : m_header(header)
        , m_section(section)
    {
    }

    // Sections removed after a heading was made turn that heading invalid instead of leaving it
    // out of range.
    bool isValid() const override { return m_header && m_section < m_header->count(); }
    // The headings are the first row of the list's table.
    QAccessibleInterface* parent() const override
    {
        // The parent is the header's parent widget, the table, not this row.
        return m_header ? QAccessible::queryAccessibleInterface(m_header->parentWidget()) : nullptr;
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || !m_header->model())
            return QString();
        switch (t) {
        case QAccessible::Name:
            return m_header->model()->headerData(m_section, Qt::Horizontal, Qt::DisplayRole).toString();
        case QAccessible::Description:
            // The rows are only ever sorted one way.
            return m_header->sortIndicatorSection() == m_section ? CColumnHeaderAccessible::tr("Sorted ascending")
                                                                 : QString();
        default:
            return QString();
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.focusable = true;
        // A heading is focused only when the header holds the focus and its focus section is this
        // one.
        state.focused = m_header->hasFocus() && m_header->FocusSection() == m_section;
        state.invisible = m_header->isSectionHidden(m_section) || !m_header->isVisible();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QWidget* area = m_header->viewport();
        // sectionViewportPosition already accounts for scrolling. For example, a section at
        // viewport x 120 that is 80 wide, in a viewport 24 high, gives an 80 by 24 rectangle at
        // the viewport's screen origin plus 120.
        const QPoint topLeft = area->mapToGlobal(QPoint(m_header->sectionViewportPosition(m_section), 0));
        return QRect(topLeft, QSize(m_header->sectionSize(m_section), area->height()));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; every other type gives null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name != pressAction())
            return {};
        return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
    }
    void doAction(const QString& name) override
    {
        // Other action names, or a heading that has become invalid, do nothing.
        if (name == pressAction() && isValid())
            m_header->ActivateSection(m_section);
    }

private:
    QPointer<CColumnHeader> m_header;
    int m_section;
};

CColumnHeaderAccessible::CColumnHeaderAccessible(CColumnHeader* header)
    : QAccessibleWidget(header, QAccessible::Row)
{
}

CColumnHeaderAccessible::~CColumnHeaderAccessible()
{
    // A zero id marks a slot that child never filled.
    for (const QAccessible::Id id : m_headingIds) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

CColumnHeader* CColumnHeaderAccessible::Header() const
{
    return static_cast<CColumnHeader*>(widget());
}

int CColumnHeaderAccessible::childCount() const
{
    return Header()->count();
}

QAccessibleInterface* CColumnHeaderAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // The vector grows with zero ids. Asking for index 3 when it holds one slot makes four slots,
    // and only slot 3 gets an interface.
    if (size_t(index) >= m_headingIds.size())
        m_headingIds.resize(size_t(index) + 1, 0);
    QAccessible::Id& id = m_headingIds[size_t(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new Heading(Header(), index));
    // The cache owns the interface; this returns the interface it holds under the id.
    return QAccessible::accessibleInterface(id);
}

int CColumnHeaderAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Only headings already created can be found; one that was never asked for gives -1.
    for (size_t index = 0; index < m_headingIds.size(); ++index) {
        if (m_headingIds[index] && QAccessible::accessibleInterface(m_headingIds[index]) == child)
            return int(index);
    }
    return -1;
}

QAccessibleInterface* CColumnHeaderAccessible::childAt(int x, int y) const
{
    const CColumnHeader* header = Header();
    const QPoint local = header->viewport()->mapFromGlobal(QPoint(x, y));
    // Points outside the viewport give no child.
    if (!header->viewport()->rect().contains(local))
        return nullptr;
    // logicalIndexAt gives -1 beyond the last section, and child turns that into null.
    return child(header->logicalIndexAt(local));
}

QAccessibleInterface* CColumnHeaderAccessible::focusChild() const
{
    // child range-checks whatever FocusSection returns.
    return Header()->hasFocus() ? child(Header()->FocusSection()) : nullptr;
}

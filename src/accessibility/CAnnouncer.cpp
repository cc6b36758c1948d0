/*
 * Gives a widget an invisible QObject child with its own accessible interface, so that Announce
 * can raise an ObjectShow event on an object whose name is the message. Of finds or makes the one
 * announcer per widget. Accessible reads the message back from the announcer through a QPointer,
 * so it becomes invalid instead of dangling once the announcer is deleted.
 */
#include "accessibility/CAnnouncer.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

// The notification itself: a leaf named by the last message, with no
// place on screen and no way to take the focus.
class CAnnouncer::Accessible : public QAccessibleInterface
{
public:
    explicit Accessible(CAnnouncer* announcer)
        : m_announcer(announcer)
    {
    }

    bool isValid() const override { return m_announcer; }
    QObject* object() const override { return m_announcer; }
    QAccessibleInterface* parent() const override
    {
        // The parent is the owning widget's interface, which is what places the notification in
        // the tree.
        return m_announcer ? QAccessible::queryAccessibleInterface(m_announcer->parent()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && m_announcer ? m_announcer->Message() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    QPointer<CAnnouncer> m_announcer;
};

CAnnouncer::CAnnouncer(QWidget* owner)
    : QObject(owner)
{
}

CAnnouncer& CAnnouncer::Of(QWidget& owner)
{
    // Only direct children are searched, so an announcer belonging to a child widget is never
    // taken for this widget's own.
    if (auto* announcer = owner.findChild<CAnnouncer*>(QString(), Qt::FindDirectChildrenOnly))
        return *announcer;
    return *new CAnnouncer(&owner);
}

void CAnnouncer::Announce(const QString& message)
{
    // While nothing listens, the message is not even stored, so Message still gives the last
    // message that was sent.
    if (!QAccessible::isActive())
        return;
    // The message is stored before the event goes out, so the name read in answer to the event is
    // already the new one.
    m_message = message;
    // Qt's cache keeps the interface and drops it when the announcer goes.
    if (!QAccessible::queryAccessibleInterface(this))
        QAccessible::registerAccessibleInterface(new Accessible(this));
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

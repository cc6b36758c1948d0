/*
 * Records each accessibility event the toolkit reports, standing in as the platform's
 * accessibility layer. The integration's accessibility() is redefined to return one
 * function-static instance, so events reach notifyAccessibilityUpdate. That method stores the
 * texts TextsOf finds into Heard, the object and its current name for name changes and focus into
 * Renamed and Focused, and a Described snapshot of every event into Events. Described copies
 * interface details only when the event has an interface, and reads extra fields by casting on the
 * event type.
 */
#include "support/RecordingAccessibility.h"

#include <QAccessible>
#include <qpa/qplatformintegration.h>

// Takes the place of the toolkit's own definition, which gives platforms
// without a bridge none at all.
QPlatformAccessibility* QPlatformIntegration::accessibility() const
{
    // The same instance on every call, so what a test sets on it or clears applies to everything
    // the program reports.
    return &RecordingAccessibility::Instance();
}

RecordingAccessibility& RecordingAccessibility::Instance()
{
    static RecordingAccessibility instance;
    return instance;
}

void RecordingAccessibility::notifyAccessibilityUpdate(QAccessibleEvent* event)
{
    // A TextUpdated event adds two entries, removed text then inserted, while an event that
    // carries no text adds none.
    for (const QString& text : TextsOf(event))
        m_heard.push_back({event->object(), text});
    // A cell has no QObject: its interface is asked.
    const auto said = [event] {
        // The name is asked at the moment of the event; without an interface the recorded text is
        // empty.
        QAccessibleInterface* item = event->accessibleInterface();
        return Said{event->object(), item ? item->text(QAccessible::Name) : QString()};
    };
    if (event->type() == QAccessible::NameChanged)
        m_renamed.push_back(said());
    else if (event->type() == QAccessible::Focus)
        m_focused.push_back(said());
    m_events.push_back(Described(event));
}

RecordingAccessibility::Event RecordingAccessibility::Described(QAccessibleEvent* event)
{
    Event described{event->type(), event->object()};
    if (QAccessibleInterface* item = event->accessibleInterface()) {
        described.id = QAccessible::uniqueId(item);
        described.role = item->role();
        described.name = item->text(QAccessible::Name);
        described.description = item->text(QAccessible::Description);
        described.state = item->state();
    }
    if (event->type() == QAccessible::StateChanged)
        described.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    if (event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged)
        described.caret = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        described.selectionStart = selection->selectionStart();
        described.selectionEnd = selection->selectionEnd();
    }
    return described;
}

QStringList RecordingAccessibility::TextsOf(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
        return {static_cast<QAccessibleTextInsertEvent*>(event)->textInserted()};
    case QAccessible::TextRemoved:
        return {static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved()};
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        return {updated->textRemoved(), updated->textInserted()};
    }
    case QAccessible::ValueChanged:
        return {static_cast<QAccessibleValueChangeEvent*>(event)->value().toString()};
    default:
        return {};
    }
}

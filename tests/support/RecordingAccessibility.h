#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <qpa/qplatformaccessibility.h>

#include <vector>

// The platform's accessibility layer, in the place of a screen reader's
// bridge: it records the texts that the events reaching it carry. The
// offscreen platform has no such layer, so a test program that links
// RecordingAccessibility.cpp gives it this one (the program must export
// QPlatformIntegration::accessibility, see tests/CMakeLists.txt). Inactive
// until a test calls setActive(true), as a bridge is until a screen reader
// asks for it.
class RecordingAccessibility : public QPlatformAccessibility
{
public:
    static RecordingAccessibility& Instance();

    struct Said
    {
        QPointer<QObject> object;
        QString text;
    };

    // One event as a screen reader's bridge meets it: what it is, whom it
    // is of, and what that object said of itself when it came. A text
    // cursor event also tells its caret and, for a selection, the range.
    struct Event
    {
        QAccessible::Event type;
        QPointer<QObject> object;
        // Leads back to the object's interface for as long as that lives.
        QAccessible::Id id = 0;
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        QString description;
        QAccessible::State state;
        // For a state change, the states it tells of.
        QAccessible::State changed;
        int caret = -1;
        int selectionStart = -1;
        int selectionEnd = -1;
    };

    void notifyAccessibilityUpdate(QAccessibleEvent* event) override;
    const std::vector<Said>& Heard() const { return m_heard; }
    // The new names that objects told of, each asked when it was told:
    // the event carries no text of its own.
    const std::vector<Said>& Renamed() const { return m_renamed; }
    // The names of what took the focus, each asked when it was told.
    const std::vector<Said>& Focused() const { return m_focused; }
    // Every event, in the order it came.
    const std::vector<Event>& Events() const { return m_events; }
    void Clear()
    {
        m_heard.clear();
        m_renamed.clear();
        m_focused.clear();
        m_events.clear();
    }

    // The texts that an event carries, if any.
    static QStringList TextsOf(QAccessibleEvent* event);

private:
    static Event Described(QAccessibleEvent* event);

    std::vector<Said> m_heard;
    std::vector<Said> m_renamed;
    std::vector<Said> m_focused;
    std::vector<Event> m_events;
};

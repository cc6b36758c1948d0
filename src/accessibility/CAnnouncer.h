#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Qt's gap: a widget has no way to say a message that nothing on screen shows.
//
// Says a short message to a screen reader: what a command did where no
// focus change or text change tells it (a note deleted, locked, the rows
// sorted). Assistive technology meets the announcer as a notification
// that shows itself with the message as its name, which is what the
// desktop's screen reader speaks of an object it did not move to; a
// changed name or description of a table cell it passes over. Nothing is
// drawn, and nothing is sent while no assistive technology listens.
class CAnnouncer : public QObject
{
    Q_OBJECT

public:
    // The owner is where assistive technology finds the announcer's parent;
    // it owns the announcer too.
    explicit CAnnouncer(QWidget* owner);

    // The owner's announcer, made the first time it is asked for.
    static CAnnouncer& Of(QWidget& owner);

    void Announce(const QString& message);
    // The last message, which is the notification's name.
    QString Message() const { return m_message; }

private:
    class Accessible;

    QString m_message;
};

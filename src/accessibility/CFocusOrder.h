#pragma once

#include <QAccessible>
#include <QPointer>

#include <vector>

// Qt's gap: Qt tells of a widget's focus after what the widget did on taking it.
//
// Focus events in the order a screen reader follows them. Qt tells of a
// widget's focus only after the widget has handled it, and what the
// widget does meanwhile is told first:
//  - a text box that Tab enters selects its text, so a reader hears of a
//    caret and a selection of a box that is not focused yet; it then
//    takes the box as announced and says nothing when its focus comes.
//    The box's caret and selection events are held back until the focus
//    event of the widget that holds the focus for it has gone on. None is
//    lost: held events go on at the latest once the program is idle.
//  - a list that takes the focus makes an entry current first, and its
//    own focus then takes the reader from that entry back to the list,
//    where the entry's name and its selection go unsaid. The list's focus
//    goes on as the focus of its current entry.
class CFocusOrder
{
public:
    // Puts the filter in front of the program's other filters of
    // accessibility events. Installing it again changes nothing.
    static void Install();

private:
    // What is needed to tell a held event again.
    struct Held
    {
        QPointer<QObject> object;
        QAccessible::Event type;
        int caret;
        int selectionStart;
        int selectionEnd;
    };

    static void Filter(QAccessibleEvent* event);
    static void PassOnFocus(QAccessibleEvent* event);
    // Whether the object is a box whose focus has not been told yet.
    static bool IsEntering(QObject* object);
    static void Hold(QAccessibleEvent* event);
    static void Release();
    static void PassOn(QAccessibleEvent* event);

    // Static: the update handler is a plain C callback with no object.
    static QAccessible::UpdateHandler s_next;
    static QPointer<QObject> s_toldFocus;
    static std::vector<Held> s_held;
};

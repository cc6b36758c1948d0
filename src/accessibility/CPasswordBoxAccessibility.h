#pragma once

#include <QAccessible>

// Qt's gap: Qt's line edit tells what is typed whatever its echo mode.
//
// Password boxes tell assistive technology that they are password boxes
// and how many characters they hold, and nothing of what was typed. A line
// edit reports every text typed into it or taken out of it in its
// accessibility events whatever its echo mode, and a screen reader's
// bridge passes those texts on to every client in the session. The filter
// sits in front of that bridge: an event of a box that hides its text
// goes on with a star for each character (nothing for a box that shows no
// echo at all); every other event goes on as it came.
class CPasswordBoxAccessibility
{
public:
    // Puts the filter in front of whatever took the events so far: a
    // handler installed before, or else the platform's bridge. Installing
    // it again changes nothing.
    static void Install();

private:
    static void Filter(QAccessibleEvent* event);
    static void PassOn(QAccessibleEvent* event);

    // Static: the update handler is a plain C callback with no object.
    static QAccessible::UpdateHandler s_next;
};

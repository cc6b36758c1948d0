#pragma once

#include <QWidget>

// The control as the kind a wrapper works on. A wrapper on a missing
// control, or on one of another kind, is a mistake in the program: stop
// with a clear word rather than crash later.
template <class Control>
Control* ControlCast(QWidget* widget, const char* wrapper)
{
    auto* control = qobject_cast<Control*>(widget);
    if (!control)
        qFatal("%s: the control is missing or of another kind", wrapper);
    return control;
}

#pragma once

#include "platform/ui/ResourceTypes.h"

class QRect;
class QString;
class QWidget;

// Makes the widget of one template control, placed and styled as the
// template says. Commands and keys are the dialog window's business.
class CControlFactory
{
public:
    static QWidget* Create(const DialogControl& control, const QRect& geometry, QWidget* parent);
    // Whether the control can take the keyboard focus at all.
    static bool TakesFocus(ControlKind kind);
    // What assistive technology calls the control (and the box one types
    // into, where the control holds one).
    static void SetAccessibleName(QWidget& widget, const QString& name);
};

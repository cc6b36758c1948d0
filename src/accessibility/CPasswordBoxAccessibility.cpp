/*
 * Sits in the chain of accessibility update handlers. Install puts Filter in front and keeps the
 * previous handler in s_next, and PassOn hands each event on to it. Events of a line edit whose
 * echo mode is not Normal have their inserted, removed, updated or value text replaced by a mask;
 * a new event carries the same object and position. Every other event goes on unchanged.
 */
#include "accessibility/CPasswordBoxAccessibility.h"

#include "accessibility/AccessibilityChain.h"

#include <QLineEdit>

namespace {

const QLineEdit* PasswordBox(QObject* object)
{
    const auto* box = qobject_cast<const QLineEdit*>(object);
    // Every echo mode except Normal counts as hiding its text.
    return box && box->echoMode() != QLineEdit::Normal ? box : nullptr;
}

// What such a box may say of a text: how long it is, as its value says.
QString Masked(const QLineEdit& box, const QString& text)
{
    // For the text "abc", a box that hides its text gives "***", and a box with no echo gives an
    // empty text.
    return box.echoMode() == QLineEdit::NoEcho ? QString() : QString(text.size(), u'*');
}

} // namespace

QAccessible::UpdateHandler CPasswordBoxAccessibility::s_next = nullptr;

void CPasswordBoxAccessibility::Install()
{
    AccessibilityChain::Install(&Filter, s_next);
}

void CPasswordBoxAccessibility::Filter(QAccessibleEvent* event)
{
    const QLineEdit* box = PasswordBox(event->object());
    if (!box) {
        PassOn(event);
        return;
    }
    QObject* object = event->object();
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        // A new event is built rather than the old one changed, so only the masked copy goes on.
        QAccessibleTextInsertEvent masked(object, inserted->changePosition(), Masked(*box, inserted->textInserted()));
        PassOn(&masked);
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent masked(object, removed->changePosition(), Masked(*box, removed->textRemoved()));
        PassOn(&masked);
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent masked(object, updated->changePosition(), Masked(*box, updated->textRemoved()),
                                          Masked(*box, updated->textInserted()));
        PassOn(&masked);
        break;
    }
    case QAccessible::ValueChanged: {
        const auto* changed = static_cast<QAccessibleValueChangeEvent*>(event);
        QAccessibleValueChangeEvent masked(object, Masked(*box, changed->value().toString()));
        PassOn(&masked);
        break;
    }
    default:
        // Other events of the box, such as focus or caret moves, go on as they came.
        PassOn(event);
    }
}

void CPasswordBoxAccessibility::PassOn(QAccessibleEvent* event)
{
    AccessibilityChain::PassOn(s_next, event);
}

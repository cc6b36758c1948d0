/*
 * Acts as a filter in the accessibility chain so that a widget's focus event reaches assistive
 * technology before the caret and selection events of a widget that is taking the focus. Those
 * events are held until the focus is told: s_toldFocus records the last object reported as
 * focused, and Hold queues a Release on the event loop as a fallback. A list view's own focus
 * event is turned into focus on its current entry.
 */
#include "accessibility/CFocusOrder.h"

#include "accessibility/AccessibilityChain.h"

#include <QApplication>
#include <QListView>
#include <QWidget>

QAccessible::UpdateHandler CFocusOrder::s_next = nullptr;
QPointer<QObject> CFocusOrder::s_toldFocus;
std::vector<CFocusOrder::Held> CFocusOrder::s_held;

void CFocusOrder::Install()
{
    AccessibilityChain::Install(&Filter, s_next);
}

void CFocusOrder::Filter(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::Focus:
        PassOnFocus(event);
        // The object is recorded only after its focus event has passed on, so later caret events
        // on it are no longer held.
        s_toldFocus = event->object();
        // Releasing here sends the held events right after the focus event, ahead of the queued
        // Release.
        Release();
        return;
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        if (IsEntering(event->object())) {
            Hold(event);
            return;
        }
        break;
    default:
        break;
    }
    PassOn(event);
}

void CFocusOrder::PassOnFocus(QAccessibleEvent* event)
{
    // A list's own focus, not one of its entries'. Lists of one column
    // only: the list of notes tells of its focus itself.
    auto* list = qobject_cast<QListView*>(event->object());
    // A negative child means the event concerns the list itself, not one of its entries.
    QAccessibleInterface* item = list && event->child() < 0 ? event->accessibleInterface() : nullptr;
    QAccessibleInterface* entry = item ? item->focusChild() : nullptr;
    const int index = entry ? item->indexOfChild(entry) : -1;
    if (index < 0) {
        PassOn(event);
        return;
    }
    QAccessibleEvent entryFocus(list, QAccessible::Focus);
    // The same focus event, aimed at the current entry's index.
    entryFocus.setChild(index);
    PassOn(&entryFocus);
}

bool CFocusOrder::IsEntering(QObject* object)
{
    // A combo box that takes typing holds the focus for its text box.
    const auto* box = qobject_cast<QWidget*>(object);
    QWidget* focus = QApplication::focusWidget();
    // An event is held only while the focus widget is the object itself or its ancestor and has
    // not yet been reported as focused. An example is an editable combo box whose line edit sends
    // a caret event.
    return box && focus && (focus == box || focus->isAncestorOf(box)) && s_toldFocus != focus;
}

void CFocusOrder::Hold(QAccessibleEvent* event)
{
    const auto* cursor = static_cast<QAccessibleTextCursorEvent*>(event);
    Held held{event->object(), event->type(), cursor->cursorPosition(), -1, -1};
    if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        held.selectionStart = selection->selectionStart();
        held.selectionEnd = selection->selectionEnd();
    }
    // Only the first held event queues a Release; later ones join the same batch.
    if (s_held.empty())
        QMetaObject::invokeMethod(qApp, &CFocusOrder::Release, Qt::QueuedConnection);
    s_held.push_back(held);
}

void CFocusOrder::Release()
{
    std::vector<Held> held;
    // Emptying s_held before passing anything on means that an event held during the release
    // starts a new batch with its own queued Release.
    held.swap(s_held);
    for (const Held& entry : held) {
        // Events whose object has been deleted in the meantime are dropped.
        if (!entry.object)
            continue;
        if (entry.type == QAccessible::TextSelectionChanged) {
            // The events are rebuilt from the stored fields because the original events do not
            // outlive the Filter call.
            QAccessibleTextSelectionEvent selection(entry.object, entry.selectionStart, entry.selectionEnd);
            selection.setCursorPosition(entry.caret);
            PassOn(&selection);
        } else {
            QAccessibleTextCursorEvent caret(entry.object, entry.caret);
            PassOn(&caret);
        }
    }
}

void CFocusOrder::PassOn(QAccessibleEvent* event)
{
    AccessibilityChain::PassOn(s_next, event);
}

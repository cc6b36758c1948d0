#include "ui/CDesktopKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

CDesktopKeys::CDesktopKeys(QObject* parent)
    : QObject(parent)
{
}

bool CDesktopKeys::eventFilter(QObject* watched, QEvent* event)
{
    // A key is offered to every widget from the focused one up; it is
    // answered at the first.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || watched != QApplication::focusWidget())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || key->isAutoRepeat())
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier)
        return OpenMenuBar();
    if (modifiers == Qt::ShiftModifier)
        return OpenContextMenu();
    return false;
}

bool CDesktopKeys::OpenMenuBar()
{
    QWidget* window = QApplication::activeWindow();
    // A dialog has no menu bar of its own, and its parent's is out of reach
    // while it runs.
    if (!window || QApplication::activeModalWidget())
        return false;
    auto* menuBar = window->findChild<QMenuBar*>();
    if (!menuBar || !menuBar->isVisible() || menuBar->actions().isEmpty())
        return false;
    menuBar->setActiveAction(menuBar->actions().constFirst());
    return true;
}

bool CDesktopKeys::OpenContextMenu()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    const Qt::ContextMenuPolicy policy = focus->contextMenuPolicy();
    if (policy == Qt::NoContextMenu || policy == Qt::PreventContextMenu)
        return false;
    // Where the menu opens: at the caret of a text, else in the middle.
    const QRect caret = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at = caret.isValid() ? caret.bottomLeft() : focus->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QApplication::sendEvent(focus, &menu);
    return true;
}

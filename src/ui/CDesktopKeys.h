#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// The two keys every desktop program answers that Qt leaves to the
// program: F10 opens the first menu of the active window's menu bar, and
// Shift+F10 opens the focused control's own menu (a text box's Cut, Copy,
// Paste...), as the Menu key does. Installed once on the application.
class CDesktopKeys : public QObject
{
public:
    explicit CDesktopKeys(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool OpenMenuBar();
    static bool OpenContextMenu();
};

#pragma once

#include <QCoreApplication>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QMenuBar;
class QToolButton;

// The one strip across the top of a main window: the menu at the left, the
// buttons and gaps right after it, and the close button at the right end,
// whatever the window's width. A button shows an action that the menu and
// the keys share.
class CCommandBar : public QWidget
{
    Q_DECLARE_TR_FUNCTIONS(CCommandBar)

public:
    explicit CCommandBar(QWidget* parent = nullptr);

    QMenuBar* GetMenuBar() const { return m_menuBar; }
    // A button for the action, after the buttons already there; a screen
    // reader calls it by the action's tooltip.
    void AddButton(QAction* action);
    // A thin upright line between groups of buttons.
    void AddGap();
    // The button of the action, or nullptr.
    QToolButton* FindButton(const QAction* action) const;
    QToolButton* GetCloseButton() const { return m_closeButton; }

private:
    QHBoxLayout* m_layout;
    QMenuBar* m_menuBar;
    QToolButton* m_closeButton;
};

#pragma once

#include <QCoreApplication>
#include <QWidget>

#include <vector>

class QAction;
class QHBoxLayout;
class QMenuBar;
class QSpacerItem;
class QToolButton;

// The one strip across the top of a main window: the menu at the left, the
// buttons and gaps right after it, and the close button at the right end,
// whatever the window's width. A button shows an action that the menu and
// the keys share. Assistive technology finds the menu and the buttons
// here, nothing else: the bar draws the lines of its gaps itself.
class CCommandBar : public QWidget
{
    Q_DECLARE_TR_FUNCTIONS(CCommandBar)

public:
    explicit CCommandBar(QWidget* parent = nullptr);

    QMenuBar* GetMenuBar() const { return m_menuBar; }
    // A button for the action, after the buttons already there; a screen
    // reader calls it by the action's tooltip and describes it by the
    // action's prompt, the status tip.
    void AddButton(QAction* action);
    // A thin upright line between groups of buttons.
    void AddGap();
    // Where the gaps' lines are drawn, left to right.
    std::vector<QRect> GapLines() const;
    // The button of the action, or nullptr.
    QToolButton* FindButton(const QAction* action) const;
    QToolButton* GetCloseButton() const { return m_closeButton; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_layout;
    std::vector<QSpacerItem*> m_gaps;
    QMenuBar* m_menuBar;
    QToolButton* m_closeButton;
};

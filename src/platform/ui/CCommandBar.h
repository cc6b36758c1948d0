#pragma once

#include <QWidget>

#include <span>

class CFrameWnd;
class QHBoxLayout;
class QMenuBar;
class QToolButton;

inline constexpr quint8 TBSTATE_ENABLED = 4;
inline constexpr quint8 TBSTYLE_BUTTON = 0;
inline constexpr quint8 TBSTYLE_SEP = 1;

// One entry of a command bar: a button with an image and a command, or a
// gap (TBSTYLE_SEP).
struct TBBUTTON
{
    int iBitmap;
    quint32 idCommand;
    quint8 fsState;
    quint8 fsStyle;
};

// The one strip across the top of a frame: the menu at the left, the
// buttons and gaps right after it, and the close button at the right end,
// whatever the window's width. Menu items, keys and buttons share the
// frame's one action per command.
class CCommandBar : public QWidget
{
public:
    explicit CCommandBar(CFrameWnd& frame);

    // False when the menu resource does not exist.
    bool InsertMenuBar(int menuId);
    // The buttons take their pictures from the bitmap, a strip of
    // imageCount images side by side. False when the bitmap is missing or
    // a button names a picture it does not hold.
    bool InsertButtons(std::span<const TBBUTTON> buttons, int bitmapId, int imageCount);
    // The close button at the right end; neither a help nor an OK button
    // is offered, whatever the flags.
    bool AddAdornments(quint32 flags);

    QMenuBar* GetMenuBar() const { return m_menuBar; }
    // The button of a command, or nullptr.
    QToolButton* FindButton(quint32 command) const;
    QToolButton* GetCloseButton() const { return m_closeButton; }

private:
    CFrameWnd& m_frame;
    QHBoxLayout* m_layout;
    QMenuBar* m_menuBar = nullptr;
    QToolButton* m_closeButton = nullptr;
};

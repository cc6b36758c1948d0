/*
 * Builds the frame's top strip in one horizontal layout that starts with a single stretch.
 * InsertMenuBar and InsertButtons place each new widget at count() - 1, just before the last item,
 * so they stay left in call order. That last item is the stretch only until AddAdornments appends
 * the close button after it, so the insert calls come first. Menu items and buttons take the
 * frame's CommandAction for their command, so both trigger and show the same QAction.
 */
#include "platform/ui/CCommandBar.h"

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CResourceLibrary.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int BUTTON_ICON_SIZE = 16;

// A thin upright line between groups of buttons.
QFrame* MakeGap(QWidget* parent)
{
    auto* gap = new QFrame(parent);
    gap->setFrameShape(QFrame::VLine);
    gap->setFrameShadow(QFrame::Sunken);
    return gap;
}

QToolButton* MakeButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    // Flat until the pointer is over it, like the buttons of a toolbar.
    button->setAutoRaise(true);
    button->setIconSize(QSize(BUTTON_ICON_SIZE, BUTTON_ICON_SIZE));
    // A click never takes the keyboard focus away from the widget that had it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CCommandBar::CCommandBar(CFrameWnd& frame)
    : m_frame(frame)
    , m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("CommandBar"));
    m_layout->setContentsMargins(2, 1, 2, 1);
    m_layout->setSpacing(2);
    // The close button keeps the right end; everything else stays left.
    m_layout->addStretch(1);
}

bool CCommandBar::InsertMenuBar(int menuId)
{
    const MenuTemplate* menu = CResourceLibrary::FindMenu(menuId);
    if (!menu)
        return false;
    // Kept inside this strip rather than handed to a platform-wide menu bar, and only as wide as
    // its titles so the stretch takes the rest.
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    for (const PopupMenuTemplate& popup : menu->popups) {
        QMenu* qmenu = m_menuBar->addMenu(QString::fromUtf16(popup.text));
        for (const MenuItemTemplate& item : popup.items) {
            // A command of 0 marks a separator between items.
            if (item.command == 0) {
                qmenu->addSeparator();
                continue;
            }
            // The action is shared, so its text becomes the text of the same command wherever it
            // appears.
            QAction* action = m_frame.CommandAction(item.command);
            action->setText(QString::fromUtf16(item.text));
            qmenu->addAction(action);
        }
        // The frame refreshes the states of the commands just before any menu opens, so its items
        // show them as they are now.
        connect(qmenu, &QMenu::aboutToShow, this, [this] { m_frame.UpdateCommandUI(); });
    }
    m_layout->insertWidget(m_layout->count() - 1, m_menuBar);
    return true;
}

bool CCommandBar::InsertButtons(std::span<const TBBUTTON> buttons, int bitmapId, int imageCount)
{
    const std::vector<QIcon> images = CResourceLibrary::LoadBitmap(bitmapId, imageCount);
    if (images.empty())
        return false;
    // A bad picture index returns false at once; gaps and buttons before that entry stay in the
    // strip.
    for (const TBBUTTON& button : buttons) {
        // Recomputed on each pass because the layout grows: with a menu bar and the stretch, count
        // is 2 and place is 1; after one button is inserted, the next place is 2.
        const int place = m_layout->count() - 1;
        if (button.fsStyle & TBSTYLE_SEP) {
            m_layout->insertWidget(place, MakeGap(this));
            continue;
        }
        if (button.iBitmap < 0 || button.iBitmap >= imageCount)
            return false;
        QAction* action = m_frame.CommandAction(button.idCommand);
        action->setIcon(images[size_t(button.iBitmap)]);
        // The menu shows words; the picture is the button's.
        action->setIconVisibleInMenu(false);
        // Applies to the shared action, so the menu item of the command is enabled or disabled
        // with the button.
        action->setEnabled(button.fsState & TBSTATE_ENABLED);
        QToolButton* tool = MakeButton(this);
        tool->setDefaultAction(action);
        // A screen reader says the command's short name, as the tooltip does.
        tool->setAccessibleName(CResourceLibrary::LoadStringField(button.idCommand, COMMAND_SHORT_NAME));
        // FindButton looks for this property.
        tool->setProperty("command", button.idCommand);
        m_layout->insertWidget(place, tool);
    }
    return true;
}

bool CCommandBar::AddAdornments(quint32 flags)
{
    // The close button is added whatever the flags hold.
    Q_UNUSED(flags);
    m_closeButton = MakeButton(this);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setAccessibleName(tr("Close"));
    connect(m_closeButton, &QToolButton::clicked, this, [this] { m_frame.CloseWindow(); });
    // Appended after the stretch, so it sits at the right end.
    m_layout->addWidget(m_closeButton);
    return true;
}

QToolButton* CCommandBar::FindButton(quint32 command) const
{
    // Gaps are frames, not tool buttons, and the close button has no command property, so neither
    // can match.
    for (QToolButton* button : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->property("command").isValid() && button->property("command").toUInt() == command)
            return button;
    }
    return nullptr;
}

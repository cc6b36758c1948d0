#include "platform/ui/CCommandBar.h"

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CResourceLibrary.h"

#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace {
// A command's string-table entry is "prompt\nshort name".
constexpr int PROMPT = 0;
constexpr int SHORT_NAME = 1;
} // namespace

CCommandBar::CCommandBar(CFrameWnd& frame)
    : m_frame(frame)
{
    setObjectName(QStringLiteral("CommandBar"));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setIconSize(QSize(16, 16));
}

QAction* CCommandBar::MakeCommandAction(quint32 command, const QString& text, QObject* parent)
{
    auto* action = new QAction(text, parent);
    action->setData(command);
    action->setStatusTip(CResourceLibrary::LoadStringField(command, PROMPT));
    connect(action, &QAction::triggered, this, [this, command] { m_frame.IssueCommand(command); });
    return action;
}

bool CCommandBar::InsertMenuBar(int menuId)
{
    const MenuTemplate* menu = CResourceLibrary::FindMenu(menuId);
    if (!menu)
        return false;
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    for (const PopupMenuTemplate& popup : menu->popups) {
        QMenu* qmenu = m_menuBar->addMenu(QString::fromUtf16(popup.text));
        for (const MenuItemTemplate& item : popup.items) {
            if (item.command == 0)
                qmenu->addSeparator();
            else
                qmenu->addAction(MakeCommandAction(item.command, QString::fromUtf16(item.text), qmenu));
        }
        connect(qmenu, &QMenu::aboutToShow, this, [this, qmenu] { m_frame.UpdateCommandUI(qmenu->actions()); });
    }
    addWidget(m_menuBar);
    return true;
}

bool CCommandBar::InsertButtons(std::span<const TBBUTTON> buttons, int bitmapId, int imageCount)
{
    const QPixmap strip = CResourceLibrary::LoadBitmap(bitmapId);
    if (strip.isNull() || imageCount <= 0)
        return false;
    const int imageWidth = strip.width() / imageCount;
    for (const TBBUTTON& button : buttons) {
        if (button.fsStyle & TBSTYLE_SEP) {
            addSeparator();
            continue;
        }
        const QString shortName = CResourceLibrary::LoadStringField(button.idCommand, SHORT_NAME);
        QAction* action = MakeCommandAction(button.idCommand, shortName, this);
        action->setIcon(QIcon(strip.copy(button.iBitmap * imageWidth, 0, imageWidth, strip.height())));
        action->setToolTip(shortName);
        action->setEnabled(button.fsState & TBSTATE_ENABLED);
        addAction(action);
    }
    return true;
}

bool CCommandBar::AddAdornments(quint32 flags)
{
    Q_UNUSED(flags);
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(tr("Close"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { m_frame.CloseWindow(); });
    addWidget(close);
    return true;
}

QAction* CCommandBar::FindButton(quint32 command) const
{
    for (QAction* action : actions()) {
        if (action->data().isValid() && action->data().toUInt() == command)
            return action;
    }
    return nullptr;
}

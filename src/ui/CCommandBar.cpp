#include "ui/CCommandBar.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int BUTTON_ICON_SIZE = 16;

QToolButton* MakeButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIconSize(QSize(BUTTON_ICON_SIZE, BUTTON_ICON_SIZE));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CCommandBar::CCommandBar(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_menuBar(new QMenuBar(this))
    , m_closeButton(MakeButton(this))
{
    setObjectName(QStringLiteral("CommandBar"));
    m_layout->setContentsMargins(2, 1, 2, 1);
    m_layout->setSpacing(2);
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_layout->addWidget(m_menuBar);
    // The close button keeps the right end; everything else stays left.
    m_layout->addStretch(1);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setAccessibleName(tr("Close"));
    m_layout->addWidget(m_closeButton);
}

void CCommandBar::AddButton(QAction* action)
{
    QToolButton* button = MakeButton(this);
    button->setDefaultAction(action);
    button->setAccessibleName(action->toolTip());
    // Before the stretch that keeps the close button at the end.
    m_layout->insertWidget(m_layout->count() - 2, button);
}

void CCommandBar::AddGap()
{
    auto* gap = new QFrame(this);
    gap->setFrameShape(QFrame::VLine);
    gap->setFrameShadow(QFrame::Sunken);
    m_layout->insertWidget(m_layout->count() - 2, gap);
}

QToolButton* CCommandBar::FindButton(const QAction* action) const
{
    for (QToolButton* button : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

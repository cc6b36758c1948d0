#include "ui/CCommandBar.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace {

constexpr int BUTTON_ICON_SIZE = 16;
// As wide as a framed upright line.
constexpr int GAP_WIDTH = 3;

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
    // Without a description of its own a button repeats its tooltip.
    button->setAccessibleDescription(action->statusTip());
    // Before the stretch that keeps the close button at the end.
    m_layout->insertWidget(m_layout->count() - 2, button);
    // Assistive technology meets the buttons in the order of the bar's
    // children: the close button stays the last, as it is on screen.
    m_closeButton->raise();
}

void CCommandBar::AddGap()
{
    auto* gap = new QSpacerItem(GAP_WIDTH, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_layout->insertItem(m_layout->count() - 2, gap);
    m_gaps.push_back(gap);
}

std::vector<QRect> CCommandBar::GapLines() const
{
    std::vector<QRect> lines;
    lines.reserve(m_gaps.size());
    for (const QSpacerItem* gap : m_gaps)
        lines.push_back(gap->geometry());
    return lines;
}

void CCommandBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame line;
    line.initFrom(this);
    line.frameShape = QFrame::VLine;
    line.state |= QStyle::State_Sunken;
    line.lineWidth = 1;
    line.midLineWidth = 0;
    for (const QRect& where : GapLines()) {
        line.rect = where;
        style()->drawControl(QStyle::CE_ShapedFrame, &line, &painter, this);
    }
}

QToolButton* CCommandBar::FindButton(const QAction* action) const
{
    for (QToolButton* button : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

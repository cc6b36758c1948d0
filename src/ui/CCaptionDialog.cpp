#include "ui/CCaptionDialog.h"

#include "ui/CModalRuns.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

CCaptionDialog::CCaptionDialog(CModalRuns& runs, QWidget* parent)
    : QDialog(parent)
    , m_runs(runs)
{
    // Dialogs are laid out in the application's font, whatever the parent
    // window uses.
    setFont(QApplication::font());
    m_pBody = new QWidget(this);
    m_pBody->setObjectName(QStringLiteral("form"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(MakeCaptionStrip());
    layout->addWidget(m_pBody);
    // The form's title arrives as a change of the body's title.
    connect(m_pBody, &QWidget::windowTitleChanged, this, [this](const QString& caption) {
        setWindowTitle(caption);
        m_pCaption->setText(caption);
    });
}

QWidget* CCaptionDialog::MakeCaptionStrip()
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("captionStrip"));
    strip->setBackgroundRole(QPalette::Highlight);
    strip->setForegroundRole(QPalette::HighlightedText);
    strip->setAutoFillBackground(true);

    m_pCaption = new QLabel(strip);
    m_pCaption->setObjectName(QStringLiteral("caption"));
    m_pCaption->setTextFormat(Qt::PlainText);
    m_pCaption->setForegroundRole(QPalette::HighlightedText);
    QFont bold = m_pCaption->font();
    bold.setBold(true);
    m_pCaption->setFont(bold);

    // A small button, as in a title bar. Tab reaches it too, so that a
    // user who cannot see it learns that it is there.
    m_pOk = new QToolButton(strip);
    m_pOk->setObjectName(QStringLiteral("captionOk"));
    m_pOk->setText(tr("OK"));
    m_pOk->setFocusPolicy(Qt::TabFocus);
    connect(m_pOk, &QToolButton::clicked, this, &CCaptionDialog::accept);

    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(m_pCaption);
    layout->addStretch();
    layout->addWidget(m_pOk);
    return strip;
}

void CCaptionDialog::accept()
{
    // A dialog that has ended takes no more commands, even those of keys
    // and clicks still on their way.
    if (!m_bEnded && Validate())
        QDialog::accept();
}

void CCaptionDialog::done(int result)
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    QDialog::done(result);
}

bool CCaptionDialog::FitsLimit(QWidget& box, qsizetype length, int limit)
{
    if (length <= limit)
        return true;
    m_runs.Show(tr("Please enter no more than %1 characters.").arg(limit), QCoreApplication::applicationName());
    box.setFocus(Qt::OtherFocusReason);
    return false;
}

void CCaptionDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        m_bEnded = false;
        FocusFirstTabStop();
    }
    QDialog::showEvent(event);
}

void CCaptionDialog::FocusFirstTabStop()
{
    // The strip was made before the form, so Tab comes round to its OK
    // after the form's last tab stop and goes on to the form's first: the
    // dialog opens there, or on the OK where the form has none.
    for (QWidget* widget = m_pOk->nextInFocusChain(); widget != m_pOk; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(this)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    m_pOk->setFocus(Qt::TabFocusReason);
}

void CCaptionDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        PressEnter();
    else
        QDialog::keyPressEvent(event);
}

void CCaptionDialog::PressEnter()
{
    // A push button with the focus is pressed, as is the default button
    // from anywhere else; without one, Enter confirms. The caption's OK
    // with the focus confirms, whatever the form's default.
    if (focusWidget() == m_pOk) {
        accept();
        return;
    }
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (!button) {
        const QList<QPushButton*> buttons = m_pBody->findChildren<QPushButton*>();
        const auto found = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault(); });
        button = found == buttons.end() ? nullptr : *found;
    }
    if (button)
        button->click();
    else
        accept();
}

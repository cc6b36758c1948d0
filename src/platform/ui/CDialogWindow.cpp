#include "platform/ui/CDialogWindow.h"

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CControlFactory.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CDialogUnits.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

// A combo box's template height includes its drop-down list; the box
// itself is as high as an edit box.
constexpr int COMBO_EDIT_HEIGHT = 13;

bool IsEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool EnterConfirms(const DialogControl& control)
{
    return control.kind == ControlKind::Edit && (control.style & ES_MULTILINE)
        && !(control.style & ES_WANTRETURN);
}

} // namespace

CDialogWindow::CDialogWindow(CCmdTarget& owner, const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent)
    , m_owner(owner)
{
    const QString caption = QString::fromUtf16(dialogTemplate.caption);
    setWindowTitle(caption);
    // Templates are laid out in the application's font, whatever the
    // parent window uses.
    setFont(QApplication::font());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(MakeCaptionStrip(caption));
    layout->addWidget(MakeClientArea(dialogTemplate, CDialogUnits(font())));
    ChainTabStops();
}

QWidget* CDialogWindow::MakeCaptionStrip(const QString& caption)
{
    auto* strip = new QWidget(this);
    strip->setBackgroundRole(QPalette::Highlight);
    strip->setForegroundRole(QPalette::HighlightedText);
    strip->setAutoFillBackground(true);

    auto* title = new QLabel(caption, strip);
    title->setTextFormat(Qt::PlainText);
    title->setForegroundRole(QPalette::HighlightedText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    // A small button, as in a title bar, and not a tab stop: it is reached
    // by a click or by Enter.
    m_pCaptionOk = new QToolButton(strip);
    m_pCaptionOk->setText(tr("OK"));
    m_pCaptionOk->setFocusPolicy(Qt::NoFocus);
    connect(m_pCaptionOk, &QToolButton::clicked, this, [this] { SendCommand(IDOK); });

    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(title);
    layout->addStretch();
    layout->addWidget(m_pCaptionOk);
    return strip;
}

QWidget* CDialogWindow::MakeClientArea(const DialogTemplate& dialogTemplate, const CDialogUnits& units)
{
    auto* client = new QWidget(this);
    client->setFixedSize(units.ToPixelsX(dialogTemplate.cx), units.ToPixelsY(dialogTemplate.cy));
    std::vector<std::pair<QLabel*, int>> labels;
    for (const DialogControl& control : dialogTemplate.controls) {
        const int height = control.kind == ControlKind::ComboBox ? qMin(control.cy, COMBO_EDIT_HEIGHT) : control.cy;
        const QRect geometry = units.ToPixels(control.x, control.y, control.cx, height);
        QWidget* widget = CControlFactory::Create(control, geometry, client);
        AddControl(control, widget);
        if (auto* label = qobject_cast<QLabel*>(widget); label && control.labelFor)
            labels.emplace_back(label, control.labelFor);
    }
    // A label may come before or after the control it names.
    for (const auto& [label, named] : labels)
        NameByLabel(*label, named);
    return client;
}

void CDialogWindow::NameByLabel(QLabel& label, int controlId)
{
    QWidget* named = Control(controlId);
    if (!named)
        return;
    // The buddy tells assistive technology which control the label names;
    // the name is said when the control takes the focus.
    label.setBuddy(named);
    CControlFactory::SetAccessibleName(*named, label.text());
}

void CDialogWindow::AddControl(const DialogControl& control, QWidget* widget)
{
    if (control.id != IDC_STATIC)
        m_controls.insert(control.id, widget);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        connect(button, &QPushButton::clicked, this, [this, id = control.id] { SendCommand(id); });
        if (control.style & BS_DEFPUSHBUTTON)
            m_pDefaultButton = button;
    }
    if (EnterConfirms(control))
        widget->installEventFilter(this);
    if (!CControlFactory::TakesFocus(control.kind))
        return;
    if (control.style & WS_TABSTOP)
        m_tabStops.append(widget);
    else
        widget->setFocusPolicy(Qt::ClickFocus);
}

void CDialogWindow::ChainTabStops()
{
    for (qsizetype i = 1; i < m_tabStops.size(); ++i)
        QWidget::setTabOrder(m_tabStops[i - 1], m_tabStops[i]);
}

QAbstractButton* CDialogWindow::CaptionOkButton() const
{
    return m_pCaptionOk;
}

void CDialogWindow::FocusFirstTabStop()
{
    for (QWidget* widget : m_tabStops) {
        if (widget->isEnabled()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CDialogWindow::reject()
{
    SendCommand(IDCANCEL);
}

void CDialogWindow::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(event))
        PressEnter();
    else
        QDialog::keyPressEvent(event);
}

bool CDialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A multi-line box that does not want Enter leaves it to the dialog;
    // Ctrl+Enter still breaks the line there.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(key) && !(key->modifiers() & Qt::ControlModifier)) {
            PressEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDialogWindow::PressEnter()
{
    // A push button with the focus is pressed, as is the default button
    // from anywhere else; without one, Enter confirms.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (QPushButton* button = focused ? focused : m_pDefaultButton)
        button->click();
    else
        SendCommand(IDOK);
}

void CDialogWindow::done(int result)
{
    m_bDone = true;
    QDialog::done(result);
}

void CDialogWindow::SendCommand(int id)
{
    // A dialog that has ended takes no more commands, even those of keys
    // and clicks still on their way.
    if (!m_bDone)
        m_owner.OnCmdMsg(static_cast<quint32>(id));
}

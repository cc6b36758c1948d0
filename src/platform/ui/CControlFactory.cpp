/*
 * Turns one template control into a Qt widget. Create picks a Make helper by kind, which chooses
 * the widget class and maps the style bits. Create then places the widget at the given pixel
 * rectangle and widens labels and check boxes whose text does not fit. Last, it sets the
 * template's accessible name. Each widget is created as a child of parent.
 */
#include "platform/ui/CControlFactory.h"

#include "platform/ui/CLineInput.h"
#include "platform/ui/CResourceLibrary.h"
#include "platform/ui/ItemOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

bool Has(const DialogControl& control, quint32 style)
{
    // True when any of the given bits is set.
    return (control.style & style) != 0;
}

QString TextOf(const DialogControl& control)
{
    // A control without text gets an empty string.
    return control.text ? QString::fromUtf16(control.text) : QString();
}

// A text wider in this font than the template's box grows the box away from
// its aligned side, within the dialog, rather than being cut.
void FitText(QWidget& widget, bool alignedRight)
{
    // For example, a hint of 120 pixels in a box 100 wide leaves 20 missing. A right-aligned label
    // at left 50 moves its left edge to 30, but not below 0. Any other widget moves its right edge
    // 20 further, but not past the parent's last column, so a left-aligned case needs a parent.
    const int missing = widget.sizeHint().width() - widget.width();
    if (missing <= 0)
        return;
    QRect box = widget.geometry();
    if (alignedRight)
        box.setLeft(qMax(0, box.left() - missing));
    else
        box.setRight(qMin(widget.parentWidget()->width() - 1, box.right() + missing));
    widget.setGeometry(box);
}

QWidget* MakeStatic(const DialogControl& control, QWidget* parent)
{
    // Plain text: an ampersand in a label is shown as it is.
    auto* label = new QLabel(TextOf(control), parent);
    // Also keeps text that looks like markup from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((Has(control, SS_RIGHT) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

QWidget* MakeIcon(const DialogControl& control, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(parent);
    const QIcon icon = CResourceLibrary::LoadIcon(control.iconId);
    // A missing icon leaves an empty label of the template's size.
    if (!icon.isNull())
        label->setPixmap(icon.pixmap(geometry.size(), label->devicePixelRatioF()));
    return label;
}

QWidget* MakeLineEdit(const DialogControl& control, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    CLineInput::Of(*edit);
    // Only a WS_BORDER edit gets a frame.
    edit->setFrame(Has(control, WS_BORDER));
    if (Has(control, ES_PASSWORD))
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QWidget* MakeMultiLineEdit(const DialogControl& control, QWidget* parent)
{
    auto* edit = new QPlainTextEdit(parent);
    // Lines wrap at the box's width, so no horizontal scroll bar is ever needed.
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // WS_VSCROLL shows the bar always, even when the text fits; the list box shows it only when
    // needed.
    edit->setVerticalScrollBarPolicy(Has(control, WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!Has(control, WS_BORDER))
        edit->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next control, as in every other box of a dialog.
    edit->setTabChangesFocus(true);
    return edit;
}

QWidget* MakeComboBox(const DialogControl& control, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    if (Has(control, CBS_SORT))
        MarkSortedList(*combo);
    combo->setEditable(true);
    // The list changes only through AddString: Enter must not add the
    // typed text, and typing must not complete to a listed entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // setEditable above is what makes lineEdit() exist here.
    CLineInput::Of(*combo->lineEdit());
    return combo;
}

QWidget* MakeListBox(const DialogControl& control, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    if (Has(control, LBS_SORT))
        MarkSortedList(*list);
    // With LBS_MULTIPLESEL, each click toggles an entry without clearing the others.
    list->setSelectionMode(Has(control, LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                         : QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Has(control, WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!Has(control, WS_BORDER))
        list->setFrameShape(QFrame::NoFrame);
    return list;
}

QWidget* MakePushButton(const DialogControl& control, QWidget* parent)
{
    auto* button = new QPushButton(TextOf(control), parent);
    const bool isDefault = Has(control, BS_DEFPUSHBUTTON);
    // Every other button has auto-default turned off, so a button with the focus does not become
    // the default.
    button->setAutoDefault(isDefault);
    button->setDefault(isDefault);
    return button;
}

} // namespace

QWidget* CControlFactory::Create(const DialogControl& control, const QRect& geometry, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Static:
        widget = MakeStatic(control, parent);
        break;
    case ControlKind::Icon:
        widget = MakeIcon(control, geometry, parent);
        break;
    case ControlKind::Edit:
        widget = Has(control, ES_MULTILINE) ? MakeMultiLineEdit(control, parent) : MakeLineEdit(control, parent);
        break;
    case ControlKind::ComboBox:
        widget = MakeComboBox(control, parent);
        break;
    case ControlKind::ListBox:
        widget = MakeListBox(control, parent);
        break;
    case ControlKind::PushButton:
        widget = MakePushButton(control, parent);
        break;
    case ControlKind::CheckBox:
        widget = new QCheckBox(TextOf(control), parent);
        break;
    }
    // Placed before FitText, which measures the widget's set width.
    widget->setGeometry(geometry);
    if (control.kind == ControlKind::Static || control.kind == ControlKind::CheckBox)
        FitText(*widget, control.kind == ControlKind::Static && Has(control, SS_RIGHT));
    if (control.accessibleName)
        SetAccessibleName(*widget, QString::fromUtf16(control.accessibleName));
    return widget;
}

void CControlFactory::SetAccessibleName(QWidget& widget, const QString& name)
{
    widget.setAccessibleName(name);
    auto* combo = qobject_cast<QComboBox*>(&widget);
    // Only an editable combo box has a line edit; its name is set too, so it is announced when the
    // edit field takes the focus.
    if (combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name);
}

bool CControlFactory::TakesFocus(ControlKind kind)
{
    // Labels and icons never take the keyboard focus.
    return kind != ControlKind::Static && kind != ControlKind::Icon;
}

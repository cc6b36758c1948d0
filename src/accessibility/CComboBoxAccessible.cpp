/*
 * Replaces Qt's accessible interface for combo boxes through a factory that Install registers. The
 * name comes from QAccessibleWidget, while the Value text carries what the box shows or what was
 * typed. The children are the drop-down view and, for an editable box, its line edit, numbered by
 * LIST_CHILD and TEXT_CHILD. State and actions read the popup's visibility on each call, so they
 * follow it as it opens and closes.
 */
#include "accessibility/CComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The list that drops down, then the text box of a box that takes typing.
constexpr int LIST_CHILD = 0;
constexpr int TEXT_CHILD = 1;

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object)
{
    if (className == u"QComboBox")
        return new CComboBoxAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void CComboBoxAccessible::Install()
{
    // Qt keeps each factory once at most.
    QAccessible::removeFactory(&MakeAccessible);
    QAccessible::installFactory(&MakeAccessible);
}

CComboBoxAccessible::CComboBoxAccessible(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QComboBox* CComboBoxAccessible::Box() const
{
    return static_cast<QComboBox*>(widget());
}

int CComboBoxAccessible::childCount() const
{
    // Two children for an editable box: the list and the text box.
    return Box()->isEditable() ? 2 : 1;
}

QAccessibleInterface* CComboBoxAccessible::child(int index) const
{
    if (index == LIST_CHILD)
        return QAccessible::queryAccessibleInterface(Box()->view());
    if (index == TEXT_CHILD && Box()->isEditable())
        return QAccessible::queryAccessibleInterface(Box()->lineEdit());
    return nullptr;
}

int CComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child->object() == Box()->view())
        return LIST_CHILD;
    if (Box()->isEditable() && child->object() == Box()->lineEdit())
        return TEXT_CHILD;
    return -1;
}

QAccessibleInterface* CComboBoxAccessible::childAt(int x, int y) const
{
    QLineEdit* edit = Box()->lineEdit();
    // Only the text box is found by position; every other point gives null.
    if (edit && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
        return child(TEXT_CHILD);
    return nullptr;
}

QAccessibleInterface* CComboBoxAccessible::focusChild() const
{
    // The box takes the focus for its text box, which is where the typing
    // goes and what a reader follows.
    return Box()->isEditable() ? child(TEXT_CHILD) : nullptr;
}

QString CComboBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Box()->isEditable() ? Box()->lineEdit()->text() : Box()->currentText();
    return QAccessibleWidget::text(t);
}

QAccessible::State CComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // The box counts as expanded exactly while its drop-down view is visible.
    state.expanded = Box()->view()->isVisible();
    state.editable = Box()->isEditable();
    return state;
}

QStringList CComboBoxAccessible::actionNames() const
{
    // The menu action is listed first, ahead of the widget's own actions.
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void CComboBoxAccessible::doAction(const QString& actionName)
{
    // Both show-menu and press toggle the popup; every other action name goes to the base class.
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (Box()->view()->isVisible())
        Box()->hidePopup();
    else
        Box()->showPopup();
}

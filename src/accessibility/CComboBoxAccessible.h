#pragma once

#include <QAccessibleWidget>

class QComboBox;

// Qt's gap: Qt names a combo box by the text it shows, not by its label.
//
// What assistive technology finds of a combo box: named as its label or
// its accessible name says, whatever it shows, with what it shows (or
// what was typed into it) as its value. Qt's own interface on this
// platform gives the shown text as the name as well, so a box called
// "Category" would be called by whatever was typed into it. Its children
// are the drop-down list and, where the box takes typing, its text box,
// which holds the focus for it.
class CComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit CComboBoxAccessible(QComboBox* box);

    // Makes assistive technology ask this interface about every combo box.
    // Installing it again changes nothing.
    static void Install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* Box() const;
};

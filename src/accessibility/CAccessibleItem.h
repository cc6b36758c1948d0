#pragma once

#include <QAccessibleInterface>

// Qt's gap: Qt has no base for an accessible part of a widget that is no QObject.
//
// A part of a widget that assistive technology meets as an object of its
// own, with no QObject and no children: a heading, a cell.
class CAccessibleItem : public QAccessibleInterface
{
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Its texts are the widget's to change.
    void setText(QAccessible::Text, const QString&) override {}
};

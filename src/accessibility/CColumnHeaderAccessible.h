#pragma once

#include <QAccessibleWidget>
#include <QCoreApplication>

#include <vector>

class CColumnHeader;

// Qt's gap: Qt's list headings can be neither pressed nor known as the sorted one.
//
// What assistive technology finds of the list's headings: the row of them,
// with one child per heading that is named by its text and offers a press
// action, which sorts as a click on the heading does; the heading the rows
// are sorted by is described as sorted. The headings are the children of
// the list's table too, and that table is their parent.
class CColumnHeaderAccessible : public QAccessibleWidget
{
    Q_DECLARE_TR_FUNCTIONS(CColumnHeaderAccessible)

public:
    explicit CColumnHeaderAccessible(CColumnHeader* header);
    ~CColumnHeaderAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    class Heading;

    CColumnHeader* Header() const;

    // The headings' interfaces are made when first asked for and kept by
    // Qt's accessibility cache under these ids until this one goes.
    mutable std::vector<QAccessible::Id> m_headingIds;
};

#pragma once

#include <QAccessibleWidget>
#include <QPointer>

class CNoteListView;
class QLineEdit;

// Qt's gap: a cell's editor sits under the scrolled area and takes text past its input rule.
//
// What assistive technology finds of the box in which a title is edited in
// place: an editable text named "Title" that is a child of the list (the
// box itself lies on the list's scrolled area, which is nothing a reader
// should meet). Its text is read and changed as in any one-line box, and
// a change made this way passes the box's input rule as typing does.
class CTitleEditorAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface
{
public:
    CTitleEditorAccessible(QLineEdit* editor, CNoteListView* list);

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* Editor() const;

    QPointer<CNoteListView> m_list;
};

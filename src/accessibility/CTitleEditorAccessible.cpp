/*
 * Presents the title editor to assistive technology as editable text whose parent is the note
 * list. Reads go straight to the QLineEdit. Every edit, whether it comes through setText,
 * insertText or deleteText, ends in replaceText. replaceText selects the range or places the
 * cursor, then inserts or deletes through the box itself. There is one selection at most, and only
 * index 0 reaches it.
 */
#include "accessibility/CTitleEditorAccessible.h"

#include "view/CNoteListView.h"

#include <QFontMetrics>
#include <QLineEdit>

CTitleEditorAccessible::CTitleEditorAccessible(QLineEdit* editor, CNoteListView* list)
    : QAccessibleWidget(editor, QAccessible::EditableText)
    , m_list(list)
{
}

QLineEdit* CTitleEditorAccessible::Editor() const
{
    return static_cast<QLineEdit*>(widget());
}

QAccessibleInterface* CTitleEditorAccessible::parent() const
{
    // If the list has gone, the widget's own parent is used instead.
    return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : QAccessibleWidget::parent();
}

QString CTitleEditorAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? Editor()->text() : QAccessibleWidget::text(t);
}

void CTitleEditorAccessible::setText(QAccessible::Text t, const QString& text)
{
    // Replaces the whole text; an empty text selects everything and deletes it.
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
}

QAccessible::State CTitleEditorAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Editor()->isReadOnly();
    state.readOnly = Editor()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* CTitleEditorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void CTitleEditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // The offsets are zeroed first, so a request for an index other than 0, or for a box with no
    // selection, gives 0 and 0.
    if (selectionIndex != 0 || !Editor()->hasSelectedText())
        return;
    *startOffset = Editor()->selectionStart();
    *endOffset = Editor()->selectionEnd();
}

int CTitleEditorAccessible::selectionCount() const
{
    return Editor()->hasSelectedText() ? 1 : 0;
}

void CTitleEditorAccessible::addSelection(int startOffset, int endOffset)
{
    // A one-line box holds one selection at most.
    setSelection(0, startOffset, endOffset);
}

void CTitleEditorAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Editor()->deselect();
}

void CTitleEditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        Editor()->setSelection(startOffset, endOffset - startOffset);
}

int CTitleEditorAccessible::cursorPosition() const
{
    return Editor()->cursorPosition();
}

void CTitleEditorAccessible::setCursorPosition(int position)
{
    Editor()->setCursorPosition(position);
}

QString CTitleEditorAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset < 0 || endOffset < startOffset)
        return QString();
    // mid stops at the end of the text, so offsets 2 to 10 of "Notes" give "tes".
    return Editor()->text().mid(startOffset, endOffset - startOffset);
}

int CTitleEditorAccessible::characterCount() const
{
    return int(Editor()->text().size());
}

QRect CTitleEditorAccessible::characterRect(int offset) const
{
    const QString shown = Editor()->displayText();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    // Measured from the cursor, the one place on the line the box tells.
    const QRect cursor = Editor()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(Editor()->font());
    const int here = Editor()->cursorPosition();
    // With the cursor at 3, offset 5 lies right of the cursor by the width of characters 3 and 4.
    // Offset 1 lies left of it by the width of characters 1 and 2.
    const int left = offset >= here ? cursor.x() + metrics.horizontalAdvance(shown.mid(here, offset - here))
                                    : cursor.x() - metrics.horizontalAdvance(shown.mid(offset, here - offset));
    const QRect local(left, cursor.y(), metrics.horizontalAdvance(shown.mid(offset, 1)), cursor.height());
    return QRect(Editor()->mapToGlobal(local.topLeft()), local.size());
}

int CTitleEditorAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = Editor()->mapFromGlobal(point);
    // A point outside the box gives -1.
    return Editor()->rect().contains(local) ? Editor()->cursorPositionAt(local) : -1;
}

void CTitleEditorAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The box scrolls its text to keep the cursor in sight.
    Editor()->setCursorPosition(endIndex);
    // Moving to the start last leaves the start of the range in sight.
    Editor()->setCursorPosition(startIndex);
}

QString CTitleEditorAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    // The box has no attributes, so one run spans the whole text.
    return QString();
}

void CTitleEditorAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void CTitleEditorAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void CTitleEditorAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    // Through the box's own editing, so the input rule and undo see it as
    // they see typing.
    QLineEdit* editor = Editor();
    // For example, replaceText(2, 5, "") on "Notes" selects "tes" and deletes it, leaving "No". An
    // empty range only places the cursor, so empty text then changes nothing.
    if (endOffset > startOffset)
        editor->setSelection(startOffset, endOffset - startOffset);
    else
        editor->setCursorPosition(startOffset);
    if (!text.isEmpty())
        editor->insert(text);
    else if (editor->hasSelectedText())
        editor->del();
}

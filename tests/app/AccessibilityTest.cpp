#include "support/DialogInput.h"
#include "support/KestrinAppFixture.h"

#include "support/QStringPrinter.h"

#include "ui/CCommandBar.h"
#include "store/CNoteInfo.h"
#include "view/CNoteListView.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSet>
#include <QTest>

namespace {

// What a screen reader finds when it walks a window.
struct Walk
{
    // The names of every control reached, and where a control has none.
    QStringList names;
    QStringList unnamed;
};

// Controls are what a user can reach with the keyboard, and the buttons,
// boxes, lists and menu items that a mouse reaches.
bool IsControl(QAccessibleInterface& item)
{
    static const QSet<QAccessible::Role> roles{
        QAccessible::Button,     QAccessible::CheckBox,   QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::SpinBox,  QAccessible::List,        QAccessible::Table,
        QAccessible::Tree,       QAccessible::MenuItem,   QAccessible::ButtonMenu,  QAccessible::ButtonDropDown,
        QAccessible::PageTab,    QAccessible::Slider,
    };
    return item.state().focusable || roles.contains(item.role());
}

void WalkFrom(QAccessibleInterface* item, const QString& path, Walk& walk)
{
    if (!item || item->state().invisible)
        return;
    const QString name = item->text(QAccessible::Name);
    const QString here = path + u'/' + QString::fromLatin1(item->object() ? item->object()->metaObject()->className() : "?");
    if (IsControl(*item)) {
        if (name.trimmed().isEmpty())
            walk.unnamed << here;
        else
            walk.names << name;
    }
    // A list's rows are its content, each called by its text.
    if (item->role() == QAccessible::List || item->role() == QAccessible::Table || item->role() == QAccessible::Tree)
        return;
    for (int child = 0; child < item->childCount(); ++child)
        WalkFrom(item->child(child), here, walk);
}

Walk WalkWindow(QWidget* window)
{
    Walk walk;
    WalkFrom(QAccessible::queryAccessibleInterface(window), QString(), walk);
    return walk;
}

// The text of the label that names the control, or nothing.
QString LabelOf(const QWidget* control)
{
    for (const QLabel* label : control->window()->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label->text();
    }
    return QString();
}

class Accessibility : public KestrinAppFixture
{
};

TEST_F(Accessibility, EveryControlOfTheMainWindowHasAName)
{
    ASSERT_TRUE(Start());
    const Walk walk = WalkWindow(&Window());
    EXPECT_TRUE(walk.unnamed.isEmpty()) << qPrintable(walk.unnamed.join(u'\n'));
    const QStringList expected{QStringLiteral("Notes"),     QStringLiteral("New Note"),  QStringLiteral("Open Note"),
                               QStringLiteral("Save"),      QStringLiteral("Delete"),    QStringLiteral("Find"),
                               QStringLiteral("Find Next"), QStringLiteral("About"),     QStringLiteral("Close"),
                               QStringLiteral("File"),      QStringLiteral("Edit"),      QStringLiteral("Help")};
    for (const QString& name : expected)
        EXPECT_TRUE(walk.names.contains(name)) << qPrintable(name) << " is not among " << qPrintable(walk.names.join(u", "));
}

// A reader hears each button once by its name, then what it does; the
// gaps between the groups are not there to hear.
TEST_F(Accessibility, TheCommandBarHoldsTheMenuAndButtonsThatSayWhatTheyDo)
{
    struct Child
    {
        QAccessible::Role role;
        QString name;
        QString description;
    };
    // In their order on screen, the close button at the right end.
    const Child expected[] = {
        {QAccessible::Button, QStringLiteral("New Note"), QStringLiteral("Create a new note")},
        {QAccessible::Button, QStringLiteral("Open Note"), QStringLiteral("Open an existing note")},
        {QAccessible::Button, QStringLiteral("Save"), QStringLiteral("Save the active document")},
        {QAccessible::Button, QStringLiteral("Delete"), QStringLiteral("Delete the selection")},
        {QAccessible::Button, QStringLiteral("Find"), QStringLiteral("Find the specified text")},
        {QAccessible::Button, QStringLiteral("Find Next"), QStringLiteral("Find the next occurrence of the specified text")},
        {QAccessible::Button, QStringLiteral("About"),
         QStringLiteral("Display program information, version number and copyright")},
        {QAccessible::Button, QStringLiteral("Close"), QStringLiteral("Quit the application; prompts to save documents")},
    };
    ASSERT_TRUE(Start());
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&Window().commandBar());
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->childCount(), 1 + int(std::size(expected)));
    EXPECT_EQ(bar->child(0)->role(), QAccessible::MenuBar);
    for (int index = 0; index < int(std::size(expected)); ++index) {
        SCOPED_TRACE(index);
        QAccessibleInterface* child = bar->child(1 + index);
        EXPECT_EQ(child->role(), expected[index].role);
        EXPECT_EQ(child->text(QAccessible::Name), expected[index].name);
        EXPECT_EQ(child->text(QAccessible::Description), expected[index].description);
    }
}

// Every child of the list names the list as its parent, at the place the
// list gives it, and no other child sits there.
void ExpectChildrenKnowTheirPlace(QAccessibleInterface& list)
{
    for (int index = 0; index < list.childCount(); ++index) {
        SCOPED_TRACE(index);
        QAccessibleInterface* child = list.child(index);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->parent(), &list);
        EXPECT_EQ(list.indexOfChild(child), index);
    }
    EXPECT_EQ(list.child(list.childCount()), nullptr);
}

// A reader finds the list as a table: the headings, then each note's
// cells, each called by its text (a locked note's title with the
// padlock's meaning), each cell under its column's heading.
TEST_F(Accessibility, TheListIsATableOfHeadingsAndCells)
{
    WriteNotes({{QStringLiteral("03/10/1998 03:00:00 AM"), QStringLiteral("open"), QStringLiteral("Home"), QString()},
                {QStringLiteral("01/05/1999 09:00:00 AM"), QStringLiteral("secret"), QStringLiteral("Work"),
                 QStringLiteral("x"), NOTE_LOCKED}});
    ASSERT_TRUE(Start());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&List());
    ASSERT_TRUE(list && list->tableInterface());
    EXPECT_EQ(list->role(), QAccessible::Table);
    QAccessibleTableInterface& table = *list->tableInterface();
    ASSERT_EQ(table.rowCount(), 2);
    ASSERT_EQ(table.columnCount(), 3);

    const QString headings[] = {QStringLiteral("Title"), QStringLiteral("Category"), QStringLiteral("Time")};
    const QString cells[2][3] = {
        {QStringLiteral("open"), QStringLiteral("Home"), QStringLiteral("03/10/1998 03:00:00 AM")},
        {QStringLiteral("secret, Locked"), QStringLiteral("Work"), QStringLiteral("01/05/1999 09:00:00 AM")},
    };
    ASSERT_EQ(list->childCount(), 9);
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(list->child(column)->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(list->child(column)->text(QAccessible::Name), headings[column]);
        EXPECT_EQ(table.columnDescription(column), headings[column]);
        for (int row = 0; row < 2; ++row) {
            QAccessibleInterface* cell = table.cellAt(row, column);
            ASSERT_TRUE(cell && cell->tableCellInterface());
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name), cells[row][column]);
            EXPECT_EQ(list->child(3 + 3 * row + column), cell);
            const QList<QAccessibleInterface*> over = cell->tableCellInterface()->columnHeaderCells();
            ASSERT_EQ(over.size(), 1);
            EXPECT_EQ(over.front()->text(QAccessible::Name), headings[column]);
        }
    }
    ExpectChildrenKnowTheirPlace(*list);
    EXPECT_EQ(table.cellAt(2, 0), nullptr);

    // Selecting through the table selects the note's row in the window.
    ASSERT_TRUE(table.selectRow(1));
    EXPECT_EQ(List().SelectedRow(), 1);
    EXPECT_EQ(table.selectedRows(), QList<int>{1});
    EXPECT_TRUE(table.cellAt(1, 2)->state().selected);
    EXPECT_FALSE(table.cellAt(0, 2)->state().selected);
}

// The title's editor is called by what it edits and is the list's last
// child while it is open; its text is read and changed as a box's is, and
// what assistive technology puts in keeps to the title's length.
TEST_F(Accessibility, TheInPlaceEditorIsTheListsChildNamedTitle)
{
    WriteNotes({{QString(), QStringLiteral("open"), QString(), QString()}});
    ASSERT_TRUE(Start());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&List());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->childCount(), 6);

    EditTitle(0, QStringLiteral("x"), std::nullopt);
    QLineEdit* editor = TitleEditor();
    ASSERT_TRUE(editor);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(editor);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Title"));
    EXPECT_EQ(box->parent(), list);
    ASSERT_EQ(list->childCount(), 7);
    EXPECT_EQ(list->child(6), box);
    EXPECT_EQ(list->focusChild(), box);
    ExpectChildrenKnowTheirPlace(*list);

    ASSERT_TRUE(box->textInterface() && box->editableTextInterface());
    EXPECT_EQ(box->textInterface()->text(0, box->textInterface()->characterCount()), QStringLiteral("x"));
    box->editableTextInterface()->insertText(0, QStringLiteral("ab"));
    EXPECT_EQ(editor->text(), QStringLiteral("abx"));
    box->editableTextInterface()->deleteText(1, 2);
    EXPECT_EQ(editor->text(), QStringLiteral("ax"));
    box->editableTextInterface()->replaceText(0, 2, QString(70, u'y'));
    EXPECT_EQ(editor->text(), QString(64, u'y'));

    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(TitleEditor(), nullptr);
    EXPECT_EQ(list->childCount(), 6);
    ExpectChildrenKnowTheirPlace(*list);
}

// Each dialog, opened by its command: every control has a name, a box takes
// its name from the label beside it and that label keeps its text, and a
// box without a label has a name of its own.
TEST_F(Accessibility, EveryControlOfEveryDialogHasAName)
{
    struct Case
    {
        const char* name;
        Command command;
        // Open Note asks for the password of the locked note first.
        bool selectsTheLockedNote;
        // Control and the name it must have.
        std::vector<std::pair<const char*, QString>> named;
    };
    const Case cases[] = {
        {"About", &Actions::about, false, {}},
        {"Note", &Actions::newNote, false,
         {{"title", QStringLiteral("Title")},
          {"text", QStringLiteral("Text")},
          {"category", QStringLiteral("Category")}}},
        {"Find", &Actions::find, false,
         {{"findText", QStringLiteral("Search for:")},
          {"matchCase", QStringLiteral("Match case")},
          {"titlesOnly", QStringLiteral("Search titles only")}}},
        {"Category List", &Actions::editCategories, false,
         {{"categoryName", QStringLiteral("Category name")},
          {"categoryList", QStringLiteral("Categories")},
          {"addButton", QStringLiteral("Add")},
          {"deleteButton", QStringLiteral("Delete")}}},
        {"Change Password", &Actions::changePassword, false,
         {{"oldPassword", QStringLiteral("Old Password")},
          {"newPassword", QStringLiteral("New Password")},
          {"confirmPassword", QStringLiteral("Re-enter New")}}},
        {"Unlock Note", &Actions::openNote, true, {{"password", QStringLiteral("Enter password to unlock note")}}},
    };
    WriteNotes({{QString(), QStringLiteral("secret"), QString(), QStringLiteral("x"), NOTE_LOCKED}});
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.selectsTheLockedNote)
            SelectRow(0);
        bool walked = false;
        Modal().Push([&](QDialog& dialog) {
            walked = true;
            const Walk walk = WalkWindow(&dialog);
            EXPECT_TRUE(walk.unnamed.isEmpty()) << qPrintable(walk.unnamed.join(u'\n'));
            EXPECT_TRUE(walk.names.contains(QStringLiteral("OK"))) << "the caption's OK button";
            for (const auto& [id, name] : c.named) {
                QWidget* control = dialog.findChild<QWidget*>(QString::fromLatin1(id));
                ASSERT_TRUE(control) << id;
                QAccessibleInterface* item = QAccessible::queryAccessibleInterface(control);
                ASSERT_TRUE(item) << id;
                EXPECT_EQ(item->text(QAccessible::Name), name);
                EXPECT_TRUE(walk.names.contains(name)) << qPrintable(name);
                const QString label = LabelOf(control);
                if (!label.isEmpty()) {
                    EXPECT_EQ(label, name);
                }
            }
            DialogInput::PressClose(dialog);
        });
        ChooseMenuItem(c.command);
        EXPECT_TRUE(walked);
    }
}

} // namespace

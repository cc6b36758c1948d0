/*
 * A test fixture that collects the texts a user sees in the running main window, so that tests can
 * compare them with the English tables defined here. MenuTexts reads the menu bar. OpenEveryDialog
 * opens each dialog through its menu command and, before each command runs, queues a modal handler
 * that gathers the dialog's texts and closes it again. FirstMessages queues handlers that give
 * input no note matches, and returns the fixture's m_messages once both commands have run.
 * StartOnALockedNote has to run first, because the Lock/Unlock command only asks for a password
 * when the selected note is locked.
 */
#include "support/WindowTexts.h"

#include "support/DialogInput.h"

#include "app/CMainFrame.h"
#include "ui/CCommandBar.h"
#include "store/CNoteInfo.h"
#include "view/CNoteListView.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {

// Whether the label shows all of its text in the room the layout gave it:
// on one line as wide as it asks for, or wrapped within its height.
bool Fits(const QLabel& label)
{
    // With word wrap on, heightForWidth at the label's current width gives the height the wrapped
    // text needs. The text fits when that height is no more than the label has. Width cannot
    // overflow, because the text wraps.
    if (label.wordWrap())
        return label.heightForWidth(label.width()) <= label.height();
    const QSize wanted = label.sizeHint();
    return wanted.width() <= label.width() && wanted.height() <= label.height();
}

// A button fits only when both sides of its size hint are within its current size. For example, an
// 80x24 hint in a button 75 wide counts as cut off.
bool Fits(const QAbstractButton& button)
{
    const QSize wanted = button.sizeHint();
    return wanted.width() <= button.width() && wanted.height() <= button.height();
}

// Appends the window title first. It then walks the visible descendants in findChildren order and
// adds each label's or button's non-empty text, followed by the widget's accessible name. Widgets
// that are neither labels nor buttons add only their accessible name. A text that does not fit is
// also added to cutOff.
void Gather(QDialog& dialog, WindowTexts::DialogTexts* into)
{
    into->texts << dialog.windowTitle();
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        // isVisibleTo is relative to the dialog, so a widget hidden inside it is skipped whether
        // or not the dialog itself is on screen yet.
        if (!widget->isVisibleTo(&dialog))
            continue;
        QString text;
        bool fits = true;
        if (const auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            fits = Fits(*label);
        } else if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
            fits = Fits(*button);
        }
        // Icon-only buttons and empty labels add nothing, and they are never checked for being cut
        // off.
        if (!text.isEmpty()) {
            into->texts << text;
            if (!fits)
                into->cutOff << text;
        }
        if (!widget->accessibleName().isEmpty())
            into->texts << widget->accessibleName();
    }
}

} // namespace

// Listed in the order MenuTexts returns: each menu's title followed by its items. The & mnemonics
// are kept because QAction::text returns them.
const QStringList WindowTexts::ENGLISH_MENUS{
    QStringLiteral("&File"),
    QStringLiteral("&New Note..."),
    QStringLiteral("&Open Note..."),
    QStringLiteral("&Save"),
    QStringLiteral("E&xit"),
    QStringLiteral("&Edit"),
    QStringLiteral("&Delete"),
    QStringLiteral("&Find..."),
    QStringLiteral("Find &Next"),
    QStringLiteral("&Edit Category List..."),
    QStringLiteral("Change &Password..."),
    QStringLiteral("&Lock/Unlock Note..."),
    QStringLiteral("&Help"),
    QStringLiteral("&About Kestrin..."),
};

// A dialog's caption shows its title again, beside the OK button.
const std::vector<QStringList> WindowTexts::ENGLISH_DIALOGS{
    {QStringLiteral("Note"), QStringLiteral("Title"), QStringLiteral("Title"), QStringLiteral("Category"),
     QStringLiteral("Category"), QStringLiteral("Category"), QStringLiteral("Text"), QStringLiteral("Note"),
     QStringLiteral("OK")},
    {QStringLiteral("Find"), QStringLiteral("Search for:"), QStringLiteral("Search for:"), QStringLiteral("Match case"),
     QStringLiteral("Search titles only"), QStringLiteral("Find"), QStringLiteral("OK")},
    {QStringLiteral("Edit Category List"), QStringLiteral("Category name"), QStringLiteral("Add"),
     QStringLiteral("Categories"), QStringLiteral("Delete"), QStringLiteral("Edit Category List"), QStringLiteral("OK")},
    {QStringLiteral("Change Password"), QStringLiteral("Old Password"), QStringLiteral("Old Password"),
     QStringLiteral("New Password"), QStringLiteral("New Password"), QStringLiteral("Re-enter New"),
     QStringLiteral("Re-enter New"), QStringLiteral("Change Password"), QStringLiteral("OK")},
    {QStringLiteral("Unlock Note"), QStringLiteral("Enter password to unlock note"),
     QStringLiteral("Enter password to unlock note"), QStringLiteral("Unlock Note"), QStringLiteral("OK")},
    {QStringLiteral("About Kestrin"), QStringLiteral("Kestrin Version 1.2"),
     QStringLiteral("A note keeper for the Linux desktop"), QStringLiteral("Release 1.2.0.4 \u00b7 \u00a9 2026 Wrenfield"),
     QStringLiteral("About Kestrin"), QStringLiteral("OK")},
};

// Compared with HeadingTexts, which reads the headings left to right as drawn.
const QStringList WindowTexts::ENGLISH_HEADINGS{QStringLiteral("Title"), QStringLiteral("Category"),
                                                QStringLiteral("Time")};

// Pairs of message text and caption, in the order FirstMessages triggers them: the lock password
// first, then Find.
const std::vector<std::pair<QString, QString>> WindowTexts::ENGLISH_MESSAGES{
    {QStringLiteral("Authorization failed!"), QStringLiteral("Error")},
    {QStringLiteral("No matching items found!"), QStringLiteral("Find")},
};

void WindowTexts::StartOnALockedNote()
{
    // Writes a single locked note before Start, so that row 0 exists to select.
    WriteNotes({{QString(), QStringLiteral("diary"), QString(), QStringLiteral("dear diary"), NOTE_LOCKED}});
    // ASSERT_TRUE returns from this void function if Start fails, so SelectRow is never reached on
    // a window that did not start.
    ASSERT_TRUE(Start());
    SelectRow(0);
}

QStringList WindowTexts::MenuTexts() const
{
    QStringList texts;
    // Each top-level action is dereferenced through menu(), so every entry of the menu bar must
    // carry a menu.
    for (QAction* menu : Window().commandBar().GetMenuBar()->actions()) {
        texts << menu->text();
        for (QAction* item : menu->menu()->actions()) {
            if (!item->isSeparator())
                texts << item->text();
        }
    }
    return texts;
}

std::vector<WindowTexts::DialogTexts> WindowTexts::OpenEveryDialog()
{
    // The order matches the rows of ENGLISH_DIALOGS.
    const Command commands[] = {&Actions::newNote, &Actions::find, &Actions::editCategories,
                                &Actions::changePassword, &Actions::lockNote, &Actions::about};
    std::vector<DialogTexts> dialogs;
    for (const Command command : commands) {
        // The handler captures this element by reference, so it has to run during this iteration's
        // ChooseMenuItem. The next emplace_back may move the vector's elements.
        DialogTexts& dialog = dialogs.emplace_back();
        dialog.command = Action(command)->text();
        // The handler is queued before the command runs, because the modal dialog blocks. Pressing
        // Close lets ChooseMenuItem return.
        Modal().Push([&dialog](QDialog& window) {
            Gather(window, &dialog);
            DialogInput::PressClose(window);
        });
        // Lock/Unlock asks for the password of the selected note.
        SelectRow(0);
        ChooseMenuItem(command);
    }
    return dialogs;
}

std::vector<std::pair<QString, QString>> WindowTexts::FirstMessages()
{
    // The wrong password for the locked note from StartOnALockedNote should bring up the
    // authorization error.
    Modal().Push([](QDialog& dialog) {
        DialogInput::Type(dialog, "password", QStringLiteral("wrong"));
        DialogInput::PressOk(dialog);
    });
    ChooseMenuItem(&Actions::lockNote);
    // A search text that matches no note should bring up the no-match message.
    Modal().Push([](QDialog& dialog) {
        DialogInput::Type(dialog, "findText", QStringLiteral("nowhere"));
        DialogInput::PressOk(dialog);
    });
    ChooseMenuItem(&Actions::find);
    return m_messages;
}

QStringList WindowTexts::HeadingTexts() const
{
    const QHeaderView& header = *List().header();
    QStringList texts;
    // The loop runs over visual positions and maps each one to its model column with logicalIndex,
    // so moved columns are reported in drawn order. header.count() also counts hidden sections, so
    // those are listed too.
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        texts << header.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return texts;
}

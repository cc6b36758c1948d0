/*
 * Drives the main window through a fixture that starts the program on a data file. The tests check
 * the command bar's layout, the shared actions behind menu items, keys and buttons, and in-place
 * title edits meeting command keys. They also cover saving and exiting, the question asked when
 * another program changed the file, and popup menus. Dialogs are answered by scripts pushed onto
 * Modal() before the step that opens them; each script gets the dialog and must close it. Messages
 * the program shows collect in m_messages, which the tests read and clear. Looping tests call Stop
 * after each case so the next one starts from the same one-note file.
 */
#include "support/DataFileFixture.h"
#include "support/DialogInput.h"
#include "support/KestrinAppFixture.h"

#include "ui/CCommandBar.h"
#include "ui/CSvgIconEngine.h"
#include "view/CNoteListView.h"
#include "view/CKestrinView.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "view/ViewColumns.h"

#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <QToolButton>

namespace {

class MainFrame : public KestrinAppFixture
{
protected:
    CCommandBar& bar() const { return Window().commandBar(); }
    // Looks up the bar's tool button by the command's QAction, so the button and the menu item
    // share one action.
    QToolButton* Button(Command command) const { return bar().FindButton(Action(command)); }

    // A change a user can make without any dialog: a new title in place.
    void Retitle(const QString& title)
    {
        // Always changes note 0, so the document must hold at least one note, as StartWithOneNote
        // gives. The tests then expect HasChanges to be true.
        Doc().RetitleNote(Doc().GetNoteAt(0), title);
    }

    void StartWithOneNote()
    {
        // One note with a date, the title "first" and two empty fields. An ASSERT in a void helper
        // returns only from the helper, so a failed start is reported but the calling test goes
        // on.
        WriteNotes({{QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("first"), QString(), QString()}});
        ASSERT_TRUE(Start());
    }

    QString SavedTitle() const
    {
        // A fresh document reads the file from disk, so the result shows what was written, not
        // what is in memory; it is empty when the file holds no notes.
        CKestrinDoc reread;
        EXPECT_TRUE(reread.OpenDocument(DefaultDataPath()));
        return reread.GetNoteCount() ? reread.GetNoteAt(0)->m_strTitle : QString();
    }

    // Makes every save fail: the data file's folder becomes a plain file.
    void BlockTheDataFolder() const
    {
        // With the folder replaced by a plain file of the same name, the data file's path can no
        // longer be created or written.
        const QString folder = QFileInfo(DefaultDataPath()).absolutePath();
        ASSERT_TRUE(QDir(folder).removeRecursively());
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
};

TEST_F(MainFrame, TheCommandBarHoldsMenuButtonsGapsAndCloseButtonInOrderAtEveryWidth)
{
    ASSERT_TRUE(Start());
    CCommandBar& bar = Window().commandBar();
    QMenuBar* menuBar = bar.GetMenuBar();
    QToolButton* close = bar.GetCloseButton();
    // The window's smallest size hint, a middle width and a wide one; the same order must hold at
    // each.
    for (int width : {Window().minimumSizeHint().width(), 640, 1600}) {
        SCOPED_TRACE(width);
        Window().resize(width, 400);
        // Lets the resize lay the bar out before positions are read.
        QCoreApplication::processEvents();
        // What a user sees from left to right: widgets, and the lines the
        // bar draws for its gaps.
        std::vector<std::pair<int, QString>> shown;
        // Only direct, visible children are collected, so a button hidden at some width changes
        // the joined list and fails the check.
        for (QWidget* child : bar.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible())
                continue;
            if (child == menuBar)
                shown.emplace_back(child->x(), QStringLiteral("menu"));
            else if (child == close)
                shown.emplace_back(child->x(), QStringLiteral("close"));
            else if (auto* button = qobject_cast<QToolButton*>(child))
                shown.emplace_back(child->x(), button->accessibleName());
        }
        // The gap lines are drawn, not widgets, so their rectangles are added to the same list by
        // their x.
        for (const QRect& line : bar.GapLines()) {
            EXPECT_GT(line.width(), 0);
            EXPECT_GT(line.height(), 0);
            shown.emplace_back(line.x(), QStringLiteral("|"));
        }
        // Pairs sort by x first, which gives left-to-right order.
        std::sort(shown.begin(), shown.end());
        QStringList layout;
        for (const auto& [x, what] : shown)
            layout << what;
        EXPECT_EQ(layout.join(QStringLiteral(", ")),
                  QStringLiteral("menu, |, New Note, Open Note, Save, |, Delete, |, Find, Find Next, |, About, |, close"));
        // The buttons follow the menu closely; the close button keeps the end.
        EXPECT_LT(Button(&Actions::newNote)->x() - (menuBar->x() + menuBar->width()), 20);
        // The close button's right edge lies within 4 pixels of the bar's end.
        EXPECT_GE(close->x() + close->width(), bar.width() - 4);
    }
    QStringList menus;
    for (QAction* top : menuBar->actions())
        menus << top->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Help")}));
    EXPECT_EQ(Button(&Actions::newNote)->toolTip(), QStringLiteral("New Note"));
}

TEST_F(MainFrame, OneActionServesMenuKeyAndButtonAndFollowsTheSelection)
{
    StartWithOneNote();
    QAction* open = Action(&Actions::openNote);
    // The button's default action is the same object as the menu's, so enabling or disabling it
    // reaches both.
    EXPECT_EQ(Button(&Actions::openNote)->defaultAction(), open);
    EXPECT_EQ(open->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_O)});
    // The menu shows the key the action has, not one typed into its text.
    EXPECT_EQ(open->text(), QStringLiteral("&Open Note..."));
    // Nothing selected: Open Note and Lock/Unlock Note are off everywhere,
    // and their keys do nothing.
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(Button(&Actions::openNote)->isEnabled());
    EXPECT_FALSE(Action(&Actions::lockNote)->isEnabled());
    // With no row selected, Ctrl+L must leave note 0 unlocked; after SelectRow(0) the same key
    // locks it.
    PressKey(Qt::CTRL | Qt::Key_L);
    EXPECT_FALSE(Doc().GetNoteAt(0)->IsLocked());
    // Delete stays enabled without a selection, unlike Open and Lock.
    EXPECT_TRUE(Action(&Actions::deleteNote)->isEnabled());
    SelectRow(0);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_TRUE(Button(&Actions::openNote)->isEnabled());
    PressKey(Qt::CTRL | Qt::Key_L);
    EXPECT_TRUE(Doc().GetNoteAt(0)->IsLocked());
}

TEST_F(MainFrame, EveryCommandHasItsTextKeyPromptAndShortName)
{
    ASSERT_TRUE(Start());
    struct Case
    {
        Command command;
        const char* text;
        const char* key;
        const char* prompt;
        const char* shortName;
    };
    // Per command: menu text with its & mnemonic, key in PortableText form (empty for none),
    // status tip and tool tip.
    const Case cases[] = {
        {&Actions::newNote, "&New Note...", "Ctrl+N", "Create a new note", "New Note"},
        {&Actions::openNote, "&Open Note...", "Ctrl+O", "Open an existing note", "Open Note"},
        {&Actions::save, "&Save", "Ctrl+S", "Save the active document", "Save"},
        {&Actions::exit, "E&xit", "", "Quit the application; prompts to save documents", "Exit"},
        {&Actions::deleteNote, "&Delete", "Ctrl+D", "Delete the selection", "Delete"},
        {&Actions::find, "&Find...", "Ctrl+F", "Find the specified text", "Find"},
        {&Actions::findNext, "Find &Next", "Ctrl+4", "Find the next occurrence of the specified text", "Find Next"},
        {&Actions::editCategories, "&Edit Category List...", "Ctrl+E", "Add/Remove categories from category list",
         "Edit Category List"},
        {&Actions::changePassword, "Change &Password...", "Ctrl+P", "Change the user password", "Change Password"},
        {&Actions::lockNote, "&Lock/Unlock Note...", "Ctrl+L", "Lock or unlock a note with a password",
         "Lock/Unlock Note"},
        {&Actions::about, "&About Kestrin...", "", "Display program information, version number and copyright",
         "About"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QAction* action = Action(c.command);
        EXPECT_EQ(action->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(c.key));
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(c.prompt));
        EXPECT_EQ(action->toolTip(), QString::fromLatin1(c.shortName));
        EXPECT_TRUE(Window().actions().contains(action)) << "the key works only in the menu";
    }
    // The commands' keys and those kept from the list, none bound twice.
    QStringList keys;
    for (const QAction* action : Window().actions()) {
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString(QKeySequence::PortableText);
    }
    // Nine of the listed commands have a main key, so at least nine of the 19 are theirs; keeping
    // the size equal after removeDuplicates shows there are no repeats.
    EXPECT_EQ(keys.size(), 19);
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), 19);
    QStringList menus;
    for (QAction* top : Window().commandBar().GetMenuBar()->actions()) {
        QStringList items;
        for (QAction* item : top->menu()->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        menus << top->text() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    EXPECT_EQ(menus, (QStringList{
                         QStringLiteral("&File: &New Note..., &Open Note..., &Save, -, E&xit"),
                         QStringLiteral("&Edit: &Delete, -, &Find..., Find &Next, -, &Edit Category List..., -, "
                                        "Change &Password..., &Lock/Unlock Note..."),
                         QStringLiteral("&Help: &About Kestrin..."),
                     }));
}

TEST_F(MainFrame, AnUnansweredKeyReachesTheTitleEditor)
{
    StartWithOneNote();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    // With std::nullopt the editor is expected to stay open. Ctrl+V has no command, so it pastes
    // the clipboard after the "x" already typed.
    EditTitle(0, QStringLiteral("x"), std::nullopt);
    QLineEdit* editor = TitleEditor();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("xpasted"));
}

TEST_F(MainFrame, EveryCommandKeyEndsAnInPlaceEditAsEnterWouldAndRuns)
{
    const QString typed = QStringLiteral("typed");
    struct Case
    {
        QKeyCombination key;
        // The caption of the dialog the command opens, and what its title
        // box shows; or what the command did when it opens none.
        const char* dialog;
        const char* dialogTitle;
        std::function<void()> checkDone;
    };
    // Each case names the dialog caption the command opens, and for Note what its title box shows.
    // Open shows "typed", so the edit was committed before the command ran; New shows an empty
    // box. The cases without a dialog check the command's effect instead. For Ctrl+4 that effect
    // is a single message.
    const Case cases[] = {
        {Qt::CTRL | Qt::Key_N, "Note", "", {}},
        {Qt::CTRL | Qt::Key_O, "Note", "typed", {}},
        {Qt::CTRL | Qt::Key_S, nullptr, nullptr, [&] { EXPECT_EQ(SavedTitle(), typed); }},
        {Qt::CTRL | Qt::Key_D, nullptr, nullptr, [&] { EXPECT_EQ(Doc().GetNoteCount(), 0); }},
        {Qt::CTRL | Qt::Key_F, "Find", nullptr, {}},
        {Qt::CTRL | Qt::Key_4, nullptr, nullptr,
         [&] {
             ASSERT_EQ(m_messages.size(), 1u);
             EXPECT_EQ(m_messages[0].first, QStringLiteral("No matching items found!"));
         }},
        {Qt::CTRL | Qt::Key_E, "Edit Category List", nullptr, {}},
        {Qt::CTRL | Qt::Key_P, "Change Password", nullptr, {}},
        {Qt::CTRL | Qt::Key_L, nullptr, nullptr, [&] { EXPECT_TRUE(Doc().GetNoteAt(0)->IsLocked()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        StartWithOneNote();
        EditTitle(0, typed, std::nullopt);
        QString caption;
        QString dialogTitle;
        if (c.dialog) {
            // Pushed before the key, so the script is ready when the dialog opens. It records the
            // caption and the "title" box text, then closes the dialog.
            Modal().Push([&](QDialog& dialog) {
                caption = dialog.windowTitle();
                if (auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("title")))
                    dialogTitle = title->text();
                DialogInput::PressClose(dialog);
            });
        }
        PressKey(c.key);
        EXPECT_EQ(TitleEditor(), nullptr) << "the edit is still open";
        if (c.dialog) {
            EXPECT_EQ(caption, QString::fromLatin1(c.dialog)) << "the command did not run";
            if (c.dialogTitle) {
                EXPECT_EQ(dialogTitle, QString::fromLatin1(c.dialogTitle));
            }
        } else {
            c.checkDone();
        }
        // The edit ended as Enter would, keeping the typed title, unless Delete removed the note.
        if (Doc().GetNoteCount() > 0) {
            EXPECT_EQ(Doc().GetNoteAt(0)->m_strTitle, typed);
        }
        // A count of zero shows the pushed script was used by a dialog.
        EXPECT_EQ(Modal().PendingCount(), 0);
        m_messages.clear();
        // Stopping here lets the next case start from a fresh one-note file.
        Stop();
    }
}

TEST_F(MainFrame, ACommandKeyTheTitleEditorAlsoHasAUseForGoesToTheCommand)
{
    // With X11's key bindings the editor takes Ctrl+E to move to the end of
    // the line; the offscreen platform binds nothing to it. Edit Category
    // List gets Ctrl+A as well, which the editor takes to select all on
    // every platform.
    StartWithOneNote();
    const QList<QAction*> actions = Window().actions();
    // Finds Edit Category List by its Ctrl+E key and adds Ctrl+A to it. Pressing Ctrl+A with the
    // editor open must run the command instead of selecting the editor's text.
    const auto categories = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_E));
    });
    ASSERT_NE(categories, actions.end());
    (*categories)->setShortcuts((*categories)->shortcuts() << QKeySequence(Qt::CTRL | Qt::Key_A));
    EditTitle(0, QStringLiteral("typed"), std::nullopt);
    QString caption;
    Modal().Push([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        DialogInput::PressClose(dialog);
    });
    PressKey(Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(caption, QStringLiteral("Edit Category List"));
    EXPECT_EQ(TitleEditor(), nullptr);
    // The open edit was committed, not dropped, before the dialog opened.
    EXPECT_EQ(Doc().GetNoteAt(0)->m_strTitle, QStringLiteral("typed"));
}

TEST_F(MainFrame, SaveByMenuKeyAndButtonWritesTheFileAndClearsTheMark)
{
    StartWithOneNote();
    // Each round retitles the note with the way's name, so the saved title shows which way wrote
    // the file.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"menu", [&] { ChooseMenuItem(&Actions::save); }},
        {"key", [&] { PressKey(Qt::CTRL | Qt::Key_S); }},
        {"button", [&] { ClickButton(&Actions::save); }},
    };
    for (const auto& [name, save] : ways) {
        SCOPED_TRACE(name);
        Retitle(QString::fromLatin1(name));
        save();
        EXPECT_FALSE(Doc().HasChanges());
        EXPECT_EQ(SavedTitle(), QString::fromLatin1(name));
    }
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(MainFrame, SaveWritesEvenAnUnchangedDocument)
{
    ASSERT_TRUE(Start());
    // The data file starts empty, and nothing was changed before the save.
    ASSERT_EQ(ReadDataFile().size(), 0);
    PressKey(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(ReadDataFile(), DataFileExamples::NewDocument()) << "both lists are written on the first save";
}

TEST_F(MainFrame, AFailedSaveIsReportedAndKeepsTheChanges)
{
    StartWithOneNote();
    Retitle(QStringLiteral("kept"));
    BlockTheDataFolder();
    PressKey(Qt::CTRL | Qt::Key_S);
    ASSERT_EQ(m_messages.size(), 1u);
    // The single message names the data file's path, and the document still counts as changed.
    EXPECT_TRUE(m_messages[0].first.contains(DefaultDataPath())) << qPrintable(m_messages[0].first);
    EXPECT_TRUE(Doc().HasChanges());
}

TEST_F(MainFrame, ExitWithoutChangesWritesNothing)
{
    StartWithOneNote();
    // The file is removed first, so its absence afterwards shows exit wrote nothing.
    QFile::remove(DefaultDataPath());
    ChooseMenuItem(&Actions::exit);
    EXPECT_FALSE(Window().isVisible());
    EXPECT_FALSE(QFileInfo::exists(DefaultDataPath())) << "a clean document must not be saved";
    EXPECT_EQ(Doc().GetNoteCount(), 0) << "closing destroys the notes";
    EXPECT_EQ(List().model()->rowCount(), 0) << "and takes the rows that pointed at them";
}

TEST_F(MainFrame, ExitAndTheCloseButtonSaveChangesWithoutAQuestion)
{
    // Menu exit, the bar's button found by its object name "CloseButton", and QWidget::close; each
    // must save the retitled note with no dialog and no message.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"exit", [this] { ChooseMenuItem(&Actions::exit); }},
        {"close button", [this] {
             QTest::mouseClick(Window().findChild<QToolButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
         }},
        {"window close", [this] { Window().close(); }},
    };
    for (const auto& [name, exit] : ways) {
        SCOPED_TRACE(name);
        StartWithOneNote();
        Retitle(QString::fromLatin1(name));
        exit();
        EXPECT_FALSE(Window().isVisible());
        EXPECT_EQ(SavedTitle(), QString::fromLatin1(name));
        EXPECT_TRUE(m_messages.empty());
    }
}

TEST_F(MainFrame, AFailedSaveAtExitKeepsTheProgramOpenWithItsChanges)
{
    StartWithOneNote();
    Retitle(QStringLiteral("unsaved"));
    BlockTheDataFolder();
    ChooseMenuItem(&Actions::exit);
    // The failed save stops the close: the window stays, and the list still shows the unsaved
    // title.
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(Doc().HasChanges());
    EXPECT_EQ(Doc().GetNoteAt(0)->m_strTitle, QStringLiteral("unsaved"));
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE), QStringList{QStringLiteral("unsaved")});
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].first.contains(QStringLiteral("Could not save")));
}

TEST_F(MainFrame, AFileAnotherProgramChangedIsReplacedOnlyWhenTheUserSaysSo)
{
    // What the user does in the question's box.
    const auto click = [](const char* text) {
        return [text](QDialog& dialog) {
            auto& box = dynamic_cast<QMessageBox&>(dialog);
            const QList<QAbstractButton*> buttons = box.buttons();
            const auto button = std::find_if(buttons.begin(), buttons.end(), [text](const QAbstractButton* b) {
                return b->text() == QString::fromLatin1(text);
            });
            ASSERT_NE(button, buttons.end()) << "no button " << text;
            QTest::mouseClick(*button, Qt::LeftButton);
        };
    };
    const auto press = [](Qt::Key key) {
        // Sends the key to the focused widget, which must sit inside the box. The cases expect
        // Enter to act as Keep Both and Escape as Cancel.
        return [key](QDialog& box) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && (focus == &box || box.isAncestorOf(focus))) << "the box has no focus";
            QTest::keyClick(focus, key);
        };
    };
    struct Case
    {
        const char* name;
        CModalRuns::Script answer;
        bool closes;
        bool fileIsOurs;
        bool keptBoth;
    };
    // closes: the window is gone afterwards. fileIsOurs: the data file holds our title. keptBoth:
    // our notes went to one kestrin-conflict file beside it while the other program's bytes stay.
    const Case cases[] = {
        {"Replace", click("Replace"), true, true, false},
        {"Keep Both", click("Keep Both"), true, false, true},
        {"Cancel", click("Cancel"), false, false, false},
        {"Enter", press(Qt::Key_Return), true, false, true},
        {"Escape", press(Qt::Key_Escape), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithOneNote();
        Retitle(QStringLiteral("ours"));
        // Another program writes the file in place.
        const QByteArray theirs = DataFileExamples::TwoNotes();
        {
            // The inner scope closes the file, so the other program's bytes are on disk before
            // exit compares it.
            QFile file(DefaultDataPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(theirs);
        }
        Modal().Push(c.answer);
        ChooseMenuItem(&Actions::exit);
        EXPECT_EQ(!Window().isVisible(), c.closes);
        ASSERT_FALSE(m_messages.empty());
        // The first message is always the conflict question naming the file; with Keep Both a
        // second one names the conflict file.
        EXPECT_TRUE(m_messages[0].first.startsWith(QStringLiteral("Another program has changed %1 since it was read.")
                                                       .arg(DefaultDataPath())))
            << qPrintable(m_messages[0].first);
        EXPECT_EQ(SavedTitle() == QStringLiteral("ours"), c.fileIsOurs);
        if (!c.fileIsOurs) {
            EXPECT_EQ(ReadDataFile(), theirs);
        }
        const QDir folder = QFileInfo(DefaultDataPath()).dir();
        const QStringList beside = folder.entryList({QStringLiteral("kestrin-conflict-*.dat")});
        EXPECT_EQ(beside.size(), c.keptBoth ? 1 : 0);
        // The size check keeps beside[0] from being read when the count expectation already
        // failed.
        if (c.keptBoth && beside.size() == 1) {
            CKestrinDoc ours;
            ASSERT_TRUE(ours.OpenDocument(folder.filePath(beside[0])));
            EXPECT_EQ(ours.GetNoteAt(0)->m_strTitle, QStringLiteral("ours"));
            ASSERT_EQ(m_messages.size(), 2u) << "the user is told where the notes went";
            EXPECT_TRUE(m_messages[1].first.contains(beside[0]));
        }
        // Conflict files are removed so each later case counts from zero.
        for (const QString& name : beside)
            QFile::remove(folder.filePath(name));
        if (!c.closes) {
            EXPECT_TRUE(Doc().HasChanges());
            // Cancel and Escape leave the changes in memory and add no failure message.
            EXPECT_EQ(m_messages.size(), 1u) << "a cancel is no failure to report";
        }
        m_messages.clear();
        Stop();
    }
}

TEST_F(MainFrame, KeysWithoutAnAnswerChangeNothing)
{
    StartWithOneNote();
    SelectRow(0);
    const QByteArray before = ReadDataFile();
    // Copy, paste, cut, undo and other common editing and navigation keys; none has a command
    // here, so data, selection, file and messages must all stay as they were.
    const QKeyCombination keys[] = {
        Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_Z,
        Qt::ALT | Qt::Key_Backspace, Qt::SHIFT | Qt::Key_Delete, Qt::CTRL | Qt::Key_Insert,
        Qt::SHIFT | Qt::Key_Insert, QKeyCombination(Qt::Key_F6), Qt::SHIFT | Qt::Key_F6, QKeyCombination(Qt::Key_F3),
    };
    for (QKeyCombination key : keys)
        PressKey(key);
    EXPECT_FALSE(Doc().HasChanges());
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE), QStringList{QStringLiteral("first")});
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(ReadDataFile(), before);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(MainFrame, TheAboutBoxComesFromMenuAndButtonAndChangesNothing)
{
    ASSERT_TRUE(Start());
    QString caption;
    // One script for each opening of the box; OK and Close must both end it without changing the
    // document.
    Modal().Push([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        DialogInput::PressOk(dialog);
    });
    Modal().Push([](QDialog& dialog) { DialogInput::PressClose(dialog); });
    ChooseMenuItem(&Actions::about);
    ClickButton(&Actions::about);
    EXPECT_EQ(caption, QStringLiteral("About Kestrin"));
    EXPECT_FALSE(Doc().HasChanges());
}

// Each button shows the picture of its name, in the palette's colours; the
// window and the About box show the application icon.
TEST_F(MainFrame, TheButtonsWindowAndAboutBoxShowTheirPictures)
{
    ASSERT_TRUE(Start());
    const auto pixels = [](const QIcon& icon, int side) {
        // Rendering at device pixel ratio 1 and converting to ARGB32 lets the images compare pixel
        // for pixel whatever the screen's scale.
        return icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const auto picture = [](const char* name) {
        // The reference icon is built from the same resource through the same engine, so the
        // button's icon must match it exactly.
        return QIcon(new CSvgIconEngine(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name))));
    };
    const std::pair<Command, const char*> buttons[] = {
        {&Actions::newNote, "new_note"}, {&Actions::openNote, "open_note"}, {&Actions::save, "save"},
        {&Actions::deleteNote, "delete"}, {&Actions::find, "find"},         {&Actions::findNext, "find_next"},
        {&Actions::about, "about"},
    };
    for (const auto& [command, name] : buttons) {
        SCOPED_TRACE(name);
        ASSERT_NE(Button(command), nullptr);
        const QImage shown = pixels(Button(command)->icon(), 16);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, pixels(picture(name), 16));
    }
    // The window icon and the About box's picture are both compared with this 32-pixel rendering.
    const QImage applicationIcon = pixels(QIcon(QStringLiteral(":/pictures/kestrin.svg")), 32);
    ASSERT_FALSE(applicationIcon.isNull());
    EXPECT_EQ(pixels(Window().windowIcon(), 32), applicationIcon);
    QImage aboutIcon;
    Modal().Push([&](QDialog& dialog) {
        // If the box has no label named "icon", aboutIcon stays null and the comparison fails.
        if (const auto* icon = dialog.findChild<QLabel*>(QStringLiteral("icon")))
            aboutIcon = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        DialogInput::PressOk(dialog);
    });
    ClickButton(&Actions::about);
    EXPECT_EQ(aboutIcon, applicationIcon);
}

} // namespace

namespace {

// The menu that is open when the event loop next turns, closed again; its
// first item's text, or nothing when no menu opened.
QString FirstItemOfTheMenuThatOpens(const std::function<void()>& press)
{
    QString first;
    // A zero timer fires at the next event-loop turn. If press opens a menu, that is inside the
    // menu's own loop, where the script reads and closes it; otherwise it fires in the
    // processEvents below.
    QTimer::singleShot(0, [&first] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // "(empty)" tells a menu with no items apart from no menu at all.
            first = menu->actions().isEmpty() ? QStringLiteral("(empty)") : menu->actions().constFirst()->text();
            menu->close();
        }
    });
    press();
    // Without this turn of the loop the timer would still be pending when no menu opened, and
    // could fire during a later test.
    QCoreApplication::processEvents();
    return first;
}

TEST_F(MainFrame, F10OpensTheFirstMenuAndShiftF10NothingWhereThereIsNoMenu)
{
    StartWithOneNote();
    // On the list, Shift+F10 opens no menu and focus stays on the list; plain F10 opens the first
    // menu, File.
    EXPECT_EQ(FirstItemOfTheMenuThatOpens([this] { QTest::keyClick(&List(), Qt::Key_F10, Qt::ShiftModifier); }),
              QString());
    EXPECT_TRUE(List().hasFocus());
    EXPECT_EQ(FirstItemOfTheMenuThatOpens([this] { QTest::keyClick(&List(), Qt::Key_F10); }),
              QStringLiteral("&New Note..."));
}

TEST_F(MainFrame, ShiftF10OpensATextBoxsOwnMenu)
{
    StartWithOneNote();
    EditTitle(0, QStringLiteral("x"), std::nullopt);
    QLineEdit* editor = TitleEditor();
    ASSERT_TRUE(editor);
    const QString first =
        FirstItemOfTheMenuThatOpens([editor] { QTest::keyClick(editor, Qt::Key_F10, Qt::ShiftModifier); });
    // The item's text may carry its key after a tab, so only the part before the tab is compared.
    EXPECT_EQ(first.section(u'\t', 0, 0), QStringLiteral("&Undo"));
}

} // namespace

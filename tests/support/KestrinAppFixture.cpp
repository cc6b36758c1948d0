/*
 * Runs the whole program inside a test, in a temporary home that SetUp points the XDG variables
 * at, and drives it the way a user would. Start creates the application, gives it the fixture's
 * clock and dialog settings, starts it up and then attaches a model tester to the note list. Doc,
 * Window, List and the other accessors dereference the started application, so they need a
 * successful Start first. The input helpers bring the main window back to the front and then send
 * keys, menu commands and clicks through Qt's test events. Stop, which TearDown also runs, checks
 * that every scripted dialog came up and was answered, then frees the tester before the
 * application.
 */
#include "support/KestrinAppFixture.h"

#include "core/CProfileFile.h"
#include "ui/CCommandBar.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "view/CKestrinView.h"
#include "view/CNoteListView.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace {

// The menu that shows the action, or nullptr.
QMenu* MenuOf(QMenuBar* bar, const QAction* action)
{
    // Only the menus directly on the bar are searched, so an action that sits only in a submenu
    // gives nullptr.
    for (QAction* top : bar->actions()) {
        if (QMenu* menu = top->menu(); menu && menu->actions().contains(action))
            return menu;
    }
    return nullptr;
}

} // namespace

void KestrinAppFixture::SetUp()
{
    ASSERT_TRUE(m_home.isValid());
    // DefaultDataPath and ConfigPath assume this layout under the temporary home, and the
    // variables are set here so they are already in place before any test calls Start.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
    // The program's lock and its socket live in the runtime folder, which
    // must be private to the user.
    const QString runtime = m_home.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    // Owner-only read, write and search, so the folder has the 0700 mode the runtime folder needs.
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

void KestrinAppFixture::TearDown()
{
    Stop();
}

QString KestrinAppFixture::DefaultDataPath() const
{
    return m_home.filePath(QStringLiteral("data/Wrenfield/Kestrin/kestrin.dat"));
}

QString KestrinAppFixture::ConfigPath() const
{
    return m_home.filePath(QStringLiteral("config/Wrenfield/Kestrin.conf"));
}

void KestrinAppFixture::WriteDataFile(const QByteArray& bytes) const
{
    // A fresh home has no data folder yet, so it is made before the file is opened.
    QDir().mkpath(QFileInfo(DefaultDataPath()).absolutePath());
    QFile file(DefaultDataPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void KestrinAppFixture::WriteNotes(const std::vector<PlainNote>& notes) const
{
    QDir().mkpath(QFileInfo(DefaultDataPath()).absolutePath());
    WritePlainNotes(DefaultDataPath(), notes);
}

QByteArray KestrinAppFixture::ReadDataFile() const
{
    QFile file(DefaultDataPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void KestrinAppFixture::SetSetting(const QString& section, const QString& entry, const QString& value) const
{
    CProfileFile settings(ConfigPath());
    ASSERT_TRUE(settings.Write(section, entry, value)) << qPrintable(settings.ErrorString());
}

bool KestrinAppFixture::Start()
{
    // The clock and the dialog settings are set before StartUp, so they already hold for anything
    // StartUp does or shows.
    m_app = std::make_unique<CKestrinApp>();
    m_app->Clock() = m_clock;
    Modal().SetBusyDelays(m_busyDelays);
    Modal().SetStrict(true);
    Modal().SetRecorder([this](const QString& text, const QString& caption) { m_messages.emplace_back(text, caption); });
    // On failure m_app is kept, so Stop still checks the dialog counts and frees it.
    if (!m_app->StartUp())
        return false;
    // Every insert, removal, sort and reset from here on is checked.
    m_modelTester = std::make_unique<QAbstractItemModelTester>(
        List().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    Window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window()));
    return true;
}

void KestrinAppFixture::Stop()
{
    if (m_app) {
        // Runs only when an application was made, since Modal() belongs to a started run.
        EXPECT_EQ(Modal().UnansweredCount(), 0) << "a dialog or message had no answer";
        EXPECT_EQ(Modal().PendingCount(), 0) << "a scripted dialog never came up";
    }
    // The tester watches a model owned by the application's window, so it goes first.
    m_modelTester.reset();
    m_app.reset();
}

CKestrinDoc& KestrinAppFixture::Doc() const
{
    return *m_app->Document();
}

CKestrinView& KestrinAppFixture::View() const
{
    return Window().view();
}

CNoteListView& KestrinAppFixture::List() const
{
    return View().GetList();
}

CMainFrame& KestrinAppFixture::Window() const
{
    return *m_app->MainFrame();
}

QAction* KestrinAppFixture::Action(Command command) const
{
    // Command is a pointer to a member of the window's set of actions, and .* picks that action
    // out.
    return Window().commandActions().*command;
}

void KestrinAppFixture::ActivateWindow() const
{
    // On a desktop the window manager gives the main window back its focus
    // when a dialog closes; the offscreen platform leaves that to us.
    if (!QApplication::activeModalWidget() && !Window().isActiveWindow()) {
        Window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }
}

void KestrinAppFixture::PressKey(QKeyCombination keys) const
{
    ActivateWindow();
    // With nothing focused, the key goes to the main window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Window();
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
    // As the event loop does once the key is handled: widgets whose
    // deletion was put off (an editor that went with its row) go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void KestrinAppFixture::ChooseMenuItem(Command command) const
{
    QAction* action = Action(command);
    QMenu* menu = MenuOf(Window().commandBar().GetMenuBar(), action);
    ASSERT_TRUE(menu) << "no menu item " << qPrintable(action->text());
    // Sends the signal that opening the menu would send, so that any handlers that update the
    // items run before isEnabled is read.
    emit menu->aboutToShow();
    ASSERT_TRUE(action->isEnabled()) << "menu item " << qPrintable(action->text()) << " is disabled";
    action->trigger();
}

bool KestrinAppFixture::IsMenuItemEnabled(Command command) const
{
    QAction* action = Action(command);
    QMenu* menu = MenuOf(Window().commandBar().GetMenuBar(), action);
    EXPECT_TRUE(menu) << "no menu item " << qPrintable(action->text());
    // A missing item counts as disabled after the failure is recorded.
    if (!menu)
        return false;
    emit menu->aboutToShow();
    return action->isEnabled();
}

void KestrinAppFixture::ClickButton(Command command) const
{
    QAction* action = Action(command);
    QToolButton* button = Window().commandBar().FindButton(action);
    ASSERT_TRUE(button) << "no button for " << qPrintable(action->text());
    // A disabled button would silently ignore the click, so the check gives a clearer failure.
    ASSERT_TRUE(button->isEnabled()) << "button " << qPrintable(action->text()) << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
}

void KestrinAppFixture::ClickHeading(int column) const
{
    QHeaderView* header = List().header();
    // The middle of the column's heading in viewport coordinates; a section at 100 that is 80 wide
    // is clicked at 140.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
}

void KestrinAppFixture::EditTitle(int row, const QString& typed, std::optional<Qt::Key> end, int fromColumn) const
{
    // A click on the title of a row that is already selected would itself
    // start an edit a moment later; F2 is enough then.
    if (SelectedRow() != row || fromColumn != 0)
        ClickCell(row, fromColumn);
    PressKey(Qt::Key_F2);
    QLineEdit* editor = TitleEditor();
    ASSERT_TRUE(editor) << "the in-place editor did not open";
    // Select all, then Backspace, so the typed text replaces the old title.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, typed);
    // With no end key the editor stays open, for the test to inspect or finish.
    if (!end)
        return;
    QTest::keyClick(editor, *end);
    // The editor hands its text over from the event loop.
    QCoreApplication::processEvents();
}

CNoteInfo* KestrinAppFixture::RowNote(int row) const
{
    return View().NoteAt(row);
}

QLineEdit* KestrinAppFixture::TitleEditor() const
{
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Only a line edit inside the list counts, so a focused box elsewhere is not taken for the
    // title editor.
    return editor && List().isAncestorOf(editor) ? editor : nullptr;
}

void KestrinAppFixture::SelectRow(int row) const
{
    ClickCell(row, 0);
}

void KestrinAppFixture::ClickCell(int row, int column) const
{
    ActivateWindow();
    CNoteListView& list = List();
    const QModelIndex index = list.model()->index(row, column);
    // An off-screen row's rectangle lies outside the viewport, so the row is scrolled into view
    // before its centre is clicked.
    list.scrollTo(index);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualRect(index).center());
}

QStringList KestrinAppFixture::ColumnTexts(int column) const
{
    QStringList texts;
    const QAbstractItemModel* model = List().model();
    // Reads the display text of each row in the model's row order.
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

int KestrinAppFixture::SelectedRow() const
{
    return List().SelectedRow();
}

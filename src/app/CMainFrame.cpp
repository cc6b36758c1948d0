/*
 * Builds the main window around the note list view and carries out its commands and saves. The
 * constructor makes one action per command, puts the actions in the command bar's menus and
 * buttons, and routes every trigger through OnTriggered, which refreshes the enabled state, ends
 * an edit in place and only then runs the handler. The Save command, the window's close and the
 * session's save each end an edit first, save through SaveWithIndicator or the document directly,
 * and report through ReportSave, which leaves to the program life whether a box or standard error
 * carries the message. While the window exists, the document's data file calls back into
 * AskAboutDiskChange; the destructor clears that handler.
 */
#include "app/CMainFrame.h"

#include "app/CProgramLife.h"
#include "core/CProfileFile.h"
#include "dialogs/CAboutBox.h"
#include "ui/CBusyIndicator.h"
#include "ui/CCommandBar.h"
#include "ui/CSvgIconEngine.h"
#include "ui/CWindowPlacement.h"
#include "store/CKestrinDoc.h"
#include "ui/CModalRuns.h"
#include "view/CKestrinView.h"
#include "view/CNoteListView.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// A command's action: the menu text, the prompt that the status bar shows
// and the short name that the tooltip and a screen reader give.
QAction* MakeAction(QMainWindow* window, const QString& text, const QString& prompt, const QString& shortName,
                    const QKeySequence& key = {})
{
    // The window is the action's parent, so the window deletes it.
    auto* action = new QAction(text, window);
    action->setStatusTip(prompt);
    action->setToolTip(shortName);
    action->setShortcut(key);
    // The menu shows words; a picture is the button's.
    action->setIconVisibleInMenu(false);
    // The window holds every action, so its keys work wherever the focus
    // is in the window.
    window->addAction(action);
    return action;
}

} // namespace

CMainFrame::CMainFrame(CProgramLife& life, CProfileFile& profile, CModalRuns& runs, const CLocalTime& clock,
                       CKestrinDoc& document)
    : m_life(life)
    , m_profile(profile)
    , m_document(document)
    , m_runs(runs)
    , m_view(std::make_unique<CKestrinView>(document, profile, runs, clock, *this))
    , m_commandBar(new CCommandBar(this))
{
    setWindowTitle(tr("Kestrin"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/kestrin.svg")));
    setMenuWidget(m_commandBar);
    // Set before the actions are made, so the list is already the central widget when the first
    // selection change is handled.
    setCentralWidget(&m_view->GetList());
    // The actions must exist before the menus and buttons take them, so CreateActions comes first.
    CreateActions();
    CreateMenus();
    CreateButtons();
    ReserveKeys();
    // The handler captures this, which is why the destructor clears it: without that, the data
    // file could call back into a destroyed window.
    m_document.DataFile().SetDiskChangeHandler([this](const QString& besidePath) { return AskAboutDiskChange(besidePath); });
    m_view->OnInitialUpdate();
    // Commands that need a selected row follow the selection.
    connect(m_view.get(), &CKestrinView::selectionChanged, this, &CMainFrame::updateActions);
    // Sets the enabled state for whatever OnInitialUpdate left selected.
    updateActions();
}

CMainFrame::~CMainFrame()
{
    m_document.DataFile().SetDiskChangeHandler({});
}

void CMainFrame::CreateActions()
{
    // Commands on the note list capture the view by reference. The window owns the view through
    // m_view. Save, Exit and About capture the window instead.
    CKestrinView& view = *m_view;
    m_actions.newNote = MakeAction(this, tr("&New Note..."), tr("Create a new note"), tr("New Note"), Qt::CTRL | Qt::Key_N);
    OnTriggered(m_actions.newNote, [&view] { view.OnNoteNew(); });
    m_actions.openNote =
        MakeAction(this, tr("&Open Note..."), tr("Open an existing note"), tr("Open Note"), Qt::CTRL | Qt::Key_O);
    OnTriggered(m_actions.openNote, [&view] { view.OnNoteOpen(); });
    m_actions.save = MakeAction(this, tr("&Save"), tr("Save the active document"), tr("Save"), Qt::CTRL | Qt::Key_S);
    OnTriggered(m_actions.save, [this] { OnFileSave(); });
    m_actions.exit = MakeAction(this, tr("E&xit"), tr("Quit the application; prompts to save documents"), tr("Exit"));
    // Exit uses close(), so it takes the same path as the close button: closeEvent and MayClose.
    OnTriggered(m_actions.exit, [this] { close(); });
    m_actions.deleteNote =
        MakeAction(this, tr("&Delete"), tr("Delete the selection"), tr("Delete"), Qt::CTRL | Qt::Key_D);
    OnTriggered(m_actions.deleteNote, [&view] { view.OnNoteDelete(); });
    m_actions.find = MakeAction(this, tr("&Find..."), tr("Find the specified text"), tr("Find"), Qt::CTRL | Qt::Key_F);
    OnTriggered(m_actions.find, [&view] { view.OnNoteFind(); });
    // Find Next is Ctrl+4, not F3.
    m_actions.findNext = MakeAction(this, tr("Find &Next"), tr("Find the next occurrence of the specified text"),
                                    tr("Find Next"), Qt::CTRL | Qt::Key_4);
    OnTriggered(m_actions.findNext, [&view] { view.OnNoteFindNext(); });
    m_actions.editCategories = MakeAction(this, tr("&Edit Category List..."),
                                          tr("Add/Remove categories from category list"), tr("Edit Category List"),
                                          Qt::CTRL | Qt::Key_E);
    OnTriggered(m_actions.editCategories, [&view] { view.OnCategoryEdit(); });
    m_actions.changePassword = MakeAction(this, tr("Change &Password..."), tr("Change the user password"),
                                          tr("Change Password"), Qt::CTRL | Qt::Key_P);
    OnTriggered(m_actions.changePassword, [&view] { view.OnPasswordChange(); });
    m_actions.lockNote = MakeAction(this, tr("&Lock/Unlock Note..."), tr("Lock or unlock a note with a password"),
                                    tr("Lock/Unlock Note"), Qt::CTRL | Qt::Key_L);
    OnTriggered(m_actions.lockNote, [&view] { view.OnNoteLock(); });
    m_actions.about = MakeAction(this, tr("&About Kestrin..."),
                                 tr("Display program information, version number and copyright"), tr("About"));
    OnTriggered(m_actions.about, [this] { OnAppAbout(); });
}

void CMainFrame::CreateMenus()
{
    QMenuBar* bar = m_commandBar->GetMenuBar();
    QMenu* file = bar->addMenu(tr("&File"));
    file->addActions({m_actions.newNote, m_actions.openNote, m_actions.save});
    file->addSeparator();
    file->addAction(m_actions.exit);
    QMenu* edit = bar->addMenu(tr("&Edit"));
    edit->addAction(m_actions.deleteNote);
    edit->addSeparator();
    edit->addActions({m_actions.find, m_actions.findNext});
    edit->addSeparator();
    edit->addAction(m_actions.editCategories);
    edit->addSeparator();
    edit->addActions({m_actions.changePassword, m_actions.lockNote});
    QMenu* help = bar->addMenu(tr("&Help"));
    help->addAction(m_actions.about);
    // Refreshed before a menu opens, so Open and Lock/Unlock show the current selection even if no
    // selection signal came.
    for (QMenu* menu : {file, edit, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateActions);
}

void CMainFrame::CreateButtons()
{
    // The buttons' pictures follow the theme's colours.
    const auto button = [this](QAction* action, const char* picture) {
        // The icon engine draws the resource picture named after the button: "find" gives
        // ":/pictures/find.svg".
        action->setIcon(QIcon(new CSvgIconEngine(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(picture)))));
        m_commandBar->AddButton(action);
    };
    // The gaps split the seven buttons into four groups: new, open and save; delete; find and find
    // next; about.
    m_commandBar->AddGap();
    button(m_actions.newNote, "new_note");
    button(m_actions.openNote, "open_note");
    button(m_actions.save, "save");
    m_commandBar->AddGap();
    button(m_actions.deleteNote, "delete");
    m_commandBar->AddGap();
    button(m_actions.find, "find");
    button(m_actions.findNext, "find_next");
    m_commandBar->AddGap();
    button(m_actions.about, "about");
    m_commandBar->AddGap();
    // Closing the window is Exit, and says so as Exit does.
    m_commandBar->GetCloseButton()->setAccessibleDescription(m_actions.exit->statusTip());
    // The close button calls QWidget::close, so it also passes through closeEvent and may be
    // refused.
    connect(m_commandBar->GetCloseButton(), &QToolButton::clicked, this, &QWidget::close);
}

void CMainFrame::ReserveKeys()
{
    // The clipboard, undo and pane keys. A disabled action takes them from
    // the list, while a line editor that has a use for one still gets it.
    auto* reserved = new QAction(this);
    reserved->setShortcuts({Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert, Qt::CTRL | Qt::Key_X,
                            Qt::SHIFT | Qt::Key_Delete, Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert,
                            Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace, QKeyCombination(Qt::Key_F6),
                            Qt::SHIFT | Qt::Key_F6});
    reserved->setEnabled(false);
    // It is added to the window like the command actions, so its keys are bound for the whole
    // window.
    addAction(reserved);
}

void CMainFrame::OnTriggered(QAction* action, std::function<void()> command)
{
    // The command is moved into the lambda. Because this is the context object, the connection
    // goes away with the window.
    connect(action, &QAction::triggered, this, [this, action, command = std::move(command)] {
        // The selection may have changed since the action was last updated.
        updateActions();
        if (!action->isEnabled())
            return;
        // A title being typed in place counts before the command acts, as
        // if Enter had ended the edit, whatever the command does to its row.
        m_view->EndEditing();
        command();
        // Refreshed again because the command may have changed or cleared the selection; Delete is
        // one example.
        updateActions();
    });
}

void CMainFrame::updateActions()
{
    // Only Open and Lock/Unlock depend on a selected row. The other actions are never disabled
    // here.
    const bool selected = m_view->HasSelection();
    m_actions.openNote->setEnabled(selected);
    m_actions.lockNote->setEnabled(selected);
}

void CMainFrame::ShowFrame()
{
    // The placement is restored before the first show, so the window first appears at its old size
    // and place, with its old column widths.
    const CWindowPlacement placement = CWindowPlacement::Read(m_profile);
    placement.Restore(*this, m_view->GetColumnHeader());
    if (placement.IsMaximized())
        showMaximized();
    else
        show();
    TellUnreadBytes();
}

void CMainFrame::SavePlacement() const
{
    // An empty profile path means there is no settings file, so nothing is written and nothing is
    // warned about.
    if (m_profile.Path().isEmpty())
        return;
    if (!CWindowPlacement::Of(*this, m_view->GetColumnHeader()).Write(m_profile))
        CProgramLife::Warn(
            tr("Could not keep the window's size and place in %1: %2").arg(m_profile.Path(), m_profile.ErrorString()));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (MayClose())
        event->accept();
    else
        event->ignore();
}

bool CMainFrame::MayClose()
{
    // Nothing a dialog works on may go while it is up: end them all first
    // and close once they have returned.
    if (m_runs.Any()) {
        // The close request carries whether anybody is attending. Returning false ignores this
        // close until the dialogs have ended and the close comes again.
        m_life.RequestClose(m_life.IsUnattended());
        return false;
    }
    m_view->EndEditing();
    // Read before the save, so that a successful close reports the save notice only when there was
    // something to save.
    const bool hadChanges = m_document.HasChanges();
    if (!SaveWithIndicator(&CKestrinDoc::QueryClose)) {
        // A refused save keeps the window open. ReportSave shows nothing when the error text is
        // empty, which is the user's own choice not to save.
        ReportSave(false);
        return false;
    }
    if (hadChanges)
        ReportSave(true);
    SavePlacement();
    // The document is closed only on the path that accepts the close, and only after the placement
    // has been written.
    m_document.Close();
    return true;
}

bool CMainFrame::SaveForSession(QString* problem)
{
    m_view->EndEditing();
    // An unchanged document counts as saved without touching the disk.
    if (!m_document.HasChanges())
        return true;
    const bool saved = SaveWithIndicator();
    // The problem is written only on failure, so a caller must pass a valid pointer whenever the
    // save can fail.
    if (!saved)
        *problem = SaveFailureText();
    return ReportSave(saved);
}

void CMainFrame::SaveAtExit()
{
    m_view->EndEditing();
    // This save calls SaveDocument directly, without the busy indicator that the other saves show.
    if (m_document.HasChanges())
        ReportSave(m_document.SaveDocument());
}

void CMainFrame::OnFileSave()
{
    ReportSave(SaveWithIndicator());
}

void CMainFrame::OnAppAbout()
{
    // The box runs through m_runs, so MayClose sees it as a running dialog and waits for it.
    CAboutBox about(m_runs, nullptr);
    m_runs.Run(about);
}

bool CMainFrame::SaveWithIndicator(bool (CKestrinDoc::*save)())
{
    // The progress scope is declared after the indicator, so it is destroyed first and the data
    // file stops reporting to the indicator before the indicator goes.
    CBusyIndicator busy(m_runs, SavingText());
    const CDataFile::ProgressScope progress(m_document.DataFile(), busy.Progress());
    // Calls whichever member was passed, for example &CKestrinDoc::QueryClose from MayClose.
    return (m_document.*save)();
}

QString CMainFrame::SavingText() const
{
    // Only the file name is shown: a path ending in notes.kst gives "Saving notes.kst".
    return tr("Saving %1").arg(QFileInfo(m_document.GetPathName()).fileName());
}

bool CMainFrame::ReportSave(bool saved) const
{
    if (!saved) {
        // An empty reason: the user chose not to save.
        if (!m_document.ErrorString().isEmpty())
            m_life.Tell(SaveFailureText());
        return false;
    }
    // A successful save can still carry a notice from the data file, which is passed on to the
    // user.
    if (!m_document.DataFile().GetSaveNotice().isEmpty())
        m_life.Tell(m_document.DataFile().GetSaveNotice());
    return true;
}

QString CMainFrame::SaveFailureText() const
{
    const QString failure = tr("Could not save %1: %2").arg(m_document.GetPathName(), m_document.ErrorString());
    // A program that ends keeps the changes only where the application
    // rescues them to, and says so then.
    if (m_life.IsEnding())
        return failure;
    return failure + u'\n' + tr("Your changes are kept and the file on disk is unchanged.");
}

void CMainFrame::TellUnreadBytes() const
{
    const CDataFile::UnreadBytes& unread = m_document.DataFile().GetUnreadBytes();
    // With no unread bytes, the user is not told anything.
    if (unread.count == 0)
        return;
    m_life.Tell(tr("In %1, everything from byte %2 to the end of the file comes after the notes, and Kestrin does not read "
            "it. It is not lost: before a save first replaces the file, Kestrin keeps the file as it is now in a "
            "copy beside it and says where.")
             .arg(m_document.GetPathName(), QString::number(unread.offset)));
}

CDataFile::DiskChangeChoice CMainFrame::AskAboutDiskChange(const QString& besidePath) const
{
    // Nobody to ask: both versions stay.
    if (m_life.IsUnattended())
        return CDataFile::DiskChangeChoice::SaveBeside;
    // The enum follows the order of the button list, so each answer is the index of the chosen
    // button.
    enum Answer { REPLACE, KEEP_BOTH, CANCEL };
    const QStringList buttons{tr("Replace"), tr("Keep Both"), tr("Cancel")};
    // Enter keeps both versions: the other program's notes go only by a
    // deliberate choice.
    const int answer = m_runs.Ask(
        tr("Another program has changed %1 since it was read.\n\n"
           "Replace it with the notes shown here, or keep both: leave it as it is and save these notes as %2?")
            .arg(m_document.GetPathName(), besidePath),
        windowTitle(), buttons, KEEP_BOTH, CANCEL);
    switch (answer) {
    case REPLACE:
        return CDataFile::DiskChangeChoice::Replace;
    case KEEP_BOTH:
        return CDataFile::DiskChangeChoice::SaveBeside;
    // Any other answer, including Cancel, leaves the save cancelled.
    default:
        return CDataFile::DiskChangeChoice::Cancel;
    }
}

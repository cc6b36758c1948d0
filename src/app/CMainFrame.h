#pragma once

#include "core/CDataFile.h"
#include "store/CKestrinDoc.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class CCommandBar;
class CKestrinView;
class CLocalTime;
class CModalRuns;
class CProfileFile;
class CProgramLife;
class QAction;

// The main window: one strip across the top with the menu, seven buttons
// in groups and the close button, and the list of notes below it. Each
// command is one action, which its menu item, its keys and its button
// share; a command runs only while its action is enabled.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    struct Actions
    {
        QAction* newNote;
        QAction* openNote;
        QAction* save;
        QAction* exit;
        QAction* deleteNote;
        QAction* find;
        QAction* findNext;
        QAction* editCategories;
        QAction* changePassword;
        QAction* lockNote;
        QAction* about;
    };

    // The window for the document, which has been read, with its rows in
    // the list; hidden until ShowFrame. The life says how to report and
    // takes its close requests; the settings file keeps the window's
    // placement and the password; dialogs and messages come up through the
    // modal runs.
    CMainFrame(CProgramLife& life, CProfileFile& profile, CModalRuns& runs, const CLocalTime& clock,
               CKestrinDoc& document);
    ~CMainFrame() override;

    const Actions& commandActions() const { return m_actions; }
    CCommandBar& commandBar() const { return *m_commandBar; }
    CKestrinView& view() const { return *m_view; }

    // Enables the commands that need a selected row while one is: on a
    // change of the selection, before a menu opens and after each command.
    void updateActions();

    // Shows the window for the first time, where and as large as it was
    // when it last closed, and maximised if it was then; then tells of
    // bytes in the file that the document does not read.
    void ShowFrame();
    // The session manager wants the notes on disk: ends an edit in the
    // view as Enter would and saves a modified document. False, with what
    // to tell the user, when that save failed.
    bool SaveForSession(QString* problem);
    // The program ends without its window's close (the display went
    // away): ends an edit in the view as Enter would and saves a modified
    // document, reporting on standard error.
    void SaveAtExit();

protected:
    // The window is asked to close. While a dialog or message box is up,
    // the program's close ends them as cancelled and comes back later.
    // Otherwise an edit in the view ends as Enter would, and the
    // document's close query decides: a failed save is reported and keeps
    // the window open. A window that closes leaves its placement in the
    // settings file.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateButtons();
    // Keys that no command answers but which stay bound to the window, so
    // that the list does not take them as its own.
    void ReserveKeys();
    // Runs the command when the action triggers, if it is enabled then,
    // once an edit in the view has ended as Enter would.
    void OnTriggered(QAction* action, std::function<void()> command);
    bool MayClose();

    // Save: writes the document to its own file; a failure is reported.
    void OnFileSave();
    void OnAppAbout();
    // A save (SaveDocument, or the one QueryClose makes) with a busy
    // indicator naming it, for saves the user waits on.
    bool SaveWithIndicator(bool (CKestrinDoc::*save)() = &CKestrinDoc::SaveDocument);
    QString SavingText() const;
    // Reports how the last save went; false when it saved nothing.
    bool ReportSave(bool saved) const;
    QString SaveFailureText() const;
    // Says that the file holds bytes after the notes, which a save keeps
    // in a copy of the file; nothing when it holds none.
    void TellUnreadBytes() const;
    // Writes the window's size, place and column widths to the settings
    // file; a failure goes to standard error, since the notes are safe.
    void SavePlacement() const;
    CDataFile::DiskChangeChoice AskAboutDiskChange(const QString& besidePath) const;

    CProgramLife& m_life;
    CProfileFile& m_profile;
    CKestrinDoc& m_document;
    CModalRuns& m_runs;
    std::unique_ptr<CKestrinView> m_view;
    CCommandBar* m_commandBar;
    Actions m_actions{};
};

#pragma once

#include "core/CLocalTime.h"
#include "core/CProfileFile.h"
#include "app/CProgramLife.h"
#include "ui/CDesktopKeys.h"
#include "ui/CModalRuns.h"
#include "ui/CTranslations.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class CKestrinDoc;
class CLaunchTokens;
class CMainFrame;
class CSignalRelay;
class CSingleInstance;
class QSessionManager;

// The application object: finds the data file, makes sure it exists,
// claims it against a second start, reads it as the one document and
// shows the main window; from then on it takes every close of the
// program one way. There is one at a time, on a QApplication.
class CKestrinApp
{
    Q_DECLARE_TR_FUNCTIONS(CKestrinApp)

public:
    CKestrinApp();
    ~CKestrinApp();
    CKestrinApp(const CKestrinApp&) = delete;
    CKestrinApp& operator=(const CKestrinApp&) = delete;

    // Runs StartUp and then the event loop. The exit status: 0 when the
    // program closed normally, else ExitCode.
    int Run();
    // Prepares everything and shows the main window; false ends the
    // program at once.
    bool StartUp();

    // The data file: the install directory from the settings file, or the
    // per-user data folder when none is set, followed by "kestrin.dat";
    // false, with the reason, when the setting cannot be used.
    bool DataFilePath(QString* path, QString* problem) const;

    // The main window, once the data file has been read.
    CMainFrame* MainFrame() const { return m_frame.get(); }
    CKestrinDoc* Document() const { return m_document.get(); }
    // The settings file: $XDG_CONFIG_HOME/Wrenfield/Kestrin.conf.
    CProfileFile& Profile() { return m_profile; }
    const CProfileFile& Profile() const { return m_profile; }
    // Where every dialog, message and question of the program comes up;
    // the windows are handed it.
    CModalRuns& ModalRuns() { return m_modalRuns; }
    // The local clock and the locale for times; tests fix them here.
    CLocalTime& Clock() { return m_clock; }

    // Every close of the program takes this one way: it ends each dialog
    // and message box that is up as cancelled, lets them return, and then
    // closes the main window, which ends an edit under way as Enter would
    // and saves a modified document. Unattended (a signal), nobody is
    // asked or shown anything: a file another program changed is left as
    // it is with the notes saved beside it, problems go to standard error,
    // and a close that cannot save ends the program with status 1.
    void RequestClose(bool unattended);
    // Where the program is in its life, and how it reports accordingly.
    const CProgramLife& Life() const { return m_life; }
    // The status the program ends with: 1 when start-up fails (unless
    // start-up says otherwise), then 0, and 1 again when an unattended
    // close could not save.
    int ExitCode() const { return m_nExitCode; }

private:
    // The per-user data folder, where the data file is when no folder is
    // set.
    static QString UserDataFolder();
    // True when this start may go on with the file. A second start on it
    // brings the first one's window to the front and ends with status 0.
    bool ClaimDataFile(const QString& path);
    // Reads the file as the document and makes the main window for it;
    // false, after telling the user which file and what is wrong, when the
    // file is refused.
    bool OpenDataFile(const QString& path);
    void RaiseMainWindow(const CLaunchTokens& tokens) const;

    // From here on SIGTERM, SIGHUP, SIGINT and the session manager's save
    // request reach RequestClose and OnCommitDataRequest.
    void WatchCloseRequests();
    // The session manager asks for the notes to be saved, as at Exit. A
    // failed save cancels the logout where the manager lets it.
    void OnCommitDataRequest(QSessionManager& manager);
    // Saves for the session, as nobody is there to answer; a failure
    // cancels the manager's logout where there is one to cancel.
    void SaveForSession(QSessionManager* manager);
    // Runs then() from the event loop once every modal run has returned
    // to its caller.
    void AfterModalRuns(std::function<void()> then);
    // Registered with atexit: when something ends the program without its
    // window's close (the display went away), the notes are saved.
    static void SaveAtUnexpectedExit();
    // The program ends with changes its document could not save: writes
    // the notes to a new rescue file beside the data file, else in the
    // per-user data folder, and says where on standard error; only when
    // neither can be written does it say the changes are lost.
    void RescueUnsavedChanges();

    // The one running, for the exit handler (atexit passes no object).
    static CKestrinApp* s_current;

    // Goes last: every window's texts come from it.
    CTranslations m_translations;
    CProfileFile m_profile;
    CModalRuns m_modalRuns;
    CProgramLife m_life{m_modalRuns};
    CLocalTime m_clock;
    CDesktopKeys m_desktopKeys;
    std::unique_ptr<CSignalRelay> m_signalRelay;
    // Owns the program's own queued calls, so none outlives the object.
    QObject m_eventContext;
    std::unique_ptr<CKestrinDoc> m_document;
    // Goes before the document it shows.
    std::unique_ptr<CMainFrame> m_frame;
    // Goes first: a later start is no longer answered once closing begins.
    std::unique_ptr<CSingleInstance> m_instance;
    int m_nExitCode = 1;
};

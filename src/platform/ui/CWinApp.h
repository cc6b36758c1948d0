#pragma once

#include "platform/core/CProfileFile.h"
#include "platform/ui/CCmdTarget.h"
#include "ui/CModalRuns.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CSignalRelay;
class CSingleDocTemplate;
class QSessionManager;

// The application object: its names, the settings store, the document
// template and the start-up step. There is one at a time.
class CWinApp : public CCmdTarget
{
    DECLARE_MESSAGE_MAP()

public:
    explicit CWinApp(const QString& appName);
    ~CWinApp() override;

    static CWinApp* Current();

    // Starts the program: takes the toolkit's own options from the command
    // line, runs StartUp and then the event loop. The exit status: 0 when
    // the program closed normally, else ExitCode.
    int Run(int& argc, char** argv);
    // Prepares everything and shows the main window; false ends the
    // program at once.
    virtual bool StartUp() = 0;

    const QString& GetAppName() const { return m_appName; }

    // From here on the settings store lives under this key word and the
    // application's name: $XDG_CONFIG_HOME/<key>/<application>.conf.
    void SetRegistryKey(const QString& key);
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    // Opens the file as the one document through the template; nullptr
    // (after telling the user) on failure. From then on SIGTERM, SIGHUP,
    // SIGINT and the session's end close the program or save its document
    // as Exit would.
    CDocument* OpenDocumentFile(const QString& path);

    // Every close of the program takes this one way: it ends each dialog
    // and message box that is up as cancelled, lets them return, and then
    // closes the main window, which ends an edit under way as Enter would
    // and saves a modified document. Unattended (a signal), nobody is
    // asked or shown anything: a file another program changed is left as
    // it is with the notes saved beside it, problems go to standard error,
    // and a close that cannot save ends the program with status 1.
    void RequestClose(bool unattended);
    bool IsUnattended() const { return m_bUnattended; }
    // Whether the program ends now whether or not its document saves: an
    // unattended close, or the display gone.
    bool IsEnding() const { return m_bEnding; }
    // The status the program ends with: 1 when start-up fails (unless
    // start-up says otherwise), then 0, and 1 again when an unattended
    // close could not save.
    int ExitCode() const { return m_nExitCode; }
    void SetExitCode(int code) { m_nExitCode = code; }

    // A text from the settings store; an absent value, or a settings file
    // that cannot be read, gives the default.
    QString ReadProfileText(const QString& section, const QString& entry, const QString& defaultValue = QString()) const;
    // Writes a text to the settings store; false when it could not be
    // written.
    bool WriteProfileText(const QString& section, const QString& entry, const QString& value);
    // The settings file itself.
    CProfileFile& Profile() { return m_profile; }
    const CProfileFile& Profile() const { return m_profile; }
    // Where every dialog, message and question of the program comes up.
    // FIXME: the application object is the one holder only until the
    // program starts on its own QApplication subclass; the windows should
    // then be handed it rather than ask for the current application.
    CModalRuns& ModalRuns() { return m_modalRuns; }

    CSingleDocTemplate* GetDocTemplate() const { return m_docTemplate.get(); }
    CFrameWnd* m_pMainWnd = nullptr;

protected:
    // Exit: closes the main window, which asks the document first.
    void OnAppExit();
    // The program ends with changes its document could not save: the last
    // chance to keep them somewhere. The base does nothing.
    virtual void RescueUnsavedChanges() {}

private:
    // From here on SIGTERM, SIGHUP, SIGINT and the session manager's save
    // request reach RequestClose and OnCommitDataRequest.
    void WatchCloseRequests();
    // The session manager asks for the notes to be saved, as at Exit. A
    // failed save cancels the logout where the manager lets it.
    void OnCommitDataRequest(QSessionManager& manager);
    // Runs then() once every modal run has returned to its caller.
    void AfterModalRuns(std::function<void()> then);
    // Registered with atexit: when something ends the program without its
    // window's close (the display went away), the notes are saved.
    static void SaveAtUnexpectedExit();

    static CWinApp* s_current;

    QString m_appName;
    CProfileFile m_profile;
    CModalRuns m_modalRuns;
    std::unique_ptr<CSingleDocTemplate> m_docTemplate;
    std::unique_ptr<CSignalRelay> m_signalRelay;
    // Owns the program's own queued calls, so none outlives the object.
    QObject m_eventContext;
    bool m_bUnattended = false;
    bool m_bEnding = false;
    bool m_bClosePending = false;
    bool m_bCloseRequestedEarly = false;
    bool m_bRunning = false;
    int m_nExitCode = 1;
};

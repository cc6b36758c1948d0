#include "platform/ui/CWinApp.h"

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CSignalRelay.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/FrameworkIds.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

#include <cstdlib>

namespace {
// How often a close waits for dialogs to return, once they were ended.
constexpr int MODAL_RUN_POLL_MS = 20;
} // namespace

CWinApp* CWinApp::s_current = nullptr;

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    OnCommand(ID_APP_EXIT, &ThisClass::OnAppExit),
END_MESSAGE_MAP()

CWinApp::CWinApp(const QString& appName)
    : m_appName(appName)
{
    s_current = this;
}

CWinApp::~CWinApp()
{
    // The template's windows go before the application object.
    m_docTemplate.reset();
    m_signalRelay.reset();
    if (s_current == this)
        s_current = nullptr;
}

CWinApp* CWinApp::Current()
{
    return s_current;
}

int CWinApp::Run(int& argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(m_appName);
    // Before start-up, so that a signal that comes while the file is read
    // waits for the event loop rather than ending the program at once.
    WatchCloseRequests();
    if (!StartUp())
        return m_nExitCode;
    if (m_bCloseRequestedEarly)
        RequestClose(true);
    static const bool registered = std::atexit(&CWinApp::SaveAtUnexpectedExit) == 0;
    Q_UNUSED(registered);
    m_bRunning = true;
    const int code = QApplication::exec();
    m_bRunning = false;
    m_docTemplate.reset();
    return code;
}

void CWinApp::SetRegistryKey(const QString& key)
{
    m_profile = CProfileFile::ForUser(key, m_appName);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate)
{
    m_docTemplate = std::move(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const QString& path)
{
    if (!m_docTemplate)
        return nullptr;
    CDocument* document = m_docTemplate->OpenDocumentFile(path);
    m_pMainWnd = document ? m_docTemplate->GetFrame() : nullptr;
    if (document) {
        m_nExitCode = 0;
        WatchCloseRequests();
    }
    return document;
}

void CWinApp::WatchCloseRequests()
{
    if (m_signalRelay)
        return;
    m_signalRelay = std::make_unique<CSignalRelay>([this](int) { RequestClose(true); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &m_eventContext,
                     [this](QSessionManager& manager) { OnCommitDataRequest(manager); });
}

void CWinApp::RequestClose(bool unattended)
{
    m_bUnattended = m_bUnattended || unattended;
    // Before the main window exists there is nothing to save: a message of
    // start-up that is up ends, and with it the program; a start-up still
    // reading the file closes the window as soon as it is up.
    if (!m_pMainWnd) {
        m_bCloseRequestedEarly = true;
        m_modalRuns.CancelAll();
        return;
    }
    if (m_bClosePending)
        return;
    m_bClosePending = true;
    m_modalRuns.CancelAll();
    AfterModalRuns([this] {
        m_bClosePending = false;
        m_bEnding = m_bUnattended;
        if (!m_pMainWnd->CloseWindow() && m_bUnattended) {
            m_nExitCode = 1;
            RescueUnsavedChanges();
            QCoreApplication::exit(m_nExitCode);
        }
    });
}

void CWinApp::AfterModalRuns(std::function<void()> then)
{
    const int delay = m_modalRuns.Any() ? MODAL_RUN_POLL_MS : 0;
    QTimer::singleShot(delay, &m_eventContext, [this, then = std::move(then)] {
        if (m_modalRuns.Any()) {
            AfterModalRuns(then);
            return;
        }
        m_modalRuns.CloseFinished();
        then();
    });
}

void CWinApp::OnCommitDataRequest(QSessionManager& manager)
{
    if (!m_pMainWnd)
        return;
    m_modalRuns.CancelAll();
    AfterModalRuns([] {});
    const bool wasUnattended = m_bUnattended;
    m_bUnattended = true;
    QString problem;
    const bool saved = m_pMainWnd->SaveForSession(&problem);
    m_bUnattended = wasUnattended;
    if (saved)
        return;
    manager.cancel();
    if (!problem.isEmpty() && manager.allowsInteraction()) {
        // The user must see why the logout stopped.
        m_modalRuns.CloseFinished();
        m_modalRuns.Show(problem, m_appName);
        manager.release();
    }
}

void CWinApp::SaveAtUnexpectedExit()
{
    CWinApp* app = s_current;
    if (!app || !app->m_bRunning || !app->m_pMainWnd)
        return;
    app->m_bUnattended = true;
    app->m_bEnding = true;
    app->m_pMainWnd->SaveAtExit();
    app->RescueUnsavedChanges();
}

QString CWinApp::ReadProfileText(const QString& section, const QString& entry, const QString& defaultValue) const
{
    const CProfileFile::Value value = m_profile.Read(section, entry);
    return value.state == CProfileFile::Value::Present ? value.text : defaultValue;
}

bool CWinApp::WriteProfileText(const QString& section, const QString& entry, const QString& value)
{
    return !m_profile.Path().isEmpty() && m_profile.Write(section, entry, value);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->CloseWindow();
}

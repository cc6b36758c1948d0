#include "app/CKestrinApp.h"

#include "app/CLaunchTokens.h"
#include "app/CMainFrame.h"
#include "app/CSingleInstance.h"
#include "accessibility/CComboBoxAccessible.h"
#include "accessibility/CFocusOrder.h"
#include "accessibility/CNoteListAccessible.h"
#include "accessibility/CPasswordBoxAccessibility.h"
#include "core/NativeName.h"
#include "core/PrivateFolder.h"
#include "core/RegularFile.h"
#include "ui/CBusyIndicator.h"
#include "ui/CSignalRelay.h"
#include "store/CKestrinDoc.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QSessionManager>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {
const QString APP_NAME = QStringLiteral("Kestrin");
const QString DATA_FILE_NAME = QStringLiteral("kestrin.dat");
} // namespace

// Each time a later start brings the window forward, and which tokens it
// passed on (never the tokens), when asked for with
// QT_LOGGING_RULES="kestrin.handover.info=true".
Q_LOGGING_CATEGORY(lcHandOver, "kestrin.handover", QtWarningMsg)

CKestrinApp* CKestrinApp::s_current = nullptr;

CKestrinApp::CKestrinApp()
    : m_translations(QLocale().uiLanguages())
{
    s_current = this;
    qApp->installEventFilter(&m_desktopKeys);
    QObject::connect(&m_life, &CProgramLife::closeRequested, &m_eventContext,
                     [this](bool unattended) { RequestClose(unattended); });
}

CKestrinApp::~CKestrinApp()
{
    // The lock goes before the document.
    if (m_document)
        m_document->DataFile().SetFileLock(nullptr);
    if (s_current == this)
        s_current = nullptr;
}

int CKestrinApp::Run()
{
    QCoreApplication::setApplicationName(APP_NAME);
    // Before start-up, so that a signal that comes while the file is read
    // waits for the event loop rather than ending the program at once.
    WatchCloseRequests();
    if (!StartUp())
        return m_nExitCode;
    const bool closeAsked = m_life.GetStage() == CProgramLife::Stage::StartingCloseAsked;
    m_life.SetStage(CProgramLife::Stage::Running);
    if (closeAsked)
        RequestClose(true);
    static const bool registered = std::atexit(&CKestrinApp::SaveAtUnexpectedExit) == 0;
    Q_UNUSED(registered);
    const int code = QCoreApplication::exec();
    m_life.SetStage(CProgramLife::Stage::Stopped);
    return code;
}

bool CKestrinApp::DataFilePath(QString* path, QString* problem) const
{
    // The per-user data folder stands in for the root of the device the
    // program came from. A folder from the settings is taken as written,
    // backslashes acting as separators and a leading "~/" meaning the home
    // folder; nothing else is tidied.
    // Qt reads these as UTF-8; a folder named otherwise would be met as a
    // look-alike, empty, and made beside the real one.
    if (const char* variable = NativeName::FirstInexactVariable({"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})) {
        *problem = tr("The folder %1 in %2 is not named in UTF-8, so Kestrin cannot reach it. "
                      "Rename the folder, or set %2 to a folder named in UTF-8.")
                       .arg(NativeName::Shown(qgetenv(variable)), QString::fromLatin1(variable));
        return false;
    }
    const CProfileFile::Value setting = Profile().Read(QStringLiteral("Settings"), QStringLiteral("InstlDir"));
    if (setting.state == CProfileFile::Value::Unreadable) {
        *problem = tr("Cannot read the settings file %1: %2").arg(Profile().Path(), setting.text);
        return false;
    }
    if (setting.state == CProfileFile::Value::Malformed) {
        *problem = tr("The setting InstlDir in section [Settings] of %1 cannot be read: %2").arg(Profile().Path(), setting.text);
        return false;
    }
    if (!NativeName::CanName(setting.text)) {
        *problem = tr("The setting InstlDir in section [Settings] of %1 holds characters that no folder name can hold.")
                       .arg(Profile().Path());
        return false;
    }
    QString folder = QString(setting.text).replace(u'\\', u'/');
    if (folder.isEmpty()) {
        folder = UserDataFolder();
        QString error;
        if (!PrivateFolder::Make(folder, &error)) {
            *problem = tr("Cannot open the data file %1: %2").arg(folder + u'/' + DATA_FILE_NAME, error);
            return false;
        }
    } else if (folder == u'~' || folder.startsWith(QStringLiteral("~/"))) {
        folder = QDir::homePath() + folder.mid(1);
    } else if (!QDir::isAbsolutePath(folder)) {
        *problem = tr("The setting InstlDir in section [Settings] of %1 names the relative folder \"%2\"; "
                      "it must begin with / or ~/.")
                       .arg(Profile().Path(), setting.text);
        return false;
    }
    *path = folder + u'/' + DATA_FILE_NAME;
    return true;
}

QString CKestrinApp::UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Wrenfield/Kestrin");
}

bool CKestrinApp::StartUp()
{
    // A write to a socket or a pipe whose reader has gone (a later start
    // that gave up, a closed terminal) must fail, not end the program
    // before its notes are saved.
    std::signal(SIGPIPE, SIG_IGN);
    CPasswordBoxAccessibility::Install();
    CFocusOrder::Install();
    CNoteListAccessible::Install();
    CComboBoxAccessible::Install();
    m_profile = CProfileFile::ForUser(QStringLiteral("Wrenfield"), APP_NAME);

    QString problem;
    QString path;
    if (!DataFilePath(&path, &problem)) {
        m_life.Fail(problem);
        return false;
    }
    // Makes sure a data file exists; an existing one is left as it is.
    if (!RegularFile::CreateIfMissing(path, &problem)) {
        m_life.Fail(tr("Cannot open the data file %1: %2").arg(path, problem));
        return false;
    }
    if (!ClaimDataFile(path))
        return false;

    if (!OpenDataFile(path))
        return false;
    m_nExitCode = 0;
    // From here on SIGTERM, SIGHUP, SIGINT and the session's end close the
    // program or save its notes as Exit would.
    WatchCloseRequests();
    m_frame->ShowFrame();
    m_frame->update();
    return true;
}

bool CKestrinApp::OpenDataFile(const QString& path)
{
    auto document = std::make_unique<CKestrinDoc>();
    document->DataFile().SetClock([this] { return m_clock.Now(); });
    document->DataFile().SetFileLock(&m_instance->Lock());
    std::unique_ptr<CMainFrame> frame;
    {
        CBusyIndicator busy(m_modalRuns, tr("Opening %1").arg(QFileInfo(path).fileName()));
        const CDataFile::ProgressScope progress(document->DataFile(), busy.Progress());
        if (document->OpenDocument(path))
            frame = std::make_unique<CMainFrame>(m_life, m_profile, m_modalRuns, m_clock, *document);
    }
    if (!frame) {
        m_life.Fail(tr("Cannot open the data file %1: %2").arg(path, document->ErrorString()));
        return false;
    }
    m_document = std::move(document);
    m_frame = std::move(frame);
    return true;
}

bool CKestrinApp::ClaimDataFile(const QString& path)
{
    m_instance = std::make_unique<CSingleInstance>(path);
    switch (m_instance->ClaimFile()) {
    case CSingleInstance::Claim::First:
        if (!m_instance->Notice().isEmpty())
            CProgramLife::Warn(tr("Kestrin: %1").arg(m_instance->Notice()));
        if (!m_instance->UnnamedReason().isEmpty())
            CProgramLife::Warn(tr("Kestrin: no lock file beside %1 can say that this window has it: %2")
                     .arg(path, m_instance->UnnamedReason()));
        if (!m_instance->Listen([this](const CLaunchTokens& tokens) { RaiseMainWindow(tokens); }))
            CProgramLife::Warn(tr("Kestrin: a later start on %1 cannot bring this window forward: %2").arg(path, m_instance->ErrorString()));
        return true;
    case CSingleInstance::Claim::HandedOver:
        m_nExitCode = 0;
        return false;
    case CSingleInstance::Claim::HolderSilent:
        m_life.Fail(tr("%1 already has %2 open but does not answer. "
                                "Close that window, or end that process, and start again.")
                                 .arg(CDataFileLock::Describe(m_instance->Holder()), path));
        return false;
    case CSingleInstance::Claim::HolderUnseen:
        m_life.Fail(tr("%1 already has %2 open. Switch to its window, or close it and start again.")
                                 .arg(CDataFileLock::Describe(m_instance->Holder()), path));
        return false;
    case CSingleInstance::Claim::Held:
        m_life.Fail(tr("%1 is using %2. Start Kestrin again once it has finished.")
                                 .arg(CDataFileLock::Describe(m_instance->Holder()), path));
        return false;
    case CSingleInstance::Claim::Unlocked:
        break;
    }
    // A second window on the file could undo this one's saves.
    m_life.Fail(tr("Kestrin cannot make sure that it alone has %1 open: %2").arg(path, m_instance->ErrorString()));
    return false;
}

void CKestrinApp::RaiseMainWindow(const CLaunchTokens& tokens) const
{
    // A window that has closed stays closed: its notes are gone.
    if (!m_frame || !m_frame->isVisible())
        return;
    CMainFrame* window = m_frame.get();
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
    if (tokens.IsEmpty())
        qCInfo(lcHandOver, "brought to the front by a later start");
    else
        qCInfo(lcHandOver, "brought to the front by a later start, with its %s", tokens.Kinds().constData());
}

void CKestrinApp::RescueUnsavedChanges()
{
    CKestrinDoc* document = m_frame ? m_document.get() : nullptr;
    if (!document || !document->HasChanges())
        return;
    const QString dataFile = document->GetPathName();
    QStringList folders{QFileInfo(dataFile).absolutePath()};
    // The data file's folder may be gone; the per-user one is made.
    const QString userFolder = UserDataFolder();
    QStringList problems;
    QString error;
    if (!PrivateFolder::Make(userFolder, &error))
        problems += error;
    else if (QFileInfo(userFolder).canonicalFilePath() != QFileInfo(folders.front()).canonicalFilePath())
        folders += userFolder;
    for (const QString& folder : folders) {
        const QString rescue = document->WriteCopy(folder, QStringLiteral("rescue"));
        if (!rescue.isEmpty()) {
            CProgramLife::Warn(tr("Your notes were saved as %1 instead; %2 is unchanged.").arg(rescue, dataFile));
            if (!document->DataFile().GetSaveNotice().isEmpty())
                CProgramLife::Warn(document->DataFile().GetSaveNotice());
            return;
        }
        problems += tr("%1: %2").arg(folder, document->ErrorString());
    }
    CProgramLife::Warn(tr("Your notes could not be saved elsewhere either (%1), so your changes are lost.").arg(problems.join(QStringLiteral("; "))));
}

void CKestrinApp::WatchCloseRequests()
{
    if (m_signalRelay)
        return;
    m_signalRelay = std::make_unique<CSignalRelay>([this](int) { RequestClose(true); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &m_eventContext,
                     [this](QSessionManager& manager) { OnCommitDataRequest(manager); });
}

void CKestrinApp::RequestClose(bool unattended)
{
    using Stage = CProgramLife::Stage;
    unattended = unattended || m_life.IsUnattended();
    // Before the main window exists there is nothing to save: a message of
    // start-up that is up ends, and with it the program; a start-up still
    // reading the file closes the window as soon as it is up.
    if (!m_frame) {
        m_life.SetStage(Stage::StartingCloseAsked);
        m_modalRuns.CancelAll();
        return;
    }
    const bool pending = m_life.GetStage() == Stage::Closing || m_life.GetStage() == Stage::ClosingUnattended;
    m_life.SetStage(unattended ? Stage::ClosingUnattended : Stage::Closing);
    if (pending)
        return;
    m_modalRuns.CancelAll();
    AfterModalRuns([this] {
        const bool ending = m_life.GetStage() == Stage::ClosingUnattended;
        m_life.SetStage(ending ? Stage::Ending : Stage::Running);
        if (!m_frame->close() && ending) {
            m_nExitCode = 1;
            RescueUnsavedChanges();
            QCoreApplication::exit(m_nExitCode);
        }
    });
}

void CKestrinApp::AfterModalRuns(std::function<void()> then)
{
    QTimer::singleShot(0, &m_eventContext, [this, then = std::move(then)] {
        if (m_modalRuns.Any()) {
            // A run is still up (a dialog's handler had not returned): the
            // last one to end brings the call back.
            QObject::connect(
                &m_modalRuns, &CModalRuns::runsEnded, &m_eventContext, [this, then] { AfterModalRuns(then); },
                Qt::SingleShotConnection);
            return;
        }
        m_modalRuns.CloseFinished();
        then();
    });
}

void CKestrinApp::OnCommitDataRequest(QSessionManager& manager)
{
    if (!m_frame)
        return;
    // A save or a sort is under way lower on this stack, repainting the
    // windows: a save started here would run inside it. The logout is
    // refused rather than nested; the work ends in a moment.
    if (m_modalRuns.Working()) {
        manager.cancel();
        return;
    }
    // Dialogs are ended as a close ends them, and the save comes once they
    // have returned, not inside them. Should the session end the program
    // first, its close saves the notes all the same.
    if (m_modalRuns.Any()) {
        m_modalRuns.CancelAll();
        AfterModalRuns([this] { SaveForSession(nullptr); });
        return;
    }
    SaveForSession(&manager);
}

void CKestrinApp::SaveForSession(QSessionManager* manager)
{
    const CProgramLife::Stage before = m_life.GetStage();
    m_life.SetStage(CProgramLife::Stage::SavingForSession);
    QString problem;
    const bool saved = m_frame->SaveForSession(&problem);
    m_life.SetStage(before);
    if (saved || !manager)
        return;
    manager->cancel();
    if (!problem.isEmpty() && manager->allowsInteraction()) {
        // The user must see why the logout stopped.
        m_life.Tell(problem);
        manager->release();
    }
}

void CKestrinApp::SaveAtUnexpectedExit()
{
    CKestrinApp* app = s_current;
    if (!app || !app->m_life.IsRunning() || !app->m_frame)
        return;
    app->m_life.SetStage(CProgramLife::Stage::Ending);
    app->m_frame->SaveAtExit();
    app->RescueUnsavedChanges();
}

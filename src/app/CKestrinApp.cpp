#include "app/CKestrinApp.h"

#include "app/CLaunchTokens.h"
#include "app/CPasswordBoxAccessibility.h"
#include "app/CSingleInstance.h"
#include "dialogs/CAboutBox.h"
#include "platform/core/RegularFile.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CResourceLibrary.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "resources/KestrinResources.h"
#include "resources/ResourceIds.h"
#include "shell/CMainFrame.h"
#include "store/CKestrinDoc.h"
#include "view/CKestrinView.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>

namespace {
const QString DATA_FILE_NAME = QStringLiteral("kestrin.dat");
} // namespace

// Each time a later start brings the window forward, and which tokens it
// passed on (never the tokens), when asked for with
// QT_LOGGING_RULES="kestrin.handover.info=true".
Q_LOGGING_CATEGORY(lcHandOver, "kestrin.handover", QtWarningMsg)

BEGIN_MESSAGE_MAP(CKestrinApp, CWinApp)
    OnCommand(ID_SHOW_ABOUT, &ThisClass::OnAppAbout),
END_MESSAGE_MAP()

CKestrinApp::CKestrinApp()
    : CWinApp(QStringLiteral("Kestrin"))
{
    CResourceLibrary::Install(KestrinResources());
}

CKestrinApp::~CKestrinApp() = default;

std::optional<QString> CKestrinApp::DataFilePath(QString* problem) const
{
    // The per-user data folder stands in for the root of the device the
    // program came from. A folder from the settings is taken as written,
    // backslashes acting as separators and a leading "~/" meaning the home
    // folder; nothing else is tidied.
    const CProfileFile::Value setting = Profile().Read(QStringLiteral("Settings"), QStringLiteral("InstlDir"));
    if (setting.state == CProfileFile::Value::Unreadable) {
        *problem = tr("Cannot read the settings file %1: %2").arg(Profile().Path(), setting.text);
        return std::nullopt;
    }
    if (setting.state == CProfileFile::Value::Malformed) {
        *problem = tr("The setting InstlDir in section [Settings] of %1 cannot be read: %2").arg(Profile().Path(), setting.text);
        return std::nullopt;
    }
    QString folder = QString(setting.text).replace(u'\\', u'/');
    if (folder.isEmpty()) {
        folder = UserDataFolder();
        QDir().mkpath(folder);
    } else if (folder == u'~' || folder.startsWith(QStringLiteral("~/"))) {
        folder = QDir::homePath() + folder.mid(1);
    } else if (!QDir::isAbsolutePath(folder)) {
        *problem = tr("The setting InstlDir in section [Settings] of %1 names the relative folder \"%2\"; "
                      "it must begin with / or ~/.")
                       .arg(Profile().Path(), setting.text);
        return std::nullopt;
    }
    return folder + u'/' + DATA_FILE_NAME;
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
    SetRegistryKey(QStringLiteral("Wrenfield"));
    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, CSingleDocTemplate::Parts::Of<CKestrinDoc, CMainFrame, CKestrinView>()));

    QString problem;
    const std::optional<QString> path = DataFilePath(&problem);
    if (!path) {
        ReportStartUpFailure(problem);
        return false;
    }
    // Makes sure a data file exists; an existing one is left as it is.
    problem = RegularFile::CreateIfMissing(*path);
    if (!problem.isEmpty()) {
        ReportStartUpFailure(tr("Cannot open the data file %1: %2").arg(*path, problem));
        return false;
    }
    if (!ClaimDataFile(*path))
        return false;

    if (!OpenDocumentFile(*path))
        return false;
    m_pMainWnd->ShowFrame();
    m_pMainWnd->GetWindow()->update();
    return true;
}

bool CKestrinApp::ClaimDataFile(const QString& path)
{
    m_instance = std::make_unique<CSingleInstance>(path);
    switch (m_instance->ClaimFile()) {
    case CSingleInstance::Claim::First:
        if (!m_instance->Notice().isEmpty())
            Warn(tr("Kestrin: %1").arg(m_instance->Notice()));
        if (!m_instance->Listen([this](const CLaunchTokens& tokens) { RaiseMainWindow(tokens); }))
            Warn(tr("Kestrin: a later start on %1 cannot bring this window forward: %2").arg(path, m_instance->ErrorString()));
        return true;
    case CSingleInstance::Claim::HandedOver:
        SetExitCode(0);
        return false;
    case CSingleInstance::Claim::HolderSilent:
        ReportStartUpFailure(tr("%1 already has %2 open but does not answer. "
                                "Close that window, or end that process, and start again.")
                                 .arg(CDataFileLock::Describe(m_instance->Holder()), path));
        return false;
    case CSingleInstance::Claim::Held:
        ReportStartUpFailure(tr("%1 is using %2. Start Kestrin again once it has finished.")
                                 .arg(CDataFileLock::Describe(m_instance->Holder()), path));
        return false;
    case CSingleInstance::Claim::Unlocked:
        break;
    }
    // Better a program that works than none: only a second start on the
    // same file goes unnoticed.
    Warn(tr("Kestrin: the guard against a second start on %1 is off: %2").arg(path, m_instance->ErrorString()));
    return true;
}

void CKestrinApp::RaiseMainWindow(const CLaunchTokens& tokens) const
{
    // A window that has closed stays closed: its notes are gone.
    if (!m_pMainWnd || !m_pMainWnd->GetWindow()->isVisible())
        return;
    QMainWindow* window = m_pMainWnd->GetWindow();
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
    CDocument* document = m_pMainWnd ? m_pMainWnd->GetActiveDocument() : nullptr;
    if (!document || !document->HasChanges())
        return;
    const QString dataFile = document->GetPathName();
    QStringList folders{QFileInfo(dataFile).absolutePath()};
    // The data file's folder may be gone; the per-user one is made.
    const QString userFolder = UserDataFolder();
    QDir().mkpath(userFolder);
    if (QFileInfo(userFolder).canonicalFilePath() != QFileInfo(folders.front()).canonicalFilePath())
        folders += userFolder;
    QStringList problems;
    for (const QString& folder : folders) {
        const QString rescue = document->WriteCopy(folder, QStringLiteral("rescue"));
        if (!rescue.isEmpty()) {
            Warn(tr("Your notes were saved as %1 instead; %2 is unchanged.").arg(rescue, dataFile));
            if (!document->GetSaveNotice().isEmpty())
                Warn(document->GetSaveNotice());
            return;
        }
        problems += tr("%1: %2").arg(folder, document->GetLastError());
    }
    Warn(tr("Your notes could not be saved elsewhere either (%1), so your changes are lost.").arg(problems.join(QStringLiteral("; "))));
}

void CKestrinApp::ReportStartUpFailure(const QString& text)
{
    ModalRuns().ShowError(text, GetAppName());
}

void CKestrinApp::Warn(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

void CKestrinApp::OnAppAbout()
{
    CAboutBox about(ModalRuns(), nullptr);
    ModalRuns().Run(about);
}

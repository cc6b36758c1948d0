#include "app/CKestrinApp.h"

#include "app/CPasswordBoxAccessibility.h"
#include "app/CSingleInstance.h"
#include "dialogs/CAboutBox.h"
#include "platform/core/RegularFile.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CMessageBox.h"
#include "platform/ui/CResourceLibrary.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "resources/KestrinResources.h"
#include "resources/ResourceIds.h"
#include "shell/CMainFrame.h"
#include "store/CKestrinDoc.h"
#include "view/CKestrinView.h"

#include <QDir>
#include <QMainWindow>
#include <QStandardPaths>

#include <cstdio>

namespace {
const QString DATA_FILE_NAME = QStringLiteral("kestrin.dat");
} // namespace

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
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Wrenfield/Kestrin");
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

bool CKestrinApp::StartUp()
{
    CPasswordBoxAccessibility::Install();
    SetRegistryKey(QStringLiteral("Wrenfield"));
    AddDocTemplate(std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, &CKestrinDoc::classCKestrinDoc,
                                                        &CMainFrame::classCMainFrame,
                                                        &CKestrinView::classCKestrinView));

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
        m_instance->Listen([this] { RaiseMainWindow(); });
        return true;
    case CSingleInstance::Claim::HandedOver:
        SetExitCode(0);
        return false;
    case CSingleInstance::Claim::HolderSilent:
        ReportStartUpFailure(tr("Kestrin (process %1) already has %2 open but does not answer. "
                                "Close that window, or end that process, and start again.")
                                 .arg(m_instance->HolderProcess())
                                 .arg(path));
        return false;
    case CSingleInstance::Claim::Unlocked:
        break;
    }
    // Better a program that works than none: only a second start on the
    // same file goes unnoticed.
    std::fprintf(stderr, "%s\n",
                 qPrintable(tr("Kestrin cannot guard %1 against a second start: %2").arg(path, m_instance->ErrorString())));
    return true;
}

void CKestrinApp::RaiseMainWindow() const
{
    // A window that has closed stays closed: its notes are gone.
    if (!m_pMainWnd || !m_pMainWnd->GetWindow()->isVisible())
        return;
    QMainWindow* window = m_pMainWnd->GetWindow();
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void CKestrinApp::ReportStartUpFailure(const QString& text) const
{
    CMessageBox::ShowError(text, GetAppName());
}

void CKestrinApp::OnAppAbout()
{
    CAboutBox about;
    about.DoModal();
}

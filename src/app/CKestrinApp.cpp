#include "app/CKestrinApp.h"

#include "dialogs/CAboutBox.h"
#include "platform/core/CFile.h"
#include "platform/ui/CCommandLineInfo.h"
#include "platform/ui/CFrameWnd.h"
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

namespace {
const QString DATA_FILE_NAME = QStringLiteral("kestrin.dat");
} // namespace

BEGIN_MESSAGE_MAP(CKestrinApp, CWinApp)
    OnCommand(ID_SHOW_ABOUT, &ThisClass::OnAppAbout),
END_MESSAGE_MAP()

CKestrinApp::CKestrinApp()
    : CWinApp(QStringLiteral("Kestrin"), QString())
{
    CResourceLibrary::Install(KestrinResources());
}

QString CKestrinApp::DataFilePath() const
{
    // The per-user data folder stands in for the root of the device the
    // program came from. A folder from the settings is taken as written,
    // backslashes acting as separators; nothing else is tidied.
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                         + QStringLiteral("/Wrenfield/Kestrin");
    const QString folder = ReadProfileText(QStringLiteral("Settings"), QStringLiteral("InstlDir"), root);
    if (folder == root)
        QDir().mkpath(root);
    return QString(folder).replace(u'\\', u'/') + u'/' + DATA_FILE_NAME;
}

bool CKestrinApp::StartUp()
{
    SetRegistryKey(QStringLiteral("Wrenfield"));
    LoadStdProfileSettings(4);
    AddDocTemplate(std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, &CKestrinDoc::classCKestrinDoc,
                                                        &CMainFrame::classCMainFrame,
                                                        &CKestrinView::classCKestrinView));
    // Arguments change nothing: the data file is opened whatever they say.
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);

    const QString path = DataFilePath();
    // Only makes sure a data file exists; an existing one is left as it is.
    // A failure here shows up, with its reason, when the file is opened.
    CFile file;
    file.Open(path, CFile::modeRead | CFile::modeCreate | CFile::modeNoTruncate);
    file.Close();

    if (!OpenDocumentFile(path))
        return false;
    m_pMainWnd->GetWindow()->show();
    m_pMainWnd->GetWindow()->update();
    return true;
}

void CKestrinApp::OnAppAbout()
{
    CAboutBox about;
    about.DoModal();
}

#include "platform/ui/CWinApp.h"

#include "platform/ui/CCommandLineInfo.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/FrameworkIds.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

CWinApp* CWinApp::s_current = nullptr;

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    OnCommand(ID_APP_EXIT, &ThisClass::OnAppExit),
END_MESSAGE_MAP()

CWinApp::CWinApp(const QString& appName, const QString& helpText)
    : m_appName(appName)
    , m_helpText(helpText)
{
    s_current = this;
}

CWinApp::~CWinApp()
{
    // The template's windows go before the application object.
    m_docTemplate.reset();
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
    if (!StartUp())
        return 1;
    const int code = QApplication::exec();
    m_docTemplate.reset();
    return code;
}

void CWinApp::SetRegistryKey(const QString& key)
{
    m_profilePath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + key + u'/'
                    + m_appName + QStringLiteral(".conf");
}

void CWinApp::LoadStdProfileSettings(int)
{
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate)
{
    m_docTemplate = std::move(docTemplate);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    info.arguments = QCoreApplication::arguments().mid(1);
}

CDocument* CWinApp::OpenDocumentFile(const QString& path)
{
    if (!m_docTemplate)
        return nullptr;
    CDocument* document = m_docTemplate->OpenDocumentFile(path);
    m_pMainWnd = document ? m_docTemplate->GetFrame() : nullptr;
    return document;
}

QString CWinApp::ReadProfileText(const QString& section, const QString& entry, const QString& defaultValue) const
{
    if (m_profilePath.isEmpty())
        return defaultValue;
    // Read afresh each time: another run of the program may have changed it.
    const QSettings store(m_profilePath, QSettings::IniFormat);
    return store.value(section + u'/' + entry, defaultValue).toString();
}

bool CWinApp::WriteProfileText(const QString& section, const QString& entry, const QString& value)
{
    if (m_profilePath.isEmpty())
        return false;
    QSettings store(m_profilePath, QSettings::IniFormat);
    store.setValue(section + u'/' + entry, value);
    store.sync();
    return store.status() == QSettings::NoError;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->CloseWindow();
}

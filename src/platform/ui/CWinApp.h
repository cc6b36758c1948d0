#pragma once

#include "platform/ui/CCmdTarget.h"

#include <QString>

#include <memory>

class CDocument;
class CFrameWnd;
class CSingleDocTemplate;
struct CCommandLineInfo;

// The application object: its names, the settings store, the document
// template and the start-up step. There is one at a time.
class CWinApp : public CCmdTarget
{
    DECLARE_MESSAGE_MAP()

public:
    CWinApp(const QString& appName, const QString& helpText);
    ~CWinApp() override;

    static CWinApp* Current();

    // Starts the program: takes the toolkit's own options from the command
    // line, runs StartUp and then the event loop. 1 when start-up failed.
    int Run(int& argc, char** argv);
    // Prepares everything and shows the main window; false ends the
    // program at once.
    virtual bool StartUp() = 0;

    const QString& GetAppName() const { return m_appName; }

    // From here on the settings store lives under this key word and the
    // application's name: $XDG_CONFIG_HOME/<key>/<application>.conf.
    void SetRegistryKey(const QString& key);
    // The framework keeps no list of recent files; this only marks the
    // point where standard settings would load.
    void LoadStdProfileSettings(int recentFileCount);
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    void ParseCommandLine(CCommandLineInfo& info) const;
    // Opens the file as the one document through the template; nullptr
    // (after telling the user) on failure.
    CDocument* OpenDocumentFile(const QString& path);

    // A text from the settings store; an absent value gives the default.
    QString ReadProfileText(const QString& section, const QString& entry, const QString& defaultValue = QString()) const;
    // Writes a text to the settings store; false when it could not be
    // written.
    bool WriteProfileText(const QString& section, const QString& entry, const QString& value);
    QString GetProfilePath() const { return m_profilePath; }

    CSingleDocTemplate* GetDocTemplate() const { return m_docTemplate.get(); }
    CFrameWnd* m_pMainWnd = nullptr;

protected:
    // Exit: closes the main window, which asks the document first.
    void OnAppExit();

private:
    static CWinApp* s_current;

    QString m_appName;
    QString m_helpText;
    QString m_profilePath;
    std::unique_ptr<CSingleDocTemplate> m_docTemplate;
};

#pragma once

#include "platform/ui/CWinApp.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

class CLaunchTokens;
class CSingleInstance;

// The application object: finds the data file, makes sure it exists,
// claims it against a second start, opens it as the one document and
// shows the main window.
class CKestrinApp : public CWinApp
{
    DECLARE_MESSAGE_MAP()
    Q_DECLARE_TR_FUNCTIONS(CKestrinApp)

public:
    CKestrinApp();
    ~CKestrinApp() override;

    bool StartUp() override;

    // The data file: the install directory from the settings file, or the
    // per-user data folder when none is set, followed by "kestrin.dat".
    // Nothing, with the reason, when the setting cannot be used.
    std::optional<QString> DataFilePath(QString* problem) const;

protected:
    void OnAppAbout();
    // Writes the notes to a new rescue file beside the data file, else in
    // the per-user data folder, and says where on standard error; only
    // when neither can be written does it say the changes are lost.
    void RescueUnsavedChanges() override;

private:
    // The per-user data folder, where the data file is when no folder is
    // set.
    static QString UserDataFolder();
    // True when this start may go on with the file. A second start on it
    // brings the first one's window to the front and ends with status 0.
    bool ClaimDataFile(const QString& path);
    void RaiseMainWindow(const CLaunchTokens& tokens) const;
    void ReportStartUpFailure(const QString& text);
    // A line on standard error, where nobody is asked anything.
    static void Warn(const QString& text);

    std::unique_ptr<CSingleInstance> m_instance;
};

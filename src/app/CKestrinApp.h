#pragma once

#include "platform/ui/CWinApp.h"

// The application object: finds the data file, makes sure it exists,
// opens it as the one document and shows the main window.
class CKestrinApp : public CWinApp
{
    DECLARE_MESSAGE_MAP()

public:
    CKestrinApp();

    bool StartUp() override;

    // The data file: the install directory from the settings store, or the
    // per-user data folder when none is set, followed by "kestrin.dat".
    QString DataFilePath() const;

protected:
    void OnAppAbout();
};

#pragma once

#include "ui/CCaptionDialog.h"

#include <memory>

class CProfileFile;

namespace Ui {
class CUnlockNoteDlg;
}

// The unlock check: asks for the user password before a command touches a
// locked note. Confirming compares what was typed with the stored password
// and leaves the outcome in Result(); the command that ran the check reads
// it and reports a wrong password itself. The stored password is verified
// against its hash and never read back in plain form.
class CUnlockNoteDlg : public CCaptionDialog
{
public:
    // The outcomes of the check.
    static constexpr int RESULT_NOT_CONFIRMED = -1;
    static constexpr int RESULT_WRONG = 0;
    static constexpr int RESULT_CONFIRMED = 1;

    // The settings file that holds the password.
    CUnlockNoteDlg(const CProfileFile& settings, CModalRuns& runs, QWidget* parent);
    ~CUnlockNoteDlg() override;

    // RESULT_NOT_CONFIRMED until a confirmed check has compared the typed
    // text, then RESULT_CONFIRMED for the user password and RESULT_WRONG
    // for anything else.
    int Result() const { return m_nResult; }

protected:
    bool Validate() override;

private:
    const CProfileFile& m_settings;
    std::unique_ptr<Ui::CUnlockNoteDlg> m_ui;
    int m_nResult = RESULT_NOT_CONFIRMED;
};

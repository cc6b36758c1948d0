#pragma once

#include "platform/ui/CDialog.h"

#include <QString>

// The unlock check: asks for the user password before a command touches a
// locked note. Confirming compares what was typed with the stored password
// and leaves the outcome in m_nResult; the command that ran the check reads
// it and reports a wrong password itself. The stored password is verified
// against its hash and never read back in plain form.
class CUnlockNoteDlg : public CDialog
{
public:
    // The outcomes of the check.
    static constexpr int RESULT_NOT_CONFIRMED = -1;
    static constexpr int RESULT_WRONG = 0;
    static constexpr int RESULT_CONFIRMED = 1;

    explicit CUnlockNoteDlg(QWidget* parentWindow);

    void DoDataExchange(CDataExchange* pDX) override;

    // -1 until a confirmed check has compared the typed text, then 1 for
    // the user password and 0 for anything else.
    int m_nResult = RESULT_NOT_CONFIRMED;
    // What was typed; wiped as soon as it has been compared.
    QString m_strEntered;
};

#pragma once

#include "platform/ui/CDialog.h"

#include <QCoreApplication>
#include <QString>

// Sets the one user password: the old password, the new one and the new one
// again. The new entries must agree and the old one must be the stored
// password (the empty one while none is stored); either mismatch gets the
// same single message and the dialog stays open. Only a salted hash of the
// new password is stored.
class CChangePasswordDlg : public CDialog
{
    Q_DECLARE_TR_FUNCTIONS(CChangePasswordDlg)

public:

    explicit CChangePasswordDlg(QWidget* parentWindow);

    void DoDataExchange(CDataExchange* pDX) override;
    // The typed passwords stay in the fields no longer than one attempt,
    // and are wiped: the boxes still hold them for the next.
    void OnOK() override;

    QString m_strNew;
    QString m_strOld;
    QString m_strConfirm;

private:
    // Compares the entries and stores the new password; false, after
    // telling the user why, when it was not stored.
    bool StoreNewPassword() const;
};

#pragma once

#include "ui/CCaptionDialog.h"

#include <memory>

class CProfileFile;

namespace Ui {
class CChangePasswordDlg;
}

// Sets the one user password: the old password, the new one and the new one
// again. The new entries must agree and the old one must be the stored
// password (the empty one while none is stored); either mismatch gets the
// same single message and the dialog stays open. Only a salted hash of the
// new password is stored, when the dialog is confirmed.
class CChangePasswordDlg : public CCaptionDialog
{
    Q_DECLARE_TR_FUNCTIONS(CChangePasswordDlg)

public:
    // The settings file that holds the password.
    CChangePasswordDlg(CProfileFile& settings, CModalRuns& runs, QWidget* parent);
    ~CChangePasswordDlg() override;

protected:
    bool Validate() override;

private:
    // Compares the entries and stores the new password; false, after
    // telling the user why, when it was not stored.
    bool StoreNewPassword(const QString& newPassword, const QString& oldPassword, const QString& confirmation);

    CProfileFile& m_settings;
    std::unique_ptr<Ui::CChangePasswordDlg> m_ui;
};

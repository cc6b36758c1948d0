#include "dialogs/CChangePasswordDlg.h"

#include "platform/core/CProfileFile.h"
#include "platform/core/WipeText.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CMessageBox.h"
#include "platform/ui/DataExchange.h"
#include "resources/ResourceIds.h"
#include "store/CUserPassword.h"

CChangePasswordDlg::CChangePasswordDlg(CProfileFile& settings, QWidget* parentWindow)
    : CDialog(IDD_CHANGE_PASSWORD, parentWindow)
    , m_settings(settings)
{
}

void CChangePasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_PASSWORD_NEW, m_strNew);
    DDV_MaxChars(pDX, m_strNew, PASSWORD_LIMIT);
    DDX_Text(pDX, IDC_PASSWORD_OLD, m_strOld);
    DDV_MaxChars(pDX, m_strOld, PASSWORD_LIMIT);
    DDX_Text(pDX, IDC_PASSWORD_CONFIRM, m_strConfirm);
    DDV_MaxChars(pDX, m_strConfirm, PASSWORD_LIMIT);
    if (pDX->m_bSaveAndValidate && !StoreNewPassword())
        pDX->Fail();
}

bool CChangePasswordDlg::StoreNewPassword() const
{
    // The new entries first, then the old password against the stored
    // hash; one message for both, so it does not tell which was wrong.
    if (m_strNew != m_strConfirm || !CUserPassword::Matches(m_settings, m_strOld)) {
        QString text = tr("Error occurred during validation");
        const QString problem = CUserPassword::Problem(m_settings);
        if (!problem.isEmpty())
            text += QStringLiteral("\n\n") + problem;
        CMessageBox::Show(text, tr("Error"));
        return false;
    }
    if (!CUserPassword::Store(m_settings, m_strNew)) {
        CMessageBox::Show(tr("The new password could not be saved in %1: %2\nThe password has not changed.")
                              .arg(m_settings.Path(), m_settings.ErrorString()),
                          tr("Error"));
        return false;
    }
    return true;
}

void CChangePasswordDlg::OnOK()
{
    CDialog::OnOK();
    WipeText(m_strNew);
    WipeText(m_strOld);
    WipeText(m_strConfirm);
}

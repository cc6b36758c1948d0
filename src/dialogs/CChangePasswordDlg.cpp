#include "dialogs/CChangePasswordDlg.h"

#include "platform/core/WipeText.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CMessageBox.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DataExchange.h"
#include "resources/ResourceIds.h"
#include "store/CUserPassword.h"

CChangePasswordDlg::CChangePasswordDlg(QWidget* parentWindow)
    : CDialog(IDD_CHANGE_PASSWORD, parentWindow)
{
}

void CChangePasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_PASSWORD_NEW, m_strNew);
    DDV_MaxChars(pDX, m_strNew, CUserPassword::LENGTH_LIMIT);
    DDX_Text(pDX, IDC_PASSWORD_OLD, m_strOld);
    DDV_MaxChars(pDX, m_strOld, CUserPassword::LENGTH_LIMIT);
    DDX_Text(pDX, IDC_PASSWORD_CONFIRM, m_strConfirm);
    DDV_MaxChars(pDX, m_strConfirm, CUserPassword::LENGTH_LIMIT);
    if (pDX->m_bSaveAndValidate && !StoreNewPassword())
        pDX->Fail();
}

bool CChangePasswordDlg::StoreNewPassword() const
{
    // The new entries first, then the old password against the stored
    // hash; one message for both, so it does not tell which was wrong.
    CProfileFile& settings = CWinApp::Current()->Profile();
    if (m_strNew != m_strConfirm || !CUserPassword::Matches(settings, m_strOld)) {
        QString text = tr("Error occurred during validation");
        const QString problem = CUserPassword::Problem(settings);
        if (!problem.isEmpty())
            text += QStringLiteral("\n\n") + problem;
        CMessageBox::Show(text, tr("Error"));
        return false;
    }
    if (!CUserPassword::Store(settings, m_strNew)) {
        CMessageBox::Show(tr("The new password could not be saved in %1: %2\nThe password has not changed.")
                              .arg(settings.Path(), settings.ErrorString()),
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

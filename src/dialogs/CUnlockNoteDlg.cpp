#include "dialogs/CUnlockNoteDlg.h"

#include "platform/core/WipeText.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DataExchange.h"
#include "resources/ResourceIds.h"
#include "store/CUserPassword.h"

CUnlockNoteDlg::CUnlockNoteDlg(QWidget* parentWindow)
    : CDialog(IDD_UNLOCK_NOTE, parentWindow)
{
}

void CUnlockNoteDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_UNLOCK_PASSWORD, m_strEntered);
    DDV_MaxChars(pDX, m_strEntered, CUserPassword::LENGTH_LIMIT);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Exact: nothing is trimmed or case-folded. The store is read afresh,
    // so a password changed since the last check counts at once.
    m_nResult = CUserPassword::Matches(CWinApp::Current()->Profile(), m_strEntered) ? RESULT_CONFIRMED : RESULT_WRONG;
    WipeText(m_strEntered);
}

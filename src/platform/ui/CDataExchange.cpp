/*
 * PrepareCtrl records each control the exchange works on, so Fail can return the focus there
 * before throwing the Failure that UpdateData catches.
 */
#include "platform/ui/CDataExchange.h"

#include "platform/ui/CDialog.h"

#include <QWidget>

CDataExchange::CDataExchange(CDialog* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate)
    , m_pDlgWnd(dialog)
{
}

QWidget* CDataExchange::PrepareCtrl(int id)
{
    m_pLastControl = m_pDlgWnd->GetDlgItem(id);
    // An id the dialog lacks ends the program.
    if (!m_pLastControl)
        qFatal("Data exchange with control %d, which the dialog does not have", id);
    return m_pLastControl;
}

void CDataExchange::Fail()
{
    if (m_pLastControl)
        m_pLastControl->setFocus(Qt::OtherFocusReason);
    throw Failure{};
}

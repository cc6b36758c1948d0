/*
 * Wraps a dialog control as a check box: ControlCast converts the widget at construction, and the
 * check methods go straight to that QCheckBox.
 */
#include "platform/ui/CButton.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/ControlCast.h"

#include <QCheckBox>

CButton::CButton(const CDialog* dialog, int id)
    : CButton(dialog->GetDlgItem(id))
{
}

CButton::CButton(QWidget* widget)
    : m_pCheck(ControlCast<QCheckBox>(widget, "CButton"))
{
}

bool CButton::GetCheck() const
{
    return m_pCheck->isChecked();
}

void CButton::SetCheck(bool checked)
{
    m_pCheck->setChecked(checked);
}

/*
 * Moves field values between a dialog and its controls, one direction per exchange. Loading sets
 * each control from its field, and saving reads each control back into its field. Each exchange
 * wraps the control that PrepareCtrl returns for the id. DDV_MaxChars acts on the last exchanged
 * control, so it must follow that control's exchange.
 */
#include "platform/ui/DataExchange.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

// Exchanges a value with a control wrapper in the exchange's direction.
template <class Control, class Value, class Getter, class Setter>
void Exchange(CDataExchange* pDX, int id, Value& value, Getter get, Setter set)
{
    Control control(pDX->PrepareCtrl(id));
    if (pDX->m_bSaveAndValidate)
        value = (control.*get)();
    else
        (control.*set)(value);
}

void LimitLastControl(CDataExchange* pDX, int maxChars)
{
    QWidget* control = pDX->LastControl();
    // A combo box gets the combo wrapper's limit; every other control is handed to the edit
    // wrapper.
    if (qobject_cast<QComboBox*>(control))
        CComboBox(control).LimitText(maxChars);
    else
        CEdit(control).LimitText(maxChars);
}

} // namespace

void DDX_Text(CDataExchange* pDX, int id, QString& value)
{
    Exchange<CEdit>(pDX, id, value, &CEdit::GetWindowText, &CEdit::SetWindowText);
}

void DDX_Check(CDataExchange* pDX, int id, bool& value)
{
    Exchange<CButton>(pDX, id, value, &CButton::GetCheck, &CButton::SetCheck);
}

void DDX_CBString(CDataExchange* pDX, int id, QString& value)
{
    Exchange<CComboBox>(pDX, id, value, &CComboBox::GetWindowText, &CComboBox::SetWindowText);
}

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars)
{
    if (!pDX->m_bSaveAndValidate) {
        LimitLastControl(pDX, maxChars);
        return;
    }
    // QString::size counts UTF-16 units, so with maxChars 10 a text of 11 units is refused.
    if (value.size() <= maxChars)
        return;
    CMessageBox::Show(QCoreApplication::translate("DataExchange", "Please enter no more than %1 characters.")
                          .arg(maxChars),
                      QCoreApplication::applicationName());
    // The exchange is failed only after the message box returns.
    pDX->Fail();
}

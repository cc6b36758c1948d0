/*
 * Wraps a dialog's QComboBox, converted once at construction. The text methods work on its edit
 * line, and AddString inserts each text where AddStringRow says.
 */
#include "platform/ui/CComboBox.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/CLineInput.h"
#include "platform/ui/ControlCast.h"
#include "platform/ui/ItemOrder.h"

#include <QComboBox>
#include <QLineEdit>

CComboBox::CComboBox(const CDialog* dialog, int id)
    : CComboBox(dialog->GetDlgItem(id))
{
}

CComboBox::CComboBox(QWidget* widget)
    : m_pCombo(ControlCast<QComboBox>(widget, "CComboBox"))
{
}

int CComboBox::AddString(const QString& text)
{
    const int index = AddStringRow(*m_pCombo, *m_pCombo->model(), text);
    // A combo box selects the first entry that comes into an empty list,
    // which would replace the text of the edit field.
    const QString typed = GetWindowText();
    // Taken before inserting: only a list that had no selection gets its selection cleared again
    // and its typed text put back.
    const bool noneSelected = m_pCombo->currentIndex() < 0;
    m_pCombo->insertItem(index, text);
    if (noneSelected && m_pCombo->currentIndex() >= 0) {
        m_pCombo->setCurrentIndex(-1);
        SetWindowText(typed);
    }
    return index;
}

int CComboBox::GetCount() const
{
    return m_pCombo->count();
}

QString CComboBox::GetLBText(int index) const
{
    return m_pCombo->itemText(index);
}

void CComboBox::LimitText(int limit)
{
    // The limit is set on the edit line, so it bounds what is typed in the edit field.
    CLineInput::Of(*m_pCombo->lineEdit()).SetLimit(limit);
}

QString CComboBox::GetWindowText() const
{
    return m_pCombo->lineEdit()->text();
}

void CComboBox::SetWindowText(const QString& text)
{
    m_pCombo->setEditText(text);
}

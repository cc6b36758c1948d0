#pragma once

class CDialog;
class QWidget;

// One data exchange between a dialog's fields and its controls, in one
// direction: loading fills the controls, saving reads them back and
// validates. A failed validation stops the exchange at once.
class CDataExchange
{
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate);

    bool m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

    // The control the next exchange works on; validations after it refer
    // to it.
    QWidget* PrepareCtrl(int id);
    QWidget* LastControl() const { return m_pLastControl; }
    // Gives the focus back to the last control and ends the exchange as
    // failed; the dialog stays open. The caller has told the user why.
    [[noreturn]] void Fail();

private:
    friend class CDialog;
    // Carries a failure out of the dialog's exchange to UpdateData.
    struct Failure
    {
    };

    QWidget* m_pLastControl = nullptr;
};

#pragma once

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CModalSeam.h"

#include <memory>

class CDataExchange;
class CDialogWindow;
class QDialog;
class QWidget;

// End codes of a modal run; also the command ids of confirming and
// cancelling.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// A modal dialog built from a dialog template. The window exists only
// during DoModal; the object and its fields outlive it, so a dialog kept as
// a member can run again and show what it kept.
class CDialog : public CCmdTarget
{
    DECLARE_MESSAGE_MAP()

public:
    explicit CDialog(int templateId, QWidget* parentWindow = nullptr);
    ~CDialog() override;

    // Builds the window, initialises it and runs it: the end code, IDOK
    // when confirmed, or -1 when the template is missing or no test script
    // answers it.
    int DoModal();
    // Loading fills the controls from the fields; saving reads them back
    // and validates. False when a validation failed.
    bool UpdateData(bool saveAndValidate = true);
    void EndDialog(int result);

    // Loads the fields into the controls. True gives the focus to the first
    // tab stop; false means the dialog has placed the focus itself.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    // Saves and validates; only when that succeeds, ends with IDOK.
    virtual void OnOK();
    // Ends with IDCANCEL and exchanges nothing.
    virtual void OnCancel();

    // The control with the id, or nullptr while the window is not up.
    QWidget* GetDlgItem(int id) const;
    QDialog* GetWindow() const;

    // What a user does, for test scripts: the same paths as a click on the
    // caption's OK button and on the close box.
    void PressOk();
    void PressClose();

private:
    void RunScript(const CModalSeam::Script& script);

    int m_nIDTemplate;
    QWidget* m_pParentWnd;
    std::unique_ptr<CDialogWindow> m_pWindow;
    int m_nModalResult = IDCANCEL;
    bool m_bEnded = false;
};

#include "platform/ui/CDialog.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialogWindow.h"
#include "platform/ui/CModalRuns.h"
#include "platform/ui/CModalSeam.h"
#include "platform/ui/CResourceLibrary.h"

#include <QCoreApplication>
#include <QDebug>
#include <QAbstractButton>

BEGIN_MESSAGE_MAP(CDialog, CCmdTarget)
    OnCommand(IDOK, &ThisClass::OnOK),
    OnCommand(IDCANCEL, &ThisClass::OnCancel),
END_MESSAGE_MAP()

CDialog::CDialog(int templateId, QWidget* parentWindow)
    : m_nIDTemplate(templateId)
    , m_pParentWnd(parentWindow)
{
}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = CResourceLibrary::FindDialog(m_nIDTemplate);
    if (!dialogTemplate) {
        qWarning("Dialog template %d is missing", m_nIDTemplate);
        return -1;
    }
    // While the program closes, a handler that is still unwinding must
    // not start another run.
    if (CModalRuns::IsClosing())
        return IDCANCEL;
    const CModalSeam::Script script = CModalSeam::TakeNext();
    if (!script && CModalSeam::IsStrict()) {
        CModalSeam::ReportUnanswered(QStringLiteral("dialog \"%1\"").arg(QString::fromUtf16(dialogTemplate->caption)));
        return -1;
    }

    m_pWindow = std::make_unique<CDialogWindow>(*this, *dialogTemplate, m_pParentWnd);
    m_nModalResult = IDCANCEL;
    m_bEnded = false;
    const CModalRuns::Scope run([this] { EndDialog(IDCANCEL); });
    if (OnInitDialog())
        m_pWindow->FocusFirstTabStop();
    if (!m_bEnded) {
        if (script)
            RunScript(script);
        else
            m_pWindow->exec();
    }
    m_pWindow.reset();
    return m_nModalResult;
}

// Shows the window without a modal loop and lets the script be the user.
// A dialog the script leaves open ends as cancelled.
void CDialog::RunScript(const CModalSeam::Script& script)
{
    m_pWindow->show();
    m_pWindow->activateWindow();
    // Activation arrives as an event; the script types where the focus is.
    QCoreApplication::processEvents();
    script(*this);
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CDataExchange::Failure&) {
        return false;
    }
    return true;
}

void CDialog::EndDialog(int result)
{
    // The first end counts: a close of the program that cancels every
    // dialog must not undo an OK that came just before it.
    if (m_bEnded)
        return;
    m_nModalResult = result;
    m_bEnded = true;
    if (m_pWindow)
        m_pWindow->done(result);
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

QWidget* CDialog::GetDlgItem(int id) const
{
    return m_pWindow ? m_pWindow->Control(id) : nullptr;
}

QDialog* CDialog::GetWindow() const
{
    return m_pWindow.get();
}

void CDialog::PressOk()
{
    m_pWindow->CaptionOkButton()->click();
}

void CDialog::PressClose()
{
    m_pWindow->close();
}

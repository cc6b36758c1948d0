#include "dialogs/CUnlockNoteDlg.h"

#include "core/WipeText.h"
#include "store/CUserPassword.h"
#include "ui/CLineInput.h"

#include "ui_CUnlockNoteDlg.h"

CUnlockNoteDlg::CUnlockNoteDlg(const CProfileFile& settings, CModalRuns& runs, QWidget* parent)
    : CCaptionDialog(runs, parent)
    , m_settings(settings)
    , m_ui(std::make_unique<Ui::CUnlockNoteDlg>())
{
    m_ui->setupUi(Body());
    CLineInput::Of(*m_ui->password).SetLimit(CUserPassword::LENGTH_LIMIT);
}

CUnlockNoteDlg::~CUnlockNoteDlg() = default;

bool CUnlockNoteDlg::Validate()
{
    // What was typed is wiped as soon as it has been compared.
    QString entered = m_ui->password->text();
    if (!FitsLimit(*m_ui->password, entered.size(), CUserPassword::LENGTH_LIMIT)) {
        WipeText(entered);
        return false;
    }
    // Exact: nothing is trimmed or case-folded. The store is read afresh,
    // so a password changed since the last check counts at once.
    m_nResult = CUserPassword::Matches(m_settings, entered) ? RESULT_CONFIRMED : RESULT_WRONG;
    WipeText(entered);
    return true;
}

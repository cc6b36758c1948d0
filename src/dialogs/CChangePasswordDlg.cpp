#include "dialogs/CChangePasswordDlg.h"

#include "core/CProfileFile.h"
#include "core/WipeText.h"
#include "store/CUserPassword.h"
#include "ui/CLineInput.h"
#include "ui/CModalRuns.h"

#include "ui_CChangePasswordDlg.h"

CChangePasswordDlg::CChangePasswordDlg(CProfileFile& settings, CModalRuns& runs, QWidget* parent)
    : CCaptionDialog(runs, parent)
    , m_settings(settings)
    , m_ui(std::make_unique<Ui::CChangePasswordDlg>())
{
    m_ui->setupUi(Body());
    for (QLineEdit* box : {m_ui->oldPassword, m_ui->newPassword, m_ui->confirmPassword})
        CLineInput::Of(*box).SetLimit(CUserPassword::LENGTH_LIMIT);
}

CChangePasswordDlg::~CChangePasswordDlg() = default;

bool CChangePasswordDlg::Validate()
{
    // The typed passwords are read for one attempt only and wiped after it;
    // the boxes still hold them for the next.
    QString newPassword = m_ui->newPassword->text();
    QString oldPassword = m_ui->oldPassword->text();
    QString confirmation = m_ui->confirmPassword->text();
    const bool stored = FitsLimit(*m_ui->newPassword, newPassword.size(), CUserPassword::LENGTH_LIMIT)
        && FitsLimit(*m_ui->oldPassword, oldPassword.size(), CUserPassword::LENGTH_LIMIT)
        && FitsLimit(*m_ui->confirmPassword, confirmation.size(), CUserPassword::LENGTH_LIMIT)
        && StoreNewPassword(newPassword, oldPassword, confirmation);
    WipeText(newPassword);
    WipeText(oldPassword);
    WipeText(confirmation);
    return stored;
}

bool CChangePasswordDlg::StoreNewPassword(const QString& newPassword, const QString& oldPassword,
                                          const QString& confirmation)
{
    // The new entries first, then the old password against the stored
    // hash; one message for both, so it does not tell which was wrong.
    if (newPassword != confirmation || !CUserPassword::Matches(m_settings, oldPassword)) {
        QString text = tr("Error occurred during validation");
        const QString problem = CUserPassword::Problem(m_settings);
        if (!problem.isEmpty())
            text += QStringLiteral("\n\n") + problem;
        Runs().Show(text, tr("Error"));
        return false;
    }
    if (!CUserPassword::Store(m_settings, newPassword)) {
        Runs().Show(tr("The new password could not be saved in %1: %2\nThe password has not changed.")
                        .arg(m_settings.Path(), m_settings.ErrorString()),
                    tr("Error"));
        return false;
    }
    return true;
}

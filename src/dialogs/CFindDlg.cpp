/*
 * Builds the Find controls inside the caption dialog's body and caps the search box at
 * FIND_TEXT_LIMIT; each setter and getter reads or writes the controls directly, so a value is
 * whatever the widget holds when it is called.
 */
#include "dialogs/CFindDlg.h"

#include "ui/CLineInput.h"

#include "ui_CFindDlg.h"

CFindDlg::CFindDlg(CModalRuns& runs, QWidget* parent)
    : CCaptionDialog(runs, parent)
    , m_ui(std::make_unique<Ui::CFindDlg>())
{
    m_ui->setupUi(Body());
    CLineInput::Of(*m_ui->findText).SetLimit(FIND_TEXT_LIMIT);
}

CFindDlg::~CFindDlg() = default;

void CFindDlg::SetFindText(const QString& text)
{
    m_ui->findText->setText(text);
}

QString CFindDlg::FindText() const
{
    return m_ui->findText->text();
}

void CFindDlg::SetMatchCase(bool matchCase)
{
    m_ui->matchCase->setChecked(matchCase);
}

bool CFindDlg::MatchCase() const
{
    return m_ui->matchCase->isChecked();
}

void CFindDlg::SetTitlesOnly(bool titlesOnly)
{
    m_ui->titlesOnly->setChecked(titlesOnly);
}

bool CFindDlg::TitlesOnly() const
{
    return m_ui->titlesOnly->isChecked();
}

bool CFindDlg::Validate()
{
    // Only the length is checked, so the empty text passes.
    return FitsLimit(*m_ui->findText, m_ui->findText->text().size(), FIND_TEXT_LIMIT);
}

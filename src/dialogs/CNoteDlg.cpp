#include "dialogs/CNoteDlg.h"

#include "core/WipeText.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "ui/CCrLfText.h"
#include "ui/CEditLimit.h"
#include "ui/CLineInput.h"
#include "ui/SortedRow.h"

#include "ui_CNoteDlg.h"

#include <algorithm>

CNoteDlg::CNoteDlg(CKestrinDoc& doc, CModalRuns& runs, QWidget* parent)
    : CCaptionDialog(runs, parent)
    , m_doc(doc)
    , m_ui(std::make_unique<Ui::CNoteDlg>())
{
    m_ui->setupUi(Body());
    CLineInput::Of(*m_ui->title).SetLimit(CNoteInfo::TITLE_LIMIT);
    CEditLimit::Apply(*m_ui->text, CNoteInfo::TEXT_LIMIT);

    QComboBox& category = *m_ui->category;
    // The list changes only here: typing must not complete to a listed
    // entry.
    category.setCompleter(nullptr);
    CLineInput::Of(*category.lineEdit()).SetLimit(CNoteInfo::CATEGORY_LIMIT);
    category.lineEdit()->setAccessibleName(category.accessibleName());
    for (qsizetype index = 0; index < m_doc.GetCategoryCount(); ++index) {
        const QString entry = m_doc.GetCategoryAt(index);
        category.insertItem(SortedRow(*category.model(), entry), entry);
    }
    // No entry is picked, so the category shows as given even where a
    // listed one begins with it.
    category.setCurrentIndex(-1);
    category.clearEditText();
}

CNoteDlg::~CNoteDlg()
{
    WipeText(m_strText);
}

void CNoteDlg::SetTitle(const QString& title)
{
    m_ui->title->setText(title);
}

QString CNoteDlg::Title() const
{
    return m_ui->title->text();
}

void CNoteDlg::SetCategory(const QString& category)
{
    m_ui->category->setEditText(category);
}

QString CNoteDlg::Category() const
{
    return m_ui->category->currentText().trimmed();
}

void CNoteDlg::SetText(QString text)
{
    WipeText(m_strText);
    m_strText = std::move(text);
    // A longer text than the limit goes in whole: the limit makes room for
    // it while it is loaded, and then lets the user only shorten it.
    CEditLimit::Apply(*m_ui->text, std::max(CNoteInfo::TEXT_LIMIT, static_cast<int>(m_strText.size())));
    CCrLfText::Load(*m_ui->text, m_strText);
    CEditLimit::Apply(*m_ui->text, CNoteInfo::TEXT_LIMIT);
}

bool CNoteDlg::Validate()
{
    // The category's limit applies to what was typed, blanks included.
    if (!FitsLimit(*m_ui->category, m_ui->category->currentText().size(), CNoteInfo::CATEGORY_LIMIT))
        return false;
    QString text = CCrLfText::Save(*m_ui->text);
    if (!FitsLimit(*m_ui->text, text.size(), CNoteInfo::TEXT_LIMIT)) {
        WipeText(text);
        return false;
    }
    if (!FitsLimit(*m_ui->title, m_ui->title->text().size(), CNoteInfo::TITLE_LIMIT)) {
        WipeText(text);
        return false;
    }
    // The text read back takes the place of the one given.
    WipeText(m_strText);
    m_strText = std::move(text);
    // A new category joins the list even when no note is made of the
    // dialog; it is saved with the next change, as it marks nothing.
    const QString category = Category();
    if (!category.isEmpty() && m_doc.FindCategory(category) == -1)
        m_doc.AddCategoryUnmarked(category);
    return true;
}

#include "dialogs/CNoteDlg.h"

#include "platform/core/WipeText.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DataExchange.h"
#include "resources/ResourceIds.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

CNoteDlg::CNoteDlg(CKestrinDoc& doc, QWidget* parentWindow)
    : CDialog(IDD_NOTE, parentWindow)
    , m_doc(doc)
{
}

CNoteDlg::~CNoteDlg()
{
    WipeText(m_strText);
}

bool CNoteDlg::OnInitDialog()
{
    // The fields go in first, while the category list is still empty, so
    // the category shows as stored even where a listed one begins with it.
    CDialog::OnInitDialog();
    CComboBox categories(this, IDC_NOTE_CATEGORY);
    for (qsizetype index = 0; index < m_doc.GetCategoryCount(); ++index)
        categories.AddString(m_doc.GetCategoryAt(index));
    return true;
}

void CNoteDlg::DoDataExchange(CDataExchange* pDX)
{
    // The category's limit applies to what was typed, blanks included.
    DDX_CBString(pDX, IDC_NOTE_CATEGORY, m_strCategory);
    DDV_MaxChars(pDX, m_strCategory, CNoteInfo::CATEGORY_LIMIT);
    // The text read back takes the place of the one given.
    if (pDX->m_bSaveAndValidate)
        WipeText(m_strText);
    DDX_Text(pDX, IDC_NOTE_TEXT, m_strText);
    DDV_MaxChars(pDX, m_strText, CNoteInfo::TEXT_LIMIT);
    DDX_Text(pDX, IDC_NOTE_TITLE, m_strTitle);
    DDV_MaxChars(pDX, m_strTitle, CNoteInfo::TITLE_LIMIT);
    m_strCategory = m_strCategory.trimmed();
    if (!pDX->m_bSaveAndValidate || m_strCategory.isEmpty())
        return;
    // A new category joins the list even when no note is made of the
    // dialog; it is saved with the next change, as it marks nothing.
    if (m_doc.FindCategory(m_strCategory) == -1)
        m_doc.AddCategory(m_strCategory);
}

#include "dialogs/CCategoryListDlg.h"

#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "resources/ResourceIds.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

BEGIN_MESSAGE_MAP(CCategoryListDlg, CDialog)
    OnCommand(IDC_CATEGORY_ADD, &ThisClass::OnAddCategory),
    OnCommand(IDC_CATEGORY_DELETE, &ThisClass::OnDeleteCategory),
END_MESSAGE_MAP()

CCategoryListDlg::CCategoryListDlg(CKestrinDoc& doc, QWidget* parentWindow)
    : CDialog(IDD_CATEGORY_LIST, parentWindow)
    , m_doc(doc)
{
}

bool CCategoryListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CEdit(this, IDC_CATEGORY_NAME).LimitText(CNoteInfo::CATEGORY_LIMIT);
    CListBox list(this, IDC_CATEGORY_LIST);
    for (qsizetype index = 0; index < m_doc.GetCategoryCount(); ++index)
        list.AddString(m_doc.GetCategoryAt(index));
    return true;
}

void CCategoryListDlg::OnAddCategory()
{
    // The box keeps its text and nothing else changes but the two lists;
    // a text that adds nothing shows nothing either.
    const CEdit edit(this, IDC_CATEGORY_NAME);
    if (edit.LineLength() == 0)
        return;
    const QString category = edit.GetWindowText().trimmed();
    if (category.isEmpty())
        return;
    if (m_doc.FindCategory(category) != -1)
        return;
    m_doc.AddCategory(category);
    CListBox(this, IDC_CATEGORY_LIST).AddString(category);
    m_doc.MarkModified();
}

void CCategoryListDlg::OnDeleteCategory()
{
    CListBox list(this, IDC_CATEGORY_LIST);
    if (list.GetSelCount() == 0)
        return;
    const QList<int> selected = list.GetSelItems();
    // From the highest entry down, so a deletion never moves an entry that
    // is still to come.
    for (auto index = selected.crbegin(); index != selected.crend(); ++index) {
        const qsizetype position = m_doc.FindCategory(list.GetText(*index));
        if (position == -1)
            continue;
        m_doc.RemoveCategory(position);
        list.DeleteString(*index);
        m_doc.MarkModified();
    }
}

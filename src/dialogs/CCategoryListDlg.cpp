#include "dialogs/CCategoryListDlg.h"

#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "resources/ResourceIds.h"
#include "store/CKestrinDoc.h"
#include "view/CKestrinView.h"

BEGIN_MESSAGE_MAP(CCategoryListDlg, CDialog)
    OnCommand(IDC_CATEGORY_ADD, &ThisClass::OnAddCategory),
    OnCommand(IDC_CATEGORY_DELETE, &ThisClass::OnDeleteCategory),
END_MESSAGE_MAP()

CCategoryListDlg::CCategoryListDlg(CKestrinView* view)
    : CDialog(IDD_CATEGORY_LIST, view->GetWidget())
    , m_pView(view)
{
}

CKestrinDoc* CCategoryListDlg::Document() const
{
    return m_pView->GetDocument();
}

bool CCategoryListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CEdit(this, IDC_CATEGORY_NAME).LimitText(CATEGORY_LIMIT);
    CListBox list(this, IDC_CATEGORY_LIST);
    const CKestrinDoc* doc = Document();
    for (qsizetype index = 0; index < doc->GetCategoryCount(); ++index)
        list.AddString(doc->GetCategoryAt(index));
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
    CKestrinDoc* doc = Document();
    if (doc->FindCategory(category) != -1)
        return;
    doc->AddCategory(category);
    CListBox(this, IDC_CATEGORY_LIST).AddString(category);
    doc->MarkModified();
}

void CCategoryListDlg::OnDeleteCategory()
{
    CListBox list(this, IDC_CATEGORY_LIST);
    if (list.GetSelCount() == 0)
        return;
    const QList<int> selected = list.GetSelItems();
    CKestrinDoc* doc = Document();
    // From the highest entry down, so a deletion never moves an entry that
    // is still to come.
    for (auto index = selected.crbegin(); index != selected.crend(); ++index) {
        const qsizetype position = doc->FindCategory(list.GetText(*index));
        if (position == -1)
            continue;
        doc->RemoveCategory(position);
        list.DeleteString(*index);
        doc->MarkModified();
    }
}

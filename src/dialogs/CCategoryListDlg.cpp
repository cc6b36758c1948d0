#include "dialogs/CCategoryListDlg.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "ui/CLineInput.h"
#include "ui/SortedRow.h"

#include "ui_CCategoryListDlg.h"

#include <algorithm>

CCategoryListDlg::CCategoryListDlg(CKestrinDoc& doc, CModalRuns& runs, QWidget* parent)
    : CCaptionDialog(runs, parent)
    , m_doc(doc)
    , m_ui(std::make_unique<Ui::CCategoryListDlg>())
{
    m_ui->setupUi(Body());
    CLineInput::Of(*m_ui->categoryName).SetLimit(CNoteInfo::CATEGORY_LIMIT);
    for (qsizetype index = 0; index < m_doc.GetCategoryCount(); ++index)
        AddEntry(m_doc.GetCategoryAt(index));
    connect(m_ui->addButton, &QPushButton::clicked, this, &CCategoryListDlg::OnAddCategory);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &CCategoryListDlg::OnDeleteCategory);
}

CCategoryListDlg::~CCategoryListDlg() = default;

void CCategoryListDlg::AddEntry(const QString& category)
{
    QListWidget& list = *m_ui->categoryList;
    list.insertItem(SortedRow(*list.model(), category), category);
}

void CCategoryListDlg::OnAddCategory()
{
    // The box keeps its text and nothing else changes but the two lists;
    // a text that adds nothing shows nothing either.
    const QString category = m_ui->categoryName->text().trimmed();
    if (category.isEmpty() || m_doc.FindCategory(category) != -1)
        return;
    m_doc.AddCategory(category);
    AddEntry(category);
}

void CCategoryListDlg::OnDeleteCategory()
{
    QListWidget& list = *m_ui->categoryList;
    QList<int> selected;
    for (const QModelIndex& index : list.selectionModel()->selectedRows())
        selected.append(index.row());
    std::ranges::sort(selected);
    // From the highest entry down, so a deletion never moves an entry that
    // is still to come.
    for (auto row = selected.crbegin(); row != selected.crend(); ++row) {
        const qsizetype position = m_doc.FindCategory(list.item(*row)->text());
        if (position == -1)
            continue;
        m_doc.RemoveCategory(position);
        delete list.takeItem(*row);
    }
}

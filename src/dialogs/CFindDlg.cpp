#include "dialogs/CFindDlg.h"

#include "platform/ui/DataExchange.h"
#include "resources/ResourceIds.h"

CFindDlg::CFindDlg()
    : CDialog(IDD_FIND, nullptr)
{
}

void CFindDlg::DoDataExchange(CDataExchange* pDX)
{
    // Any text is accepted, the empty one included: it is in every note.
    DDX_Check(pDX, IDC_FIND_MATCH_CASE, m_bMatchCase);
    DDX_Text(pDX, IDC_FIND_TEXT, m_strFind);
    DDV_MaxChars(pDX, m_strFind, FIND_TEXT_LIMIT);
    DDX_Check(pDX, IDC_FIND_TITLES_ONLY, m_bTitlesOnly);
}

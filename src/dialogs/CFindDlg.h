#pragma once

#include "platform/ui/CDialog.h"

#include <QString>

// The criteria of Find and Find Next. The view keeps one for its whole
// life, so the criteria last from one Find to the next and Find Next reads
// what the last confirmed Find stored.
class CFindDlg : public CDialog
{
public:
    // The longest search text.
    static constexpr int FIND_TEXT_LIMIT = 64;

    CFindDlg();

    void DoDataExchange(CDataExchange* pDX) override;

    bool m_bMatchCase = false;
    QString m_strFind;
    bool m_bTitlesOnly = false;
};

#pragma once

#include "ui/CCaptionDialog.h"

#include <memory>

namespace Ui {
class CFindDlg;
}

// The criteria of Find: the text, whether letter case must match, and
// whether only titles are searched. Any text is accepted, the empty one
// included: it is in every note.
class CFindDlg : public CCaptionDialog
{
public:
    // The longest search text.
    static constexpr int FIND_TEXT_LIMIT = 64;

    CFindDlg(CModalRuns& runs, QWidget* parent);
    ~CFindDlg() override;

    void SetFindText(const QString& text);
    QString FindText() const;
    void SetMatchCase(bool matchCase);
    bool MatchCase() const;
    void SetTitlesOnly(bool titlesOnly);
    bool TitlesOnly() const;

protected:
    bool Validate() override;

private:
    std::unique_ptr<Ui::CFindDlg> m_ui;
};

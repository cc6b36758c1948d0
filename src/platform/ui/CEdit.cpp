/*
 * Wraps a dialog edit box that is either a QLineEdit or a QPlainTextEdit, fixed once at
 * construction; each method branches on which pointer is set, sending limits to CLineInput or
 * CEditLimit and multi-line text through CCrLfText.
 */
#include "platform/ui/CEdit.h"

#include "platform/ui/CCrLfText.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEditLimit.h"
#include "platform/ui/CLineInput.h"
#include "platform/ui/ControlCast.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

CEdit::CEdit(const CDialog* dialog, int id)
    : CEdit(dialog->GetDlgItem(id))
{
}

CEdit::CEdit(QWidget* widget)
    : m_pLine(qobject_cast<QLineEdit*>(widget))
    , m_pText(m_pLine ? nullptr : ControlCast<QPlainTextEdit>(widget, "CEdit"))
{
}

void CEdit::LimitText(int limit)
{
    if (m_pLine)
        CLineInput::Of(*m_pLine).SetLimit(limit);
    else
        CEditLimit::Apply(*m_pText, limit);
}

int CEdit::LineLength() const
{
    if (m_pLine)
        return static_cast<int>(m_pLine->text().size());
    // A block's length counts its closing separator, so one is subtracted; a line "abc" has block
    // length 4 and gives 3.
    return m_pText->textCursor().block().length() - 1;
}

QString CEdit::GetWindowText() const
{
    return m_pLine ? m_pLine->text() : CCrLfText::Save(*m_pText);
}

void CEdit::SetWindowText(const QString& text)
{
    if (m_pLine) {
        m_pLine->setText(text);
        return;
    }
    // The ceiling is raised before loading, so a text longer than the limit goes in whole instead
    // of being trimmed.
    CEditLimit::MakeRoom(*m_pText, static_cast<int>(text.size()));
    CCrLfText::Load(*m_pText, text);
}

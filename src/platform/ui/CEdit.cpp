#include "platform/ui/CEdit.h"

#include "platform/ui/CCrLfText.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEditLimit.h"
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
        CEditLimit::Apply(*m_pLine, limit);
    else
        CEditLimit::Apply(*m_pText, limit);
}

int CEdit::LineLength() const
{
    if (m_pLine)
        return static_cast<int>(m_pLine->text().size());
    return m_pText->textCursor().block().length() - 1;
}

QString CEdit::GetWindowText() const
{
    return m_pLine ? m_pLine->text() : CCrLfText::Save(*m_pText);
}

void CEdit::SetWindowText(const QString& text)
{
    QWidget& widget = m_pLine ? static_cast<QWidget&>(*m_pLine) : *m_pText;
    CEditLimit::MakeRoom(widget, static_cast<int>(text.size()));
    if (m_pLine)
        m_pLine->setText(text);
    else
        CCrLfText::Load(*m_pText, text);
}

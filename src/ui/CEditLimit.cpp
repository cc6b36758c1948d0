#include "ui/CEditLimit.h"

#include "core/WipeText.h"
#include "ui/CCrLfText.h"

#include <QPlainTextEdit>
#include <QTextCursor>

CEditLimit::CEditLimit(QPlainTextEdit& edit)
    : QObject(&edit)
{
}

CEditLimit* CEditLimit::Find(QPlainTextEdit& edit)
{
    for (QObject* child : edit.children()) {
        if (auto* limit = dynamic_cast<CEditLimit*>(child))
            return limit;
    }
    return nullptr;
}

void CEditLimit::Apply(QPlainTextEdit& edit, int limit)
{
    CEditLimit* self = Find(edit);
    if (!self) {
        self = new CEditLimit(edit);
        connect(edit.document(), &QTextDocument::contentsChange, self,
                [self, &edit](int position, int, int added) { self->TrimInsertion(edit, position, added); });
    }
    self->m_nLimit = limit;
    self->m_nCeiling = self->Ceiling(CCrLfText::Length(*edit.document()));
}

// A multi-line box has no maximum of its own: take back the end of an
// insertion that went beyond the ceiling.
void CEditLimit::TrimInsertion(QPlainTextEdit& edit, int position, int added)
{
    if (m_bTrimming)
        return;
    QTextDocument& document = *edit.document();
    int excess = CCrLfText::Length(document) - m_nCeiling;
    if (excess > 0 && added > 0) {
        // A copy of a locked note's plain body, perhaps: wiped once read.
        QString raw = document.toRawText();
        const QStringView text(raw);
        const int end = qMin(position + added, static_cast<int>(text.size()));
        int start = end;
        while (excess > 0 && start > position)
            excess -= CCrLfText::Weight(text[--start]);
        // Half a surrogate pair would stay behind as a broken character.
        if (start > position && text[start].isLowSurrogate() && text[start - 1].isHighSurrogate())
            --start;
        WipeText(raw);
        QTextCursor cursor(&document);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        m_bTrimming = true;
        cursor.removeSelectedText();
        m_bTrimming = false;
    }
    m_nCeiling = Ceiling(CCrLfText::Length(document));
}

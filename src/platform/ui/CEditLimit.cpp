/*
 * Keeps a typing limit on an edit box through one CEditLimit child, found again on each Apply so
 * the signal is connected once. The ceiling is the larger of the limit and the text's length; a
 * line edit enforces it as its maximum length, while a multi-line box has each insertion trimmed
 * back.
 */
#include "platform/ui/CEditLimit.h"

#include "platform/ui/CCrLfText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

CEditLimit::CEditLimit(QWidget& edit)
    : QObject(&edit)
{
}

CEditLimit* CEditLimit::Find(QWidget& edit)
{
    for (QObject* child : edit.children()) {
        if (auto* limit = dynamic_cast<CEditLimit*>(child))
            return limit;
    }
    return nullptr;
}

void CEditLimit::Apply(QLineEdit& edit, int limit)
{
    CEditLimit* self = Find(edit);
    if (!self) {
        self = new CEditLimit(edit);
        // The line edit refuses what is beyond its maximum length; keep
        // that at the limit, or at the length of a longer text put in.
        connect(&edit, &QLineEdit::textChanged, self, [self, &edit](const QString& text) {
            // Recomputed on each change, so shortening an over-long text lowers the ceiling; limit
            // 10 with text of 15 gives 15, and deleting to 12 gives 12.
            self->m_nCeiling = self->Ceiling(static_cast<int>(text.size()));
            edit.setMaxLength(self->m_nCeiling);
        });
    }
    self->m_nLimit = limit;
    self->m_nCeiling = self->Ceiling(static_cast<int>(edit.text().size()));
    edit.setMaxLength(self->m_nCeiling);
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

void CEditLimit::MakeRoom(QWidget& edit, int length)
{
    CEditLimit* self = Find(edit);
    if (!self)
        return;
    // A multi-line box reads the raised ceiling at its next change.
    self->m_nCeiling = qMax(self->m_nCeiling, length);
    if (auto* line = qobject_cast<QLineEdit*>(&edit))
        line->setMaxLength(self->m_nCeiling);
}

// A multi-line box has no maximum of its own: take back the end of an
// insertion that went beyond the ceiling.
void CEditLimit::TrimInsertion(QPlainTextEdit& edit, int position, int added)
{
    // The removal below emits contentsChange again; this flag stops that nested call.
    if (m_bTrimming)
        return;
    QTextDocument& document = *edit.document();
    int excess = CCrLfText::Length(document) - m_nCeiling;
    if (excess > 0 && added > 0) {
        const QString raw = document.toRawText();
        const int end = qMin(position + added, static_cast<int>(raw.size()));
        int start = end;
        // Removes characters from the insertion's end by weight until the excess is covered; with
        // excess 2, an inserted "hello" loses "lo".
        while (excess > 0 && start > position)
            excess -= CCrLfText::Weight(raw[--start]);
        QTextCursor cursor(&document);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        m_bTrimming = true;
        cursor.removeSelectedText();
        m_bTrimming = false;
    }
    // Also runs for deletions, where added is 0, letting the ceiling fall toward the limit.
    m_nCeiling = Ceiling(CCrLfText::Length(document));
}

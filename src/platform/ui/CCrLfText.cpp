#include "platform/ui/CCrLfText.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// Characters the box itself would turn into a line break, and the mark each
// is shown as: signs the usual fonts carry. The last two are the text
// document's own frame marks.
struct BreakMark
{
    char16_t stored;
    char16_t shown;
};

constexpr std::array<BreakMark, 6> BREAK_MARKS{{
    {u'\r', u'\u2190'},
    {u'\n', u'\u2193'},
    {u'\u2028', u'\u21B5'},
    {u'\u2029', u'\u00B6'},
    {u'\uFDD0', u'\uFFFD'},
    {u'\uFDD1', u'\uFFFD'},
}};

// The character format property that tags a mark with what it stands for.
constexpr int STORED_CHARACTER = QTextFormat::UserProperty + 1;

const BreakMark* FindMark(QChar stored)
{
    const auto* it = std::find_if(BREAK_MARKS.begin(), BREAK_MARKS.end(),
                                  [stored](const BreakMark& mark) { return mark.stored == stored.unicode(); });
    return it == BREAK_MARKS.end() ? nullptr : it;
}

void TagMark(QTextDocument& document, int position, QChar stored)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setProperty(STORED_CHARACTER, static_cast<int>(stored.unicode()));
    cursor.mergeCharFormat(format);
}

// One character of the box as saved. A character typed next to a mark may
// carry the mark's tag; only the mark itself stands for the stored one.
QString Saved(QChar shown, const QTextCharFormat& format)
{
    if (format.hasProperty(STORED_CHARACTER)) {
        const QChar stored(static_cast<char16_t>(format.intProperty(STORED_CHARACTER)));
        const BreakMark* mark = FindMark(stored);
        if (mark && mark->shown == shown.unicode())
            return QString(stored);
    }
    return shown == QChar::LineSeparator ? QStringLiteral("\r\n") : QString(shown);
}

} // namespace

void CCrLfText::Load(QPlainTextEdit& edit, const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    QList<QPair<int, QChar>> marks;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            shown += u'\n';
            ++i;
        } else if (const BreakMark* mark = FindMark(text[i])) {
            marks.append({static_cast<int>(shown.size()), text[i]});
            shown += QChar(mark->shown);
        } else {
            shown += text[i];
        }
    }
    // The tags belong to the loaded text; they are no edit to undo.
    QTextDocument& document = *edit.document();
    document.setUndoRedoEnabled(false);
    edit.setPlainText(shown);
    for (const auto& [position, stored] : marks)
        TagMark(document, position, stored);
    document.setUndoRedoEnabled(true);
}

QString CCrLfText::Save(const QPlainTextEdit& edit)
{
    QString text;
    const QTextDocument& document = *edit.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += QStringLiteral("\r\n");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            for (QChar shown : fragment.text())
                text += Saved(shown, format);
        }
    }
    return text;
}

int CCrLfText::Length(const QTextDocument& document)
{
    const QString raw = document.toRawText();
    return static_cast<int>(std::accumulate(raw.begin(), raw.end(), qsizetype(0),
                                            [](qsizetype sum, QChar c) { return sum + Weight(c); }));
}

int CCrLfText::Weight(QChar raw)
{
    // In the raw text a paragraph separator is a line break of the box.
    return raw == QChar::ParagraphSeparator || raw == QChar::LineSeparator ? 2 : 1;
}

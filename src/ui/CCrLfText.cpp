#include "ui/CCrLfText.h"

#include "core/WipeText.h"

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

// The character a mark in the box stands for, or the mark itself when it
// was typed. A character typed next to a mark may carry the mark's tag;
// only the mark itself stands for the stored one.
QChar StoredAt(const QTextDocument& document, int position, QChar shown)
{
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.contains(position))
            continue;
        const QTextCharFormat format = fragment.charFormat();
        if (!format.hasProperty(STORED_CHARACTER))
            break;
        const QChar stored(static_cast<char16_t>(format.intProperty(STORED_CHARACTER)));
        const BreakMark* mark = FindMark(stored);
        return mark && mark->shown == shown.unicode() ? stored : shown;
    }
    return shown;
}

bool IsShownMark(QChar c)
{
    return std::any_of(BREAK_MARKS.begin(), BREAK_MARKS.end(),
                       [c](const BreakMark& mark) { return mark.shown == c.unicode(); });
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
    WipeText(shown);
    for (const auto& [position, stored] : marks)
        TagMark(document, position, stored);
    document.setUndoRedoEnabled(true);
}

QString CCrLfText::Save(const QPlainTextEdit& edit)
{
    // The text may be a locked note's plain body. It is read in one copy,
    // which is wiped, and made in one buffer that never grows (growing
    // would let a partial copy go unwiped).
    const QTextDocument& document = *edit.document();
    QString raw = document.toRawText();
    QString text;
    text.reserve(Length(raw));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar shown = raw[i];
        if (Weight(shown) == 2)
            text += QStringLiteral("\r\n");
        else
            text += IsShownMark(shown) ? StoredAt(document, int(i), shown) : shown;
    }
    WipeText(raw);
    return text;
}

int CCrLfText::Length(const QTextDocument& document)
{
    QString raw = document.toRawText();
    const int length = Length(raw);
    WipeText(raw);
    return length;
}

int CCrLfText::Length(QStringView raw)
{
    return static_cast<int>(std::accumulate(raw.begin(), raw.end(), qsizetype(0),
                                            [](qsizetype sum, QChar c) { return sum + Weight(c); }));
}

int CCrLfText::Weight(QChar raw)
{
    // In the raw text a paragraph separator is a line break of the box.
    return raw == QChar::ParagraphSeparator || raw == QChar::LineSeparator ? 2 : 1;
}

#include "ui/CLineInput.h"

#include <QLineEdit>

#include <algorithm>

namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
        || c == QChar(0x0085);
}

// The inserted text up to its first line break.
QStringView FirstLine(QStringView inserted)
{
    const auto end = std::find_if(inserted.begin(), inserted.end(), IsLineBreak);
    return inserted.first(end - inserted.begin());
}

// The first room units of the text, less a high surrogate whose partner
// would be cut off.
QStringView Fitting(QStringView text, qsizetype room)
{
    if (text.size() <= room)
        return text;
    room = std::max<qsizetype>(room, 0);
    if (room > 0 && text[room - 1].isHighSurrogate())
        --room;
    return text.first(room);
}

} // namespace

CLineInput& CLineInput::Of(QLineEdit& edit)
{
    for (QObject* child : edit.children()) {
        if (auto* input = dynamic_cast<CLineInput*>(child))
            return *input;
    }
    return *new CLineInput(edit);
}

CLineInput::CLineInput(QLineEdit& edit)
    : QObject(&edit)
    , m_edit(edit)
    , m_strBefore(edit.text())
{
    // An edit of the user reports textEdited before textChanged, so the
    // text before it is still known when it is checked.
    connect(&edit, &QLineEdit::textEdited, this, &CLineInput::OnEdited);
    // The box's own text, not the signal's: a fix made while the edit is
    // reported is followed by a late report of the unfixed text.
    connect(&edit, &QLineEdit::textChanged, this, [this] { m_strBefore = m_edit.text(); });
}

void CLineInput::OnEdited(const QString& text)
{
    // The edit replaced what lay between a common start and a common end.
    const QStringView before(m_strBefore);
    const QStringView after(text);
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QStringView inserted = after.mid(head, after.size() - head - tail);

    QStringView kept = FirstLine(inserted);
    if (m_nLimit > 0) {
        const qsizetype ceiling = std::max<qsizetype>(m_nLimit, before.size());
        kept = Fitting(kept, ceiling - head - tail);
    }
    if (kept.size() == inserted.size())
        return;
    QString fixed;
    fixed.reserve(head + kept.size() + tail);
    fixed.append(after.first(head)).append(kept).append(after.last(tail));
    m_edit.setText(fixed);
    m_edit.setCursorPosition(int(head + kept.size()));
}

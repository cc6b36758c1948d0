#include "kestrin-file/import/NoteSplitter.h"

#include "kestrin-file/LineBreaks.h"
#include "kestrin-file/import/SourceNote.h"

#include "store/CNoteInfo.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The end of the last blank or tab in the text, 0 for none.
qsizetype AfterLastBlank(QStringView text)
{
    for (qsizetype i = text.size(); i > 0; --i) {
        if (text[i - 1] == u' ' || text[i - 1] == u'\t')
            return i;
    }
    return 0;
}

} // namespace

std::vector<std::unique_ptr<CNoteInfo>> NoteSplitter::Split(SourceNote source)
{
    QString title = source.title;
    QString body = LineBreaks::ToCrLf(source.body);
    // At most two copies of a long body are held at a time.
    source.body = QString();
    bool titleInBody = false;
    QStringList parts;
    for (;;) {
        parts = SplitBody(body);
        const qsizetype suffix = parts.size() > 1 ? PartTitle(QString(), parts.size(), parts.size()).size() + 1 : 0;
        if (title.size() + suffix <= MAX_TITLE)
            break;
        if (titleInBody) {
            title = CutAtCharacter(title, MAX_TITLE - suffix).trimmed();
            break;
        }
        // The title will be cut: its whole text opens the body.
        body = body.isEmpty() ? title : title + CRLF + body;
        titleInBody = true;
    }

    body = QString();

    std::vector<std::unique_ptr<CNoteInfo>> notes;
    notes.reserve(std::size_t(parts.size()));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        auto note = std::make_unique<CNoteInfo>();
        note->m_strTime = source.time;
        note->m_strTitle = parts.size() > 1 ? PartTitle(title, i + 1, parts.size()) : title;
        note->m_strCategory = Category(source.category);
        note->m_strText = parts.at(i);
        parts[i] = QString();
        notes.push_back(std::move(note));
    }
    return notes;
}

QString NoteSplitter::Category(const QString& category)
{
    return CutAtCharacter(category.trimmed(), MAX_CATEGORY).trimmed();
}

QString NoteSplitter::CutAtCharacter(QStringView text, qsizetype maxUnits)
{
    if (text.size() <= maxUnits)
        return text.toString();
    qsizetype end = maxUnits;
    if (end > 0 && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        --end;
    return text.first(end).toString();
}

QStringList NoteSplitter::SplitBody(QStringView body)
{
    QStringList parts;
    while (body.size() > MAX_TEXT) {
        const qsizetype end = PartEnd(body);
        parts += body.first(end).toString();
        body = body.sliced(end);
    }
    parts += body.toString();
    return parts;
}

qsizetype NoteSplitter::PartEnd(QStringView body)
{
    const QStringView window = body.first(MAX_TEXT);
    const qsizetype lineBreak = window.lastIndexOf(CRLF);
    const qsizetype afterLine = lineBreak < 0 ? 0 : lineBreak + CRLF.size();
    const qsizetype afterBlank = AfterLastBlank(window);
    // A break near the limit keeps the parts full; any break beats a cut
    // inside a word.
    const qsizetype half = MAX_TEXT / 2;
    if (afterLine >= half)
        return afterLine;
    if (afterBlank >= half)
        return afterBlank;
    if (afterLine > 0)
        return afterLine;
    if (afterBlank > 0)
        return afterBlank;
    qsizetype end = MAX_TEXT;
    const bool splitsPair = body[end - 1].isHighSurrogate() && body[end].isLowSurrogate();
    const bool splitsCrLf = body[end - 1] == u'\r' && body[end] == u'\n';
    if (splitsPair || splitsCrLf)
        --end;
    return end;
}

QString NoteSplitter::PartTitle(const QString& title, qsizetype part, qsizetype parts)
{
    const QString number = QStringLiteral("(%1/%2)").arg(part).arg(parts);
    return title.isEmpty() ? number : title + u' ' + number;
}

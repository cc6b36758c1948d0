/*
 * Turns a SourceNote into notes within CNoteInfo's limits. Split first puts every line break as CR
 * LF, then fits the title and the body together. PartEnds finds where each part of the body ends,
 * asking PartEnd for each part, and the number of parts sets how much of the title's room the
 * "(n/n)" suffix takes. The notes are then cut from the one body in order, each part starting
 * where the previous one ended.
 */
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
    // A long body is held once, and once more in the notes made of it.
    source.body = QString();
    bool titleInBody = false;
    std::vector<qsizetype> ends;
    for (;;) {
        ends = PartEnds(body);
        const qsizetype parts = qsizetype(ends.size());
        // The widest suffix is a space and "(n/n)", with n the number of parts: for 3 parts,
        // "(3/3)" is 5 units plus the space, which makes 6.
        const qsizetype suffix = parts > 1 ? PartTitle(QString(), parts, parts).size() + 1 : 0;
        if (title.size() + suffix <= CNoteInfo::TITLE_LIMIT)
            break;
        // On the second pass the body already holds the full title and its parts have been counted
        // again, so only then may the title be cut.
        if (titleInBody) {
            title = CutAtCharacter(title, CNoteInfo::TITLE_LIMIT - suffix).trimmed();
            break;
        }
        // The title will be cut: its whole text opens the body.
        if (body.isEmpty())
            body = title;
        else
            body.prepend(title + CRLF);
        titleInBody = true;
    }

    std::vector<std::unique_ptr<CNoteInfo>> notes;
    notes.reserve(ends.size());
    qsizetype start = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const QString partTitle = ends.size() > 1 ? PartTitle(title, qsizetype(i) + 1, qsizetype(ends.size())) : title;
        notes.push_back(std::make_unique<CNoteInfo>(source.time, partTitle, Category(source.category),
                                                    QStringView(body).sliced(start, ends[i] - start)));
        start = ends[i];
    }
    return notes;
}

QString NoteSplitter::Category(const QString& category)
{
    // Trimmed again because the cut can end on a blank.
    return CutAtCharacter(category.trimmed(), CNoteInfo::CATEGORY_LIMIT).trimmed();
}

QString NoteSplitter::CutAtCharacter(QStringView text, qsizetype maxUnits)
{
    if (text.size() <= maxUnits)
        return text.toString();
    qsizetype end = maxUnits;
    // text[end] exists because text is longer than maxUnits. With maxUnits 5 and a surrogate pair
    // at units 4 and 5, only 4 units are kept.
    if (end > 0 && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        --end;
    return text.first(end).toString();
}

std::vector<qsizetype> NoteSplitter::PartEnds(QStringView body)
{
    std::vector<qsizetype> ends;
    qsizetype start = 0;
    // An empty body still gives one part, ending at 0, and so one note.
    while (body.size() - start > CNoteInfo::TEXT_LIMIT) {
        start += PartEnd(body.sliced(start));
        ends.push_back(start);
    }
    ends.push_back(body.size());
    return ends;
}

qsizetype NoteSplitter::PartEnd(QStringView body)
{
    const QStringView window = body.first(CNoteInfo::TEXT_LIMIT);
    const qsizetype lineBreak = window.lastIndexOf(CRLF);
    const qsizetype afterLine = lineBreak < 0 ? 0 : lineBreak + CRLF.size();
    const qsizetype afterBlank = AfterLastBlank(window);
    // A break near the limit keeps the parts full; any break beats a cut
    // inside a word.
    const qsizetype half = CNoteInfo::TEXT_LIMIT / 2;
    // For a limit of 100, a line break ending at 30 and a blank ending at 80 give 80: a line break
    // comes first only when it ends at 50 or later.
    if (afterLine >= half)
        return afterLine;
    if (afterBlank >= half)
        return afterBlank;
    if (afterLine > 0)
        return afterLine;
    if (afterBlank > 0)
        return afterBlank;
    qsizetype end = CNoteInfo::TEXT_LIMIT;
    // body is longer than the window, so body[end] exists.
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

#include "kestrin-file/import/TextNoteReader.h"

#include "kestrin-file/import/FrontMatterReader.h"
#include "kestrin-file/import/SourceFile.h"
#include "kestrin-file/import/SourceNote.h"
#include "kestrin-file/import/TextLines.h"
#include "store/CNoteTime.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {

// A heading's text without its marks, closing ones too: "# Title #".
QString HeadingText(QStringView line)
{
    QString text = line.mid(2).trimmed().toString();
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u'#')
        --end;
    if (end == 0 || text[end - 1] == u' ')
        text.truncate(end);
    return text.trimmed();
}

} // namespace

bool TextNoteReader::Read(const QString& path, SourceNote& note)
{
    SourceFile file;
    if (!file.Read(path)) {
        m_error = file.ErrorString();
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(file.TakeBytes());
    if (decoder.hasError()) {
        m_error = QStringLiteral("is not UTF-8 text");
        return false;
    }
    // Every way of ending a line, the same here.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');

    const QFileInfo info(path);
    const bool markdown = info.suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) != 0;
    note = SourceNote();
    TextLines lines(text);
    if (markdown)
        FrontMatterReader().Take(lines, note);
    if (note.time.isEmpty())
        note.time = CNoteTime::Format(file.Modified());
    TakeTitle(lines, markdown, note);
    if (note.title.isEmpty())
        note.title = info.completeBaseName();
    // The body is cut out of the text where it is, which lets go of its
    // room only when little of the text is left.
    const auto [start, length] = lines.Rest();
    text.truncate(start + length);
    text.remove(0, start);
    if (text.capacity() > 2 * text.size())
        text.squeeze();
    note.body = std::move(text);
    return true;
}

void TextNoteReader::TakeTitle(TextLines& lines, bool markdown, SourceNote& note)
{
    lines.SkipBlank();
    if (lines.AtEnd())
        return;
    TextLines rest = lines;
    const QStringView first = rest.Next();
    const bool heading = markdown && first.startsWith(u"# ");
    const QString title = heading ? HeadingText(first) : first.trimmed().toString();
    // Under a title from the header the text stays whole, but for a
    // heading that only says the title again.
    if (!note.title.isEmpty() && !(heading && title == note.title))
        return;
    note.title = title;
    lines = rest;
    lines.SkipBlank();
}

#include "kestrin-file/import/TextNoteReader.h"

#include "kestrin-file/YamlText.h"
#include "kestrin-file/import/NoteTimeText.h"
#include "kestrin-file/import/SourceNote.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QString HEADER_FENCE = QStringLiteral("---");

bool IsBlank(const QString& line)
{
    return line.trimmed().isEmpty();
}

void DropBlankLinesAtFront(QStringList& lines)
{
    while (!lines.isEmpty() && IsBlank(lines.first()))
        lines.removeFirst();
}

// A heading's text without its marks, closing ones too: "# Title #".
QString HeadingText(const QString& line)
{
    QString text = line.mid(2).trimmed();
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = file.errorString();
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        m_error = QStringLiteral("is not UTF-8 text");
        return false;
    }
    // Every way of ending a line, the same here.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');

    const QFileInfo info(path);
    const bool markdown = info.suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) != 0;
    note = SourceNote();
    if (markdown)
        TakeHeader(lines, note);
    if (note.time.isEmpty())
        note.time = NoteTimeText::Format(info.lastModified());
    TakeTitle(lines, markdown, note);
    if (note.title.isEmpty())
        note.title = info.completeBaseName();
    while (!lines.isEmpty() && IsBlank(lines.last()))
        lines.removeLast();
    note.body = lines.join(u'\n');
    return true;
}

void TextNoteReader::TakeHeader(QStringList& lines, SourceNote& note)
{
    if (lines.isEmpty() || lines.first().trimmed() != HEADER_FENCE)
        return;
    qsizetype end = 1;
    while (end < lines.size() && lines.at(end).trimmed() != HEADER_FENCE && lines.at(end).trimmed() != u"...")
        ++end;
    if (end == lines.size())
        return; // no closing line: no header block, just a rule
    for (qsizetype i = 1; i < end; ++i) {
        const QString& line = lines.at(i);
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = line.left(colon).trimmed();
        const std::optional<QString> value = YamlText::Unquote(QStringView(line).sliced(colon + 1));
        if (!value)
            continue;
        if (key == u"category")
            note.category = *value;
        else if (key == u"time" && NoteTimeText::HasShape(*value))
            note.time = *value;
    }
    lines.remove(0, end + 1);
}

void TextNoteReader::TakeTitle(QStringList& lines, bool markdown, SourceNote& note)
{
    DropBlankLinesAtFront(lines);
    if (lines.isEmpty())
        return;
    const QString first = lines.takeFirst();
    note.title = markdown && first.startsWith(QStringLiteral("# ")) ? HeadingText(first) : first.trimmed();
    DropBlankLinesAtFront(lines);
}

/*
 * Builds a note's Markdown as UTF-8. It writes a YAML header with the category and time quoted,
 * then a heading made from the title on one line, then the body with a final newline added if it
 * lacks one.
 */
#include "kestrin-file/export/MarkdownNoteFormat.h"

#include "kestrin-file/YamlText.h"
#include "kestrin-file/export/ExportedNote.h"

namespace {

// A heading is one line.
QString OneLine(const QString& text)
{
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line.trimmed();
}

} // namespace

QString MarkdownNoteFormat::Extension() const
{
    return QStringLiteral("md");
}

QByteArray MarkdownNoteFormat::Contents(const ExportedNote& note) const
{
    QString text = QStringLiteral("---\n");
    text += QStringLiteral("category: %1\n").arg(YamlText::Quote(note.category));
    text += QStringLiteral("time: %1\n").arg(YamlText::Quote(note.time));
    if (note.locked)
        text += QStringLiteral("locked: true\n");
    text += QStringLiteral("---\n");
    const QString heading = OneLine(note.title);
    // An empty title, or one of only blanks and line breaks, gets no heading.
    if (!heading.isEmpty())
        text += QStringLiteral("\n# %1\n").arg(heading);
    if (!note.body.isEmpty()) {
        text += u'\n' + note.body;
        if (!note.body.endsWith(u'\n'))
            text += u'\n';
    }
    return text.toUtf8();
}

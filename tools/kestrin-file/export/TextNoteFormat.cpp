/*
 * Writes a note as UTF-8 text: the title and a line end, then, only for a non-empty body, a blank
 * line and the body, ending in one line end.
 */
#include "kestrin-file/export/TextNoteFormat.h"

#include "kestrin-file/export/ExportedNote.h"

QString TextNoteFormat::Extension() const
{
    return QStringLiteral("txt");
}

QByteArray TextNoteFormat::Contents(const ExportedNote& note) const
{
    QString text = note.title + u'\n';
    if (!note.body.isEmpty()) {
        text += u'\n' + note.body;
        if (!note.body.endsWith(u'\n'))
            text += u'\n';
    }
    return text.toUtf8();
}

/*
 * Writes a moment as the local date and time text of a note, in the C locale, and checks whether a
 * text has that shape.
 */
#include "kestrin-file/import/NoteTimeText.h"

#include "platform/core/CLocalTime.h"

#include <QLocale>
#include <QRegularExpression>

QString NoteTimeText::Format(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    const QLocale c = QLocale::c();
    return CLocalTime::FormatDate(local.date(), u"MM'/'dd'/'yyyy", c) + u' '
           + CLocalTime::FormatTime(local.time(), u"hh':'mm':'ss tt", c);
}

bool NoteTimeText::HasShape(const QString& text)
{
    // Static, so the pattern is built once for all calls.
    static const QRegularExpression shape(QStringLiteral(R"(^\d\d/\d\d/\d\d\d\d \d\d:\d\d:\d\d \S+$)"));
    return shape.match(text).hasMatch();
}

#pragma once

#include <QString>
#include <QStringView>

// A note's body breaks its lines with CR LF, as the note dialog writes
// them; text files and JSON mostly use a lone LF.
class LineBreaks
{
public:
    // Every lone LF and every lone CR becomes CR LF; a CR LF stays as it
    // is. The note dialog would show a lone one as a mark, not a break.
    static QString ToCrLf(QStringView text);
    // Every CR LF becomes LF, for files read on Linux; a lone CR stays.
    static QString ToLf(QStringView text);
};

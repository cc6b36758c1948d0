/*
 * Converts a note body between CR LF line breaks and lone LF in both directions.
 */
#include "kestrin-file/LineBreaks.h"

QString LineBreaks::ToCrLf(QStringView text)
{
    // Made at its final size, so that a long text is never held twice over
    // while it grows.
    qsizetype lone = 0;
    // A first pass counts the lone breaks, each of which adds one code unit. In "a\nb\r\nc\r", 7
    // units with two lone breaks, the reservation is 9, the exact size of "a\r\nb\r\nc\r\n".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        else if (text[i] == u'\r' || text[i] == u'\n')
            ++lone;
    }
    QString result;
    result.reserve(text.size() + lone);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            result += QStringLiteral("\r\n");
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            result += QStringLiteral("\r\n");
        } else {
            result += c;
        }
    }
    return result;
}

QString LineBreaks::ToLf(QStringView text)
{
    QString result = text.toString();
    // Only pairs are replaced: "\r\r\n" becomes "\r\n", and its first CR stays a lone CR.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

#include "kestrin-file/LineBreaks.h"

QString LineBreaks::ToCrLf(QStringView text)
{
    QString result;
    result.reserve(text.size());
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
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

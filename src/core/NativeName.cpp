/*
 * These are round trips through Qt's file-name encoding: IsExact decodes bytes and encodes them
 * back, and CanName does the reverse for text. Shown escapes what does not survive.
 */
#include "core/NativeName.h"

#include <QFile>

namespace NativeName {

bool IsExact(QByteArrayView bytes)
{
    return QFile::encodeName(QFile::decodeName(bytes.toByteArray())) == bytes;
}

bool CanName(const QString& text)
{
    return QFile::decodeName(QFile::encodeName(text)) == text;
}

QString Shown(QByteArrayView bytes)
{
    QString shown;
    for (qsizetype i = 0; i < bytes.size();) {
        // The longest UTF-8 sequence is four bytes.
        qsizetype length = 1;
        // This looks for the shortest run of up to four bytes that survives the round trip. If
        // none fits within four bytes or the end, only the first byte is escaped and the scan
        // moves one byte on.
        while (length <= 4 && i + length <= bytes.size() && !IsExact(bytes.sliced(i, length)))
            ++length;
        if (length <= 4 && i + length <= bytes.size()) {
            shown += QFile::decodeName(bytes.sliced(i, length).toByteArray());
            i += length;
        } else {
            shown += QStringLiteral("\\x") + QString::number(uchar(bytes[i]), 16).toUpper().rightJustified(2, u'0');
            ++i;
        }
    }
    return shown;
}

const char* FirstInexactVariable(std::initializer_list<const char*> variables)
{
    for (const char* variable : variables) {
        if (!IsExact(qgetenv(variable)))
            return variable;
    }
    return nullptr;
}

} // namespace NativeName

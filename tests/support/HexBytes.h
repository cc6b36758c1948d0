#pragma once

#include <QByteArray>

// Bytes from hex text such as "ff fe ff 02 48 00"; white space is ignored.
inline QByteArray HexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).simplified().replace(' ', ""));
}

#pragma once

#include <QByteArrayView>
#include <QString>

#include <initializer_list>

// File names reach the file system as the bytes they were given. Qt reads
// the environment and the command line as UTF-8 and puts a replacement
// character where the bytes are not; such a name, handed back to the file
// system, names a look-alike of the folder meant. These checks find such
// names before anything is opened or made by them.
namespace NativeName {

// Whether bytes given as a name come back the same from Qt's text of them.
bool IsExact(QByteArrayView bytes);
// Whether a text (from the settings file) is written to the file system
// as bytes that read back as the same text: a lone surrogate of a UTF-16
// file is not.
bool CanName(const QString& text);
// The bytes as a person can read them: UTF-8 as text, every other byte
// as \xHH.
QString Shown(QByteArrayView bytes);
// The first of the environment variables that is set to a name that is
// not exact; nullptr when there is none.
const char* FirstInexactVariable(std::initializer_list<const char*> variables);

} // namespace NativeName

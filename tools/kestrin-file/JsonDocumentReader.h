#pragma once

#include <QString>
#include <QStringList>

class CKestrinDoc;
class CNoteInfo;
class QJsonArray;
class QJsonObject;
class QJsonValue;

// Reads JSON of the shape JsonDocumentWriter writes into a document, every
// body in plain form. A body's lone line feeds (and lone carriage returns)
// become CR LF, the body's line break. A note whose lock word is 234 gets
// its body scrambled, as the data file keeps it. The JSON's categories
// replace the document's own list entirely.
//
// Anything but exactly that shape is refused, with the place of the fault:
// a byte offset for malformed JSON, a path like notes[2].lockState for a
// wrong shape. A null body (a locked note from a dump) is refused, since
// its text is not there to import.
class JsonDocumentReader
{
public:
    // False, with ErrorString saying why, when the JSON is refused; the
    // document may then hold part of what was read.
    bool Read(const QByteArray& json, CKestrinDoc& doc);
    const QString& ErrorString() const { return m_error; }

private:
    bool ReadNotes(const QJsonArray& notes, CKestrinDoc& doc);
    bool ReadNote(const QJsonObject& object, const QString& path, CNoteInfo& note);
    bool ReadCategories(const QJsonArray& categories, CKestrinDoc& doc);
    bool CheckKeys(const QJsonObject& object, const QStringList& keys, const QString& path);
    bool ReadString(const QJsonValue& value, const QString& path, QString& text);
    bool ReadLockState(const QJsonValue& value, const QString& path, quint32& lockState);
    bool Fail(const QString& message);

    QString m_error;
};

#include "kestrin-file/JsonDocumentWriter.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

namespace {

void AppendString(QByteArray& json, const QString& text)
{
    json += '"';
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        if (code == u'"' || code == u'\\') {
            json += '\\';
            json += char(code);
        } else if (code >= 0x20 && code <= 0x7E) {
            json += char(code);
        } else {
            json += "\\u";
            json += QByteArray::number(code, 16).rightJustified(4, '0');
        }
    }
    json += '"';
}

void AppendNote(QByteArray& json, const CNoteInfo& note)
{
    json += "{\"time\":";
    AppendString(json, note.m_strTime);
    json += ",\"title\":";
    AppendString(json, note.m_strTitle);
    json += ",\"category\":";
    AppendString(json, note.m_strCategory);
    json += ",\"text\":";
    // This tool does not reveal a locked body, not even scrambled.
    if (note.IsLocked())
        json += "null";
    else
        AppendString(json, note.m_strText);
    json += ",\"lockState\":";
    json += QByteArray::number(note.m_nLockState);
    json += '}';
}

} // namespace

QByteArray JsonDocumentWriter::Write(const CKestrinDoc& doc)
{
    QByteArray json = "{\"notes\":[";
    for (qsizetype i = 0; i < doc.GetNoteCount(); ++i) {
        if (i > 0)
            json += ',';
        AppendNote(json, *doc.GetNoteAt(i));
    }
    json += "],\"categories\":[";
    for (qsizetype i = 0; i < doc.GetCategoryCount(); ++i) {
        if (i > 0)
            json += ',';
        AppendString(json, doc.GetCategoryAt(i));
    }
    json += "]}\n";
    return json;
}

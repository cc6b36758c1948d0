#include "kestrin-file/JsonDocumentWriter.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/ScrambleText.h"

namespace {

bool IsPrintableAscii(char16_t code)
{
    // Code units 0x20 to 0x7E go out as single bytes, unchanged.
    return code >= 0x20 && code <= 0x7E;
}

// Control characters stay escaped in every form: they would not show.
bool IsControl(char16_t code)
{
    // Covers C0 controls, DEL and the C1 range 0x80 to 0x9F.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

} // namespace

QByteArray JsonDocumentWriter::Write(const CKestrinDoc& doc, const Options& options)
{
    JsonDocumentWriter writer(options);
    writer.WriteDocument(doc);
    // Ends the text with a newline after the closing brace, in compact form too.
    writer.m_json += '\n';
    return writer.m_json;
}

JsonDocumentWriter::JsonDocumentWriter(const Options& options)
    : m_options(options)
{
}

void JsonDocumentWriter::WriteDocument(const CKestrinDoc& doc)
{
    Open('{');
    Key("notes");
    Open('[');
    for (qsizetype i = 0; i < doc.GetNoteCount(); ++i) {
        // Item puts the comma, and in pretty form the break, before each note.
        Item();
        WriteNote(*doc.GetNoteAt(i));
    }
    Close(']');
    Key("categories");
    Open('[');
    for (qsizetype i = 0; i < doc.GetCategoryCount(); ++i) {
        Item();
        WriteString(doc.GetCategoryAt(i));
    }
    Close(']');
    Close('}');
}

void JsonDocumentWriter::WriteNote(const CNoteInfo& note)
{
    Open('{');
    Key("time");
    WriteString(note.m_strTime);
    Key("title");
    WriteString(note.m_strTitle);
    Key("category");
    WriteString(note.m_strCategory);
    Key("text");
    if (!note.IsLocked()) {
        WriteString(note.m_strText);
    } else if (m_options.revealLocked) {
        // A copy: the note itself stays scrambled.
        QString plain = note.m_strText;
        ScrambleText(plain);
        WriteString(plain);
    } else {
        // The key is still written, with null as its value, so the shape stays the same.
        m_json += "null";
    }
    Key("lockState");
    // Written as an unsigned decimal number, which ReadLockState accepts back.
    m_json += QByteArray::number(note.m_nLockState);
    Close('}');
}

void JsonDocumentWriter::WriteString(const QString& text)
{
    m_json += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        // A quote and a backslash are printable, so they must be caught before the printable test
        // or they would go out bare.
        if (code == u'"' || code == u'\\') {
            m_json += '\\';
            m_json += char(code);
        } else if (IsPrintableAscii(code)) {
            m_json += char(code);
        } else if (!m_options.utf8 || IsControl(code) || QChar::isLowSurrogate(code)) {
            WriteEscape(code);
        } else if (!QChar::isHighSurrogate(code)) {
            m_json += QStringView(text).mid(i, 1).toUtf8();
        } else if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            m_json += QStringView(text).mid(i, 2).toUtf8();
            ++i;
        } else {
            WriteEscape(code);
        }
    }
    m_json += '"';
}

void JsonDocumentWriter::WriteEscape(char16_t code)
{
    m_json += "\\u";
    m_json += QByteArray::number(code, 16).rightJustified(4, '0');
}

void JsonDocumentWriter::Open(char bracket)
{
    m_json += bracket;
    ++m_depth;
    // Resetting m_firstItem keeps the first Item inside the new container from writing a comma.
    m_firstItem = true;
}

void JsonDocumentWriter::Close(char bracket)
{
    // Depth drops before Break so that the closing bracket lines up with the line that opened it.
    --m_depth;
    // An empty container stays on one line: [].
    if (!m_firstItem)
        Break();
    m_json += bracket;
    // After Close the container counts as an item of its parent, so the parent's next Item writes
    // a comma.
    m_firstItem = false;
}

void JsonDocumentWriter::Item()
{
    if (!m_firstItem)
        m_json += ',';
    m_firstItem = false;
    Break();
}

void JsonDocumentWriter::Key(const char* key)
{
    Item();
    m_json += '"';
    m_json += key;
    m_json += "\":";
    if (m_options.pretty)
        m_json += ' ';
}

void JsonDocumentWriter::Break()
{
    if (!m_options.pretty)
        return;
    m_json += '\n';
    // Four blanks a level: at depth 2 a line starts with 8 blanks.
    m_json += QByteArray(4 * m_depth, ' ');
}

#pragma once

#include <QByteArray>

class CKestrinDoc;
class CNoteInfo;
class QString;

// Writes a document as JSON: {"notes":[...],"categories":[...]}, both in
// the document's order, each note's members in the order time, title,
// category, text, lockState.
//
// By default the output is one line of pure ASCII: every code unit outside
// 0x20..0x7E becomes a \uXXXX escape, and a locked note's body is written
// as null. The options indent it, write characters outside ASCII as UTF-8,
// or give a locked note's plain body. In every form a lone surrogate stays
// a \uXXXX escape, so every text comes back unchanged when read again.
class JsonDocumentWriter
{
public:
    struct Options
    {
        // One member or element a line, four blanks a level.
        bool pretty = false;
        // Characters outside ASCII as UTF-8, except control characters.
        bool utf8 = false;
        // A locked note's body in plain text instead of null.
        bool revealLocked = false;
    };

    static QByteArray Write(const CKestrinDoc& doc, const Options& options);
    static QByteArray Write(const CKestrinDoc& doc) { return Write(doc, Options()); }

private:
    explicit JsonDocumentWriter(const Options& options);

    void WriteDocument(const CKestrinDoc& doc);
    void WriteNote(const CNoteInfo& note);
    void WriteString(const QString& text);
    void WriteEscape(char16_t code);

    // Containers: every member or element starts with Item (or Key).
    void Open(char bracket);
    void Close(char bracket);
    void Item();
    void Key(const char* key);
    void Break();

    Options m_options;
    QByteArray m_json;
    int m_depth = 0;
    bool m_firstItem = true;
};

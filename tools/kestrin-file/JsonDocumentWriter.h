#pragma once

#include <QByteArray>

class CKestrinDoc;

// Writes a document as JSON: {"notes":[...],"categories":[...]}, both in
// the document's order. The output is pure ASCII: every code unit outside
// 0x20..0x7E becomes a \uXXXX escape, so texts with lone surrogates come
// back unchanged when read again. A locked note's body is written as null.
class JsonDocumentWriter
{
public:
    static QByteArray Write(const CKestrinDoc& doc);
};

/*
 * Decode keeps a leading byte-order mark from MARKS with its encoding, decodes the rest and splits
 * it into lines that each keep their own end. Encode joins the lines with those ends and puts the
 * same mark in front, so an unedited text gives back its bytes. ReplaceLine and InsertLine edit
 * the lines in between, and new lines take m_lineEnd.
 */
#include "core/CProfileText.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace {

struct ByteOrderMark
{
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};

constexpr std::array<ByteOrderMark, 3> MARKS{{
    {"\xEF\xBB\xBF", QStringConverter::Utf8},
    {"\xFF\xFE", QStringConverter::Utf16LE},
    {"\xFE\xFF", QStringConverter::Utf16BE},
}};

// Only the mark that was taken off counts: a U+FEFF after it is kept as a
// character, so that it is written back too. Bytes that do not decode are
// an error, not replacement characters.
constexpr auto CONVERSION = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

} // namespace

bool CProfileText::Decode(const QByteArray& bytes, CProfileText* result, QString* error)
{
    // Built in a local and moved out only on success, so *result is left untouched when decoding
    // fails.
    CProfileText text;
    QByteArrayView body(bytes);
    for (const ByteOrderMark& mark : MARKS) {
        if (body.startsWith(mark.bytes)) {
            text.m_mark = mark.bytes.toByteArray();
            text.m_encoding = mark.encoding;
            body = body.sliced(mark.bytes.size());
            break;
        }
    }
    // The decoder takes a last odd byte of UTF-16 for a character, without
    // an error.
    const bool halfUnit = text.m_encoding != QStringConverter::Utf8 && body.size() % 2 != 0;
    QStringDecoder decoder(text.m_encoding, CONVERSION);
    const QString decoded = decoder.decode(body);
    if (halfUnit || decoder.hasError() || decoded.contains(QChar(u'\0'))) {
        *error = QCoreApplication::translate("CProfileText", "it is not UTF-8 text, nor UTF-16 with a byte-order mark");
        return false;
    }
    text.SplitLines(decoded);
    *result = std::move(text);
    return true;
}

void CProfileText::SplitLines(QStringView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        // A CR directly followed by LF is one end of two units. Example: "a\r\nb\rc" gives
        // ("a","\r\n"), ("b","\r") and ("c",""), and a text ending in an end gives no empty last
        // line.
        const qsizetype endLength = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
        m_lines.push_back({text.sliced(start, i - start).toString(), text.sliced(i, endLength).toString()});
        // Only the first line that has an end sets it, so a file with no line end keeps LF.
        if (m_lines.size() == 1)
            m_lineEnd = m_lines.back().end;
        i += endLength - 1;
        start = i + 1;
    }
    if (start < text.size())
        m_lines.push_back({text.sliced(start).toString(), QString()});
}

QByteArray CProfileText::Encode() const
{
    QString text;
    for (const LineWithEnd& line : m_lines)
        text += line.text + line.end;
    QStringEncoder encoder(m_encoding, CONVERSION);
    return m_mark + QByteArray(encoder.encode(text));
}

void CProfileText::ReplaceLine(qsizetype index, const QString& text)
{
    // The index must name an existing line, since the vector is indexed unchecked.
    m_lines[size_t(index)].text = text;
}

void CProfileText::InsertLine(qsizetype index, const QString& text)
{
    // When appending after a last line without an end, that line first gets one so the two do not
    // run together. The index > 0 check keeps back() off an empty vector.
    if (index == LineCount() && index > 0 && m_lines.back().end.isEmpty())
        m_lines.back().end = m_lineEnd;
    m_lines.insert(m_lines.begin() + index, {text, m_lineEnd});
}

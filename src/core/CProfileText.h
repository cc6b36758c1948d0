#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <vector>

// The settings file's text as its writer saved it: UTF-8, or whatever its
// byte-order mark names (UTF-8 or UTF-16 in either byte order), and each
// line with the end it has (CR LF, LF, CR, or none on the last line).
// Encoding it again gives the same bytes, so a change to one line keeps
// every other line byte for byte.
class CProfileText
{
public:
    // An empty text: a new file is UTF-8 with LF line ends.
    CProfileText() = default;

    // The text of the bytes into *text; false, with why, when they are not
    // text in one of those encodings. A NUL character counts as not text:
    // it is what UTF-16 or UTF-32 without a byte-order mark looks like when
    // taken for UTF-8.
    static bool Decode(const QByteArray& bytes, CProfileText* text, QString* error);
    QByteArray Encode() const;

    qsizetype LineCount() const { return qsizetype(m_lines.size()); }
    // A line without its end.
    const QString& Line(qsizetype index) const { return m_lines[size_t(index)].text; }
    // Changes a line's text; its end stays.
    void ReplaceLine(qsizetype index, const QString& text);
    // Adds a line before the index (the count adds one at the end), with
    // the line end the file uses. A last line that had no end gets one.
    void InsertLine(qsizetype index, const QString& text);

private:
    struct LineWithEnd
    {
        QString text;
        QString end;
    };

    // Splits the text at every CR LF, LF and lone CR.
    void SplitLines(QStringView text);

    // The byte-order mark the file begins with, if any, and the encoding.
    QByteArray m_mark;
    QStringConverter::Encoding m_encoding = QStringConverter::Utf8;
    std::vector<LineWithEnd> m_lines;
    // The end of the file's first line that has one.
    QString m_lineEnd = QStringLiteral("\n");
};

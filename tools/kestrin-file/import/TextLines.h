#pragma once

#include <QStringView>

#include <utility>

// The lines of a text whose lines end in LF, taken one at a time from the
// front without a copy of any: a text of a million lines costs nothing
// more than the text. As with a split at every LF, there is always a
// first line, empty for an empty text, and a text that ends in LF ends in
// an empty line.
class TextLines
{
public:
    explicit TextLines(QStringView text)
        : m_text(text)
    {
    }

    bool AtEnd() const { return m_start > m_text.size(); }
    // Whether this place comes before the other's, in the same text.
    bool Before(const TextLines& other) const { return m_start < other.m_start; }
    // The next line, without its LF. Not at the end only.
    QStringView Next();
    // Passes the lines that hold nothing but blanks.
    void SkipBlank();
    // Where the lines not yet taken are in the text, without the blank
    // lines at their end: the start and the length.
    std::pair<qsizetype, qsizetype> Rest() const;

    static bool IsBlank(QStringView line) { return line.trimmed().isEmpty(); }

private:
    QStringView m_text;
    // Where the next line starts; past the text's size at the end.
    qsizetype m_start = 0;
};

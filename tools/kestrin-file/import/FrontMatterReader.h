#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

class TextLines;
struct SourceNote;

// The header block ("front matter") at the top of a Markdown file: "---"
// on the first line, "key: value" lines, and a line "---" or "..." that
// closes it. It gives the note its title (title), its time (created, else
// date, else Kestrin's own time, else updated or modified) and its
// category (category or categories, else the first of tags); every other
// field, every value that cannot be read and every tag or category after
// the first is named in the note's notKept, for the report. Only the plain
// YAML that Markdown note programs write is read, line by line: a value on
// its key's line, quoted or not; a list in brackets, as "- item" lines
// below its key, or, for tags, as one text with commas or blanks between
// the tags; and lines that continue a value. A block longer than
// MAX_LINES lines or MAX_UNITS code units is no header, so no file makes
// the reader take more time or room than the file itself.
class FrontMatterReader
{
public:
    static constexpr qsizetype MAX_LINES = 1000;
    static constexpr qsizetype MAX_UNITS = 64 * 1024;

    // When lines start with a header block, takes the block from their
    // front, gives what it holds to the note and returns true; otherwise
    // leaves both as they were.
    bool Take(TextLines& lines, SourceNote& note);

private:
    struct Field
    {
        QString key; // lower case; empty for a line that is no field
        QStringView value; // the text after the colon
        std::vector<QStringView> more; // the lines below that belong to it
        bool kept = false;
        QString notKept; // what the report says of it, when not the key
    };
    // How a list written as one text is split.
    enum class Split { None, Commas, CommasOrBlanks };

    bool ReadBlock(TextLines& lines);
    void AddLine(QStringView line);
    Field* Find(QStringView key);

    void TakeTitle(SourceNote& note);
    void TakeTime(SourceNote& note);
    void TakeCategory(SourceNote& note);
    // Says of a field whose items after the first (or all, from first)
    // were not kept which they were.
    static void KeepFirst(Field& field, const QStringList& items, qsizetype first);

    static QString Text(const Field& field);
    static std::optional<QString> Scalar(const Field& field);
    static std::optional<QStringList> Items(const Field& field, Split split);
    static std::optional<QStringList> FlowItems(QStringView text);
    static QString Shown(QStringView text);
    static QString ShownKey(const Field& field);

    std::vector<Field> m_fields;
};

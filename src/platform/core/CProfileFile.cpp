/*
 * Edits an INI-style file as a list of text lines. Read and Write each reload the whole file
 * through ReadLines. FindPlace walks those lines with Parse to find an entry, or the spot where a
 * new one belongs, and SetLine edits the list there. Write joins the lines with the file's own
 * line ending and hands them to a CSaveFile. No state outlives a call except the last error.
 */
#include "platform/core/CProfileFile.h"

#include "platform/core/CSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// One line of the file as the reader sees it.
struct ParsedLine
{
    enum Kind { Other, Section, Entry };
    Kind kind = Other;
    QString name;  // the section's or the entry's
    QString value; // an entry's
};

bool IsBlank(QChar c)
{
    // Only space and tab count as blanks; any other whitespace stays part of names and values.
    return c == u' ' || c == u'\t';
}

QString TrimBlanks(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsBlank(text[start]))
        ++start;
    while (end > start && IsBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start).toString();
}

bool IsQuoted(const QString& value)
{
    return value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
}

ParsedLine Parse(const QString& line)
{
    const QString text = TrimBlanks(line);
    if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#'))
        return {};
    if (text.startsWith(u'[') && text.endsWith(u']'))
        return {ParsedLine::Section, TrimBlanks(QStringView(text).mid(1, text.size() - 2)), QString()};
    const qsizetype equals = text.indexOf(u'=');
    // A line with no '=' (-1), or with an empty name ('=' first, 0), counts as neither a section
    // nor an entry.
    if (equals <= 0)
        return {};
    QString value = TrimBlanks(QStringView(text).mid(equals + 1));
    if (IsQuoted(value))
        value = value.mid(1, value.size() - 2);
    return {ParsedLine::Entry, TrimBlanks(QStringView(text).left(equals)), value};
}

// How a value is written so that it reads back as the same text.
QString Written(const QString& value)
{
    // A value is quoted when reading would change it: one already in quotes, since reading strips
    // one pair, or one with a blank at either end, since reading trims blanks. The value "x",
    // quotes included, is written ""x"" and reads back as "x".
    const bool needsQuotes = IsQuoted(value) || (!value.isEmpty() && (IsBlank(value.front()) || IsBlank(value.back())));
    return needsQuotes ? u'"' + value + u'"' : value;
}

// Where an entry of the section goes: its own line, or after the section's
// last line that is not blank; -1 when the file has no such section.
struct Place
{
    qsizetype line = -1;
    bool replaces = false;
};

Place FindPlace(const QStringList& lines, const QString& section, const QString& entry)
{
    Place place;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = Parse(lines[i]);
        if (parsed.kind == ParsedLine::Section) {
            // A second section header after the wanted one ends the search. Only the first section
            // of that name is searched, and a repeated one further down is never seen.
            if (inSection)
                return place;
            inSection = parsed.name == section;
            if (inSection)
                place.line = i + 1;
        } else if (inSection && parsed.kind == ParsedLine::Entry && parsed.name == entry) {
            // The first matching entry is the one replaced, which agrees with Read, where the
            // first one counts.
            return {i, true};
        } else if (inSection && !TrimBlanks(lines[i]).isEmpty()) {
            // Any non-blank line of the section, comments included, moves the insertion point past
            // it, so the blank lines that close a section stay after a new entry.
            place.line = i + 1;
        }
    }
    return place;
}

// Puts the entry's line in its place: over the entry's old line, after its
// section's last line, or in a new section at the end.
void SetLine(QStringList& lines, const QString& section, const CProfileFile::Entry& entry)
{
    const QString line = entry.name + u'=' + Written(entry.value);
    const Place place = FindPlace(lines, section, entry.name);
    if (place.replaces) {
        lines[place.line] = line;
    } else if (place.line >= 0) {
        lines.insert(place.line, line);
    } else {
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(u'[' + section + u']');
        lines.append(line);
    }
}

} // namespace

CProfileFile::CProfileFile(QString path)
    : m_path(std::move(path))
{
}

CProfileFile CProfileFile::ForUser(const QString& key, const QString& application)
{
    return CProfileFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + key + u'/'
                        + application + QStringLiteral(".conf"));
}

std::optional<QStringList> CProfileFile::ReadLines(QString* error, QString* lineEnd) const
{
    QFile file(m_path);
    // An empty path or a missing file reads as no lines. Read then finds nothing, and Write starts
    // an empty file.
    if (m_path.isEmpty() || !file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    bool crlf = false;
    for (QString& line : lines) {
        // One line ending in CR is enough for the whole file to be written back with CRLF.
        if (line.endsWith(u'\r')) {
            line.chop(1);
            crlf = true;
        }
    }
    if (lineEnd)
        *lineEnd = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    return lines;
}

CProfileFile::Value CProfileFile::Read(const QString& section, const QString& entry) const
{
    QString error;
    const std::optional<QStringList> lines = ReadLines(&error, nullptr);
    if (!lines)
        return {Value::Unreadable, error};
    const Place place = FindPlace(*lines, section, entry);
    if (!place.replaces)
        return {};
    return {Value::Present, Parse(lines->at(place.line)).value};
}

bool CProfileFile::Write(const QString& section, const QString& entry, const QString& value)
{
    return Write(section, {{entry, value}});
}

bool CProfileFile::Write(const QString& section, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries) {
        // A line break would split the entry into lines that read back as something else, so the
        // whole write is refused before the file is touched.
        if (entry.value.contains(u'\n') || entry.value.contains(u'\r')) {
            m_error = QStringLiteral("a value cannot hold a line break");
            return false;
        }
    }
    // Lines keep the ends the file has.
    QString lineEnd = QStringLiteral("\n");
    std::optional<QStringList> read = ReadLines(&m_error, &lineEnd);
    if (!read)
        return false;
    QStringList lines = std::move(*read);
    // A file that ends with a line break splits into a last, empty line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    // Each entry is placed against the lines as already changed. New entries therefore follow each
    // other in the given order, and a name given twice ends with the later value.
    for (const Entry& entry : entries)
        SetLine(lines, section, entry);

    QDir().mkpath(QFileInfo(m_path).absolutePath());
    CSaveFile file(m_path);
    if (!file.Open()) {
        m_error = file.ErrorString();
        return false;
    }
    // Every line, the last one included, ends with lineEnd; this puts back the trailing break
    // whose empty last line was removed above.
    const QByteArray bytes = (lines.join(lineEnd) + lineEnd).toUtf8();
    if (file.Device().write(bytes) != bytes.size()) {
        m_error = file.Device().errorString();
        return false;
    }
    // A commit that reports failure still counts as success when Replaced says the file was
    // replaced.
    if (!file.Commit() && !file.Replaced()) {
        m_error = file.ErrorString();
        return false;
    }
    return true;
}

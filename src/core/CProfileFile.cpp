#include "core/CProfileFile.h"

#include "core/CSaveFile.h"
#include "core/PrivateFolder.h"
#include "core/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

// A settings file holds a few lines; anything much larger is not one, and
// is not read into memory whole.
constexpr qint64 MAX_FILE_SIZE = 1024 * 1024;

// One line of the file as the reader sees it.
struct ParsedLine
{
    // Blank: empty, or a comment. Other: none of the others.
    enum Kind { Blank, Section, Entry, Other };
    Kind kind = Blank;
    QString name;  // the section's or the entry's
    QString value; // an entry's
};

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Every character an editor may break a line at. The file's lines end at
// CR and LF only, so any other one starts a line that a person sees and
// the reader does not.
bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// Names hold visible ASCII characters only: a no-break space, a zero-width
// or joining character, a mark or a look-alike letter in a name could make
// a name a person reads as "Password" read as another, and the entry as
// absent.
bool IsNameCharacter(char32_t c)
{
    return c > u' ' && c < 0x7F;
}

QString CodePointName(char32_t c)
{
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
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

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

ParsedLine Parse(const QString& line)
{
    const QString text = TrimBlanks(line);
    if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#'))
        return {};
    if (text.startsWith(u'[') && text.endsWith(u']'))
        return {ParsedLine::Section, TrimBlanks(QStringView(text).mid(1, text.size() - 2)), QString()};
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0)
        return {ParsedLine::Other, QString(), QString()};
    QString value = TrimBlanks(QStringView(text).mid(equals + 1));
    if (IsQuoted(value))
        value = value.mid(1, value.size() - 2);
    return {ParsedLine::Entry, TrimBlanks(QStringView(text).left(equals)), value};
}

// What is wrong with the characters of a name, or empty. Within a line that
// is no entry, blanks are allowed: it is wrong already.
QString NameDoubt(QStringView name, bool blanksAllowed, const QString& number)
{
    for (const char32_t c : name.toUcs4()) {
        const bool blank = c == U' ' || c == U'\t';
        if (IsNameCharacter(c) || (blanksAllowed && blank))
            continue;
        if (blank)
            return QCoreApplication::translate("CProfileFile", "line %1 holds a blank inside the name \"%2\"")
                .arg(number, name.toString());
        return QCoreApplication::translate("CProfileFile",
                                           "line %1 holds %2 in a name, where only visible ASCII characters are read")
            .arg(number, CodePointName(c));
    }
    return QString();
}

// Why the reader cannot be certain it reads a line as the person who wrote
// it does; empty when it can.
QString LineDoubt(const QString& line, const QString& number)
{
    for (const QChar c : line) {
        if (IsLineBreak(c))
            return QCoreApplication::translate("CProfileFile", "line %1 holds %2, a line break other than CR or LF")
                .arg(number, CodePointName(c.unicode()));
    }
    const ParsedLine parsed = Parse(line);
    switch (parsed.kind) {
    case ParsedLine::Blank:
        return QString();
    case ParsedLine::Section:
    case ParsedLine::Entry:
        return NameDoubt(parsed.name, false, number);
    case ParsedLine::Other:
        break;
    }
    // The part that would be its name, were it an entry.
    const QString text = TrimBlanks(line);
    const qsizetype equals = text.indexOf(u'=');
    const QString doubt = NameDoubt(equals < 0 ? QStringView(text) : QStringView(text).left(equals), true, number);
    if (!doubt.isEmpty())
        return doubt;
    return QCoreApplication::translate("CProfileFile", "line %1 is neither [section] nor entry=value").arg(number);
}

// The first line of the text that cannot be read with certainty, as what
// is wrong with it; empty when every line can be.
QString FirstDoubt(const CProfileText& text)
{
    for (qsizetype i = 0; i < text.LineCount(); ++i) {
        const QString doubt = LineDoubt(text.Line(i), QString::number(i + 1));
        if (!doubt.isEmpty())
            return doubt;
    }
    return QString();
}

// Whether a line that is neither blank nor a section header is about the
// entry: its entry line, or a line that begins with the entry's name as a
// word ("Password", "Password: x", "Password x=y") and so was meant as one.
bool NamesEntry(const QString& line, const ParsedLine& parsed, const QString& entry, bool* wellFormed)
{
    *wellFormed = parsed.kind == ParsedLine::Entry && SameName(parsed.name, entry);
    if (*wellFormed)
        return true;
    const QString text = TrimBlanks(line);
    if (!text.startsWith(entry, Qt::CaseInsensitive))
        return false;
    return text.size() == entry.size() || IsBlank(text[entry.size()]) || text[entry.size()] == u':';
}

// How a value is written so that it reads back as the same text.
QString Written(const QString& value)
{
    const bool needsQuotes = IsQuoted(value) || (!value.isEmpty() && (IsBlank(value.front()) || IsBlank(value.back())));
    return needsQuotes ? u'"' + value + u'"' : value;
}

// Where an entry stands in the file, as a reader finds it.
struct Place
{
    // The first line of the section that is about the entry, and whether
    // it is an entry line; -1 when there is none.
    qsizetype line = -1;
    bool wellFormed = false;
    // Where a new entry goes: after the last line of the section's first
    // occurrence that is not blank; -1 when the file has no such section.
    qsizetype insertAt = -1;
    // The first line outside the section that is about the entry, or -1.
    qsizetype elsewhere = -1;
};

Place FindPlace(const CProfileText& text, const QString& section, const QString& entry)
{
    Place place;
    bool inSection = false;
    bool inFirstOccurrence = false;
    for (qsizetype i = 0; i < text.LineCount(); ++i) {
        const QString& line = text.Line(i);
        const ParsedLine parsed = Parse(line);
        if (parsed.kind == ParsedLine::Section) {
            inSection = SameName(parsed.name, section);
            inFirstOccurrence = inSection && place.insertAt < 0;
            if (inFirstOccurrence)
                place.insertAt = i + 1;
            continue;
        }
        // A comment at the section's end stays with it.
        if (inFirstOccurrence && !TrimBlanks(line).isEmpty())
            place.insertAt = i + 1;
        bool wellFormed = false;
        if (parsed.kind == ParsedLine::Blank || !NamesEntry(line, parsed, entry, &wellFormed))
            continue;
        if (inSection) {
            place.line = i;
            place.wellFormed = wellFormed;
            return place;
        }
        if (place.elsewhere < 0)
            place.elsewhere = i;
    }
    return place;
}

// Puts the entry's line in its place: over the entry's first line, after
// its section's last line, or in a new section at the end.
void SetLine(CProfileText& text, const QString& section, const CProfileFile::Entry& entry)
{
    const QString line = entry.name + u'=' + Written(entry.value);
    const Place place = FindPlace(text, section, entry.name);
    if (place.line >= 0) {
        text.ReplaceLine(place.line, line);
    } else if (place.insertAt >= 0) {
        text.InsertLine(place.insertAt, line);
    } else {
        if (text.LineCount() > 0)
            text.InsertLine(text.LineCount(), QString());
        text.InsertLine(text.LineCount(), u'[' + section + u']');
        text.InsertLine(text.LineCount(), line);
    }
}

// The entry as its section holds it, with no regard to the file's other
// lines.
CProfileFile::Value Find(const CProfileText& text, const QString& section, const QString& entry)
{
    const Place place = FindPlace(text, section, entry);
    if (place.line >= 0 && place.wellFormed)
        return {CProfileFile::Value::Present, Parse(text.Line(place.line)).value};
    if (place.line >= 0) {
        return {CProfileFile::Value::Malformed,
                QCoreApplication::translate("CProfileFile", "line %1 names %2 but is not written %2=value")
                    .arg(place.line + 1)
                    .arg(entry)};
    }
    if (place.elsewhere >= 0) {
        return {CProfileFile::Value::Malformed,
                QCoreApplication::translate("CProfileFile", "line %1 holds %2 outside section [%3]")
                    .arg(place.elsewhere + 1)
                    .arg(entry, section)};
    }
    return {};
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

bool CProfileFile::ReadText(CProfileText* text, QString* error) const
{
    // A broken link or an unsearchable folder is not "no file".
    if (m_path.isEmpty() || RegularFile::IsMissing(m_path)) {
        *text = CProfileText();
        return true;
    }
    QFile file;
    if (!RegularFile::OpenForReading(m_path, file, error))
        return false;
    // A buffer the size the file has, not the limit's: settings files are
    // small. One that grew while it was read is read on to the limit.
    const qint64 size = std::clamp<qint64>(file.size(), 0, MAX_FILE_SIZE);
    QByteArray bytes = file.read(size + 1);
    if (bytes.size() > size && size < MAX_FILE_SIZE)
        bytes += file.read(MAX_FILE_SIZE - bytes.size() + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    if (bytes.size() > MAX_FILE_SIZE) {
        *error = QCoreApplication::translate("CProfileFile", "it is larger than %1 bytes, too large for a settings file")
                     .arg(MAX_FILE_SIZE);
        return false;
    }
    return CProfileText::Decode(bytes, text, error);
}

CProfileFile::Value CProfileFile::Read(const QString& section, const QString& entry) const
{
    QString error;
    CProfileText text;
    if (!ReadText(&text, &error))
        return {Value::Unreadable, error};
    const Value found = Find(text, section, entry);
    if (found.state == Value::Malformed)
        return found;
    // A line read with doubt could be meant as this entry: no read of the
    // file is taken for certain then.
    const QString doubt = FirstDoubt(text);
    if (!doubt.isEmpty())
        return {Value::Malformed, doubt};
    return found;
}

bool CProfileFile::Write(const QString& section, const QString& entry, const QString& value)
{
    return Write(section, {{entry, value}});
}

bool CProfileFile::Write(const QString& section, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries) {
        if (std::any_of(entry.value.cbegin(), entry.value.cend(), IsLineBreak)) {
            m_error = QCoreApplication::translate("CProfileFile", "a value cannot hold a line break");
            return false;
        }
    }
    CProfileText text;
    if (!ReadText(&text, &m_error))
        return false;
    for (const Entry& entry : entries)
        SetLine(text, section, entry);

    // What is written must read back at the next start.
    const QByteArray bytes = text.Encode();
    if (bytes.size() > MAX_FILE_SIZE) {
        m_error = QCoreApplication::translate("CProfileFile",
                                              "it would grow larger than %1 bytes, too large for a settings file")
                      .arg(MAX_FILE_SIZE);
        return false;
    }

    if (!PrivateFolder::Make(QFileInfo(m_path).absolutePath(), &m_error))
        return false;
    CSaveFile file(m_path);
    if (!file.Open()) {
        m_error = file.ErrorString();
        return false;
    }
    if (file.Device().write(bytes) != bytes.size()) {
        m_error = file.Device().errorString();
        return false;
    }
    if (!file.Commit() && !file.Replaced()) {
        m_error = file.ErrorString();
        return false;
    }
    return true;
}

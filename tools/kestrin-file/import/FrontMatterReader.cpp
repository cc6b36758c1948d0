/*
 * Reads a Markdown header block in two passes. ReadBlock splits the lines into fields, each with a
 * key, the value after its colon and the indented or dashed lines below it. TakeTitle, TakeTime
 * and TakeCategory then each pick the fields they use, and mark each one kept or give it a report
 * text. Take then names every field left unkept in the note's notKept, by its report text or else
 * by its key. The static helpers below turn a field into one joined text, one scalar or a list of
 * items.
 */
#include "kestrin-file/import/FrontMatterReader.h"

#include "kestrin-file/YamlText.h"
#include "kestrin-file/import/HeaderTime.h"
#include "kestrin-file/import/NoteSplitter.h"
#include "kestrin-file/import/SourceNote.h"
#include "kestrin-file/import/TextLines.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

// How much of a value or a key the report shows, how many of a list's
// items and how many fields.
constexpr qsizetype SHOWN_UNITS = 40;
constexpr qsizetype SHOWN_ITEMS = 10;
constexpr qsizetype SHOWN_FIELDS = 20;

bool IsFence(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return trimmed == u"---" || trimmed == u"...";
}

// "|" or ">" with their marks, which start a value on the lines below.
bool IsBlockMark(QStringView value)
{
    // Matches marks such as "|", ">-" or "|+2"; the size check keeps a long value away from the
    // pattern.
    static const QRegularExpression mark(QStringLiteral(R"(^[|>][-+]?[1-9]?$)"));
    return value.size() <= 3 && mark.match(value.toString()).hasMatch();
}

bool IsPlainKey(QStringView key)
{
    // A key of at most SHOWN_UNITS letters, digits, "_", "-", "." or blanks is shown bare; any
    // other key is quoted and cut through Shown.
    return key.size() <= SHOWN_UNITS
           && std::all_of(key.begin(), key.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u' '; });
}

} // namespace

bool FrontMatterReader::Take(TextLines& lines, SourceNote& note)
{
    // Fields from an earlier call would otherwise be reported again for this note.
    m_fields.clear();
    if (!ReadBlock(lines))
        return false;
    TakeTitle(note);
    TakeTime(note);
    TakeCategory(note);
    // Each unkept field adds one entry until notKept holds SHOWN_FIELDS entries, counting any it
    // held before; the rest become one "and N more". For example, 25 unkept fields and an empty
    // notKept give 20 entries and "and 5 more".
    qsizetype unshown = 0;
    for (const Field& field : m_fields) {
        if (field.kept)
            continue;
        if (note.notKept.size() < SHOWN_FIELDS)
            note.notKept += field.notKept.isEmpty() ? ShownKey(field) : field.notKept;
        else
            ++unshown;
    }
    if (unshown > 0)
        note.notKept += QStringLiteral("and %1 more").arg(unshown);
    return true;
}

bool FrontMatterReader::ReadBlock(TextLines& lines)
{
    // Reading goes on a copy, so lines stays at its start when there is no block.
    TextLines rest = lines;
    if (rest.AtEnd() || rest.Next().trimmed() != u"---")
        return false;
    // Each line counts its units plus one for its line end. The closing line must come within
    // MAX_LINES lines of the opening one, and reading stops once MAX_UNITS is passed.
    qsizetype units = 0;
    for (qsizetype count = 0; count < MAX_LINES && !rest.AtEnd(); ++count) {
        const QStringView line = rest.Next();
        units += line.size() + 1;
        if (units > MAX_UNITS)
            break;
        if (IsFence(line)) {
            // Lines move past the closing line, so what follows starts the body.
            lines = rest;
            return true;
        }
        AddLine(line);
    }
    // No closing line near enough: no header block, just a rule.
    m_fields.clear();
    return false;
}

void FrontMatterReader::AddLine(QStringView line)
{
    // Blank lines and "#" comment lines make no field.
    if (TextLines::IsBlank(line) || line.startsWith(u'#'))
        return;
    // A line starting with a blank or a dash belongs to the keyed field above, as a continued
    // value or a list item. With no keyed field above, it becomes a line that is no field.
    const bool below = line.front().isSpace() || line.startsWith(u'-');
    if (below && !m_fields.empty() && !m_fields.back().key.isEmpty()) {
        m_fields.back().more.push_back(line);
        return;
    }
    Field field;
    const qsizetype colon = below ? -1 : line.indexOf(u':');
    if (colon >= 0) {
        const QStringView key = line.first(colon);
        // The key may be quoted, and lower case makes "Title" and "TITLE" one key. For example,
        // "Title: My note" gives key "title" and value "My note".
        field.key = YamlText::Unquote(key).value_or(key.trimmed().toString()).toLower();
        field.value = line.sliced(colon + 1).trimmed();
    }
    // A line with no colon, or one with an empty key, is reported as its own trimmed text.
    if (field.key.isEmpty())
        field.notKept = Shown(line.trimmed());
    m_fields.push_back(std::move(field));
}

FrontMatterReader::Field* FrontMatterReader::Find(QStringView key)
{
    // Only the first field with the key that is neither kept nor reported is returned. Each Take
    // method asks once per key, so a repeated key stays unkept and is reported under its name.
    for (Field& field : m_fields) {
        if (field.key == key && !field.kept && field.notKept.isEmpty())
            return &field;
    }
    return nullptr;
}

void FrontMatterReader::TakeTitle(SourceNote& note)
{
    Field* field = Find(u"title");
    if (!field)
        return;
    const std::optional<QString> title = Scalar(*field);
    if (!title) {
        field->notKept = ShownKey(*field) + u' ' + Shown(Text(*field)) + QStringLiteral(" (cannot be read)");
        return;
    }
    // A title is one line, whatever a quoted value may hold.
    QString line = *title;
    // Quoted values can hold tabs or line ends; each character below 0x20 becomes a blank before
    // the trim.
    for (QChar& c : line) {
        if (c.unicode() < 0x20)
            c = u' ';
    }
    note.title = line.trimmed();
    field->kept = true;
}

void FrontMatterReader::TakeTime(SourceNote& note)
{
    // In this order; the first that reads as a time is the note's.
    const QStringView keys[] = {u"created", u"date", u"time", u"updated", u"modified"};
    for (const QStringView key : keys) {
        Field* field = Find(key);
        if (!field)
            continue;
        const std::optional<QString> value = Scalar(*field);
        // An empty time field is dropped quietly rather than reported.
        if (value && value->trimmed().isEmpty()) {
            field->kept = true;
            continue;
        }
        // A value that cannot be read at all is reported as not a time as well.
        const std::optional<QString> time = value ? HeaderTime::NoteTime(value->trimmed()) : std::nullopt;
        if (!time)
            field->notKept = ShownKey(*field) + u' ' + Shown(Text(*field)) + QStringLiteral(" (not a time)");
        else if (note.time.isEmpty()) {
            // Reached only while the note has no time. A later readable time is left neither kept
            // nor reported, so Take names it by its key. With created and updated both readable,
            // created becomes the time and "updated" is reported.
            note.time = *time;
            field->kept = true;
        }
    }
}

void FrontMatterReader::TakeCategory(SourceNote& note)
{
    Field* categories = Find(u"category");
    // A category is one text, whatever it holds; a list of them may be
    // written as one text with commas.
    Split split = Split::None;
    // categories is looked at only when there is no category field; a categories field beside one
    // is reported by its key.
    if (!categories) {
        categories = Find(u"categories");
        split = Split::Commas;
    }
    Field* tags = Find(u"tags");
    if (!tags)
        tags = Find(u"tag");
    // Categories come before tags, so their first item takes the note's category and every tag is
    // then reported.
    for (auto [field, how] : {std::pair{categories, split}, std::pair{tags, Split::CommasOrBlanks}}) {
        if (!field)
            continue;
        const std::optional<QStringList> items = Items(*field, how);
        if (!items)
            field->notKept = ShownKey(*field) + u' ' + Shown(Text(*field)) + QStringLiteral(" (cannot be read)");
        else if (note.category.isEmpty() && !items->isEmpty()) {
            // For "tags: work home" with no category, the items are "work" and "home". The
            // category becomes "work", and the report gets tags with the quoted "home".
            note.category = items->front();
            KeepFirst(*field, *items, 1);
        } else
            KeepFirst(*field, *items, 0);
    }
}

void FrontMatterReader::KeepFirst(Field& field, const QStringList& items, qsizetype first)
{
    // With no items past first, the field is wholly kept, as when one tag became the category.
    if (items.size() <= first) {
        field.kept = true;
        return;
    }
    QStringList shown;
    for (qsizetype i = first; i < items.size() && shown.size() < SHOWN_ITEMS; ++i)
        shown += Shown(items.at(i));
    // For example, 15 items with first 1 show items 1 to 10, and 15 - 1 - 10 = 4 gives "and 4
    // more".
    const qsizetype more = items.size() - first - shown.size();
    if (more > 0)
        shown += QStringLiteral("and %1 more").arg(more);
    // The field stays unkept, so Take puts this text in the report.
    field.notKept = ShownKey(field) + u' ' + shown.join(QStringLiteral(", "));
}

QString FrontMatterReader::Text(const Field& field)
{
    // Lines below are trimmed and joined with single blanks: "title: A" above "  long line" gives
    // "A long line".
    QStringList parts;
    if (!field.value.isEmpty())
        parts += field.value.toString();
    for (const QStringView line : field.more)
        parts += line.trimmed().toString();
    return parts.join(u' ');
}

std::optional<QString> FrontMatterReader::Scalar(const Field& field)
{
    // A value on the lines below is taken as it is, its lines joined.
    if (IsBlockMark(field.value)) {
        // The mark is dropped, and the lines are joined with blanks, not line ends, for "|" and
        // ">" alike.
        Field below = field;
        below.value = QStringView();
        return Text(below);
    }
    // Nothing when YamlText::Unquote cannot read the joined text.
    return YamlText::Unquote(Text(field));
}

std::optional<QStringList> FrontMatterReader::Items(const Field& field, Split split)
{
    QStringList items;
    // In a "- item" list, every line below must start with a dash, or the whole field cannot be
    // read.
    if (field.value.isEmpty() && !field.more.empty() && field.more.front().trimmed().startsWith(u'-')) {
        for (const QStringView line : field.more) {
            const QStringView item = line.trimmed();
            const std::optional<QString> text = item.startsWith(u'-') ? YamlText::Unquote(item.sliced(1)) : std::nullopt;
            if (!text)
                return std::nullopt;
            items += *text;
        }
    } else if (field.value.startsWith(u'[')) {
        // A bracket list may run over several lines, so the joined text is split.
        const std::optional<QStringList> flow = FlowItems(Text(field));
        if (!flow)
            return std::nullopt;
        items = *flow;
    } else {
        const std::optional<QString> text = Scalar(field);
        if (!text)
            return std::nullopt;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        // With CommasOrBlanks, "a, b c" has a comma and gives "a" and "b c", while "a b" gives "a"
        // and "b". With None the whole text is one item.
        if (split == Split::None)
            items += *text;
        else if (split == Split::Commas || text->contains(u','))
            items = text->split(u',');
        else
            items = text->split(blanks);
    }
    QStringList kept;
    // Each item is trimmed and loses one leading "#", so "#work" becomes "work". Items left empty
    // are dropped, which can leave the list empty.
    for (QString& item : items) {
        item = item.trimmed();
        if (item.startsWith(u'#'))
            item = item.sliced(1).trimmed();
        if (!item.isEmpty())
            kept += item;
    }
    return kept;
}

std::optional<QStringList> FrontMatterReader::FlowItems(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // The caller has checked the "["; with no closing "]" the list cannot be read.
    if (!trimmed.endsWith(u']'))
        return std::nullopt;
    const QStringView inner = trimmed.sliced(1, trimmed.size() - 2);
    QStringList items;
    const auto add = [&items](QStringView item) {
        const std::optional<QString> text = YamlText::Unquote(item);
        if (text)
            items += *text;
        return text.has_value();
    };
    QChar quote;
    qsizetype start = 0;
    // Commas inside quotes do not split, so [a, "b, c"] gives two pieces, a and "b, c". Inside
    // double quotes, a backslash skips the character after it.
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (!quote.isNull()) {
            if (c == u'\\' && quote == u'"')
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if ((c == u'"' || c == u'\'') && TextLines::IsBlank(inner.sliced(start, i - start))) {
            // Only a quote that starts an item opens one: "it's" is plain.
            quote = c;
        } else if (c == u',') {
            if (!add(inner.sliced(start, i - start)))
                return std::nullopt;
            start = i + 1;
        }
    }
    // A quote still open at the end, or a last item that cannot be unquoted, makes the whole list
    // unreadable.
    if (!quote.isNull() || !add(inner.sliced(std::min(start, inner.size()))))
        return std::nullopt;
    return items;
}

QString FrontMatterReader::Shown(QStringView text)
{
    // A text longer than what CutAtCharacter keeps gets "..." after its quoted part.
    const QString cut = NoteSplitter::CutAtCharacter(text, SHOWN_UNITS);
    return YamlText::Quote(cut) + (cut.size() < text.size() ? QStringLiteral("...") : QString());
}

QString FrontMatterReader::ShownKey(const Field& field)
{
    return IsPlainKey(field.key) ? field.key : Shown(field.key);
}

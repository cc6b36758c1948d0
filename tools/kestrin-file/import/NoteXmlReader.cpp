#include "kestrin-file/import/NoteXmlReader.h"

#include "kestrin-file/import/SourceFile.h"
#include "kestrin-file/import/SourceNote.h"
#include "store/CNoteTime.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString NOTEBOOK_TAG = QStringLiteral("system:notebook:");
const QString TEMPLATE_TAG = QStringLiteral("system:template");
const QString BULLET = QStringLiteral("\u2022 ");

QDateTime ReadDate(QXmlStreamReader& xml)
{
    return QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODateWithMs);
}

} // namespace

NoteXmlReader::Result NoteXmlReader::Read(const QString& path, SourceNote& note)
{
    *this = NoteXmlReader(); // nothing of an earlier note
    SourceFile file;
    if (!file.Read(path))
        return Fail(file.ErrorString());
    m_modified = file.Modified();
    QXmlStreamReader xml(file.TakeBytes());
    if (!xml.readNextStartElement()) {
        if (!xml.hasError())
            return Fail(QStringLiteral("holds no XML element"));
    } else if (xml.name() != u"note") {
        return Fail(QStringLiteral("is not a note: its outermost element is <%1>").arg(xml.name()));
    } else {
        const QStringView version = xml.attributes().value(QStringLiteral("version"));
        if (version != u"0.2" && version != u"0.3")
            return Fail(QStringLiteral("note format version \"%1\" is not one this program reads (0.2, 0.3)").arg(version));
        ReadNoteElement(xml);
    }
    if (xml.hasError())
        return Fail(QStringLiteral("line %1, column %2: %3").arg(xml.lineNumber()).arg(xml.columnNumber()).arg(xml.errorString()));
    if (m_template)
        return Result::Template;
    SeparateTitle();
    // Nor do the line ends that close the text.
    while (m_content.endsWith(u'\n'))
        m_content.chop(1);
    note.title = m_title;
    note.body = m_content;
    note.category = m_notebook;
    note.time = TimeText();
    return Result::Note;
}

void NoteXmlReader::ReadNoteElement(QXmlStreamReader& xml)
{
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"title")
            m_title = xml.readElementText();
        else if (name == u"text")
            ReadElement(xml, true);
        else if (name == u"create-date")
            m_created = ReadDate(xml);
        else if (name == u"last-change-date")
            m_changed = ReadDate(xml);
        else if (name == u"tags")
            ReadTags(xml);
        else
            ReadElement(xml, false);
    }
}

void NoteXmlReader::ReadElement(QXmlStreamReader& xml, bool content)
{
    // <text> holds <note-content>, whose text is the note's, markup and all.
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MAX_NESTING)
                return TooDeep(xml);
            if (content && xml.name() == u"list")
                ++m_listDepth;
            else if (content && xml.name() == u"list-item")
                StartListItem();
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return; // the element's own end
            if (content && xml.name() == u"list")
                --m_listDepth;
            break;
        case QXmlStreamReader::Characters:
            // Blanks between <text> and <note-content> are layout only.
            if (content && depth > 0)
                m_content += xml.text();
            break;
        default:
            break;
        }
    }
}

void NoteXmlReader::TooDeep(QXmlStreamReader& xml)
{
    // The reader keeps every open element; a bound on them bounds its memory.
    xml.raiseError(QStringLiteral("elements are nested more than %1 deep, which no note is").arg(MAX_NESTING));
}

void NoteXmlReader::StartListItem()
{
    // An item starts a line of its own, a nested one too, indented up to a
    // depth no list a person writes goes past: deeper, the indentation
    // would grow with the square of the file's size.
    if (!m_content.isEmpty() && !m_content.endsWith(u'\n'))
        m_content += u'\n';
    m_content += QString(2 * (std::clamp(m_listDepth, 1, MAX_INDENTED_DEPTH) - 1), u' ') + BULLET;
}

void NoteXmlReader::ReadTags(QXmlStreamReader& xml)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != u"tag") {
            ReadElement(xml, false);
            continue;
        }
        const QString tag = xml.readElementText().trimmed();
        if (tag == TEMPLATE_TAG)
            m_template = true;
        else if (tag.startsWith(NOTEBOOK_TAG) && m_notebook.isEmpty())
            m_notebook = tag.mid(NOTEBOOK_TAG.size());
    }
}

void NoteXmlReader::SeparateTitle()
{
    const qsizetype lineEnd = m_content.indexOf(u'\n');
    const QString firstLine = lineEnd < 0 ? m_content : m_content.left(lineEnd);
    const bool opensWithTitle = m_title.trimmed().isEmpty() || firstLine.trimmed() == m_title.trimmed();
    if (!opensWithTitle)
        return;
    if (m_title.trimmed().isEmpty())
        m_title = firstLine.trimmed();
    // In place: the text may be as long as the file.
    if (lineEnd < 0)
        m_content.clear();
    else
        m_content.remove(0, lineEnd + 1);
    // The empty lines that set the title apart carry nothing.
    qsizetype start = 0;
    while (start < m_content.size() && m_content[start] == u'\n')
        ++start;
    m_content.remove(0, start);
}

QString NoteXmlReader::TimeText() const
{
    // A note without a readable create-date takes the next best moment.
    if (m_created.isValid())
        return CNoteTime::Format(m_created);
    if (m_changed.isValid())
        return CNoteTime::Format(m_changed);
    return CNoteTime::Format(m_modified);
}

NoteXmlReader::Result NoteXmlReader::Fail(const QString& message)
{
    m_error = message;
    return Result::Failed;
}

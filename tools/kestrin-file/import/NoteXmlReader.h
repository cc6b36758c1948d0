#pragma once

#include <QDateTime>
#include <QString>

class QXmlStreamReader;
struct SourceNote;

// Reads one note from the XML files that Gnote and tomboy-ng keep, one a
// note, in note format version 0.2 or 0.3. The body is the note's text with
// its markup reduced to plain text (list items as "• " lines), without the
// title line that opens it; the time is the note's create-date; a
// "system:notebook:NAME" tag gives the category. The file is read within
// the bounds of a SourceFile.
class NoteXmlReader
{
public:
    enum class Result { Note, Template, Failed };

    // List items nested deeper are indented as items of this depth.
    static constexpr int MAX_INDENTED_DEPTH = 8;
    // A note whose elements are nested deeper is refused.
    static constexpr int MAX_NESTING = 1000;

    // Template notes are no notes of the user's and come back as Template;
    // Failed comes with ErrorString saying why.
    Result Read(const QString& path, SourceNote& note);
    const QString& ErrorString() const { return m_error; }

private:
    // The members of <note>; the reader holds the error of broken XML.
    void ReadNoteElement(QXmlStreamReader& xml);
    // Reads to the end of the element the reader is at, whatever it holds,
    // and takes its text and list items into the note's content when it is
    // the note's <text>.
    void ReadElement(QXmlStreamReader& xml, bool content);
    static void TooDeep(QXmlStreamReader& xml);
    void StartListItem();
    void ReadTags(QXmlStreamReader& xml);
    // The body without the title line that opens it, and the title itself
    // from that line when the note has none.
    void SeparateTitle();
    QString TimeText() const;
    Result Fail(const QString& message);

    QString m_error;
    QString m_title;
    QString m_content;
    QString m_notebook;
    QDateTime m_created;
    QDateTime m_changed;
    QDateTime m_modified;
    bool m_template = false;
    int m_listDepth = 0;
};

#pragma once

#include <QString>

class TextLines;
struct SourceNote;

// Reads one note from a Markdown or text file in UTF-8. The title is the
// text of a leading "# " heading (Markdown only) or the first line that is
// not empty, else the file's name; the body is what follows. A leading
// header block in a Markdown file (see FrontMatterReader) is not part of
// the note but gives its title, time and category; its title comes before
// the heading's, and the body then keeps a heading that says something
// else. The time is otherwise the file's modification time. The file is read within the bounds of a
// SourceFile, and the text is taken apart where it is, never copied line
// by line, so a file of many short lines costs no more than another.
class TextNoteReader
{
public:
    // False, with ErrorString saying why, when the file cannot be read or
    // is not UTF-8 text.
    bool Read(const QString& path, SourceNote& note);
    const QString& ErrorString() const { return m_error; }

private:
    static void TakeTitle(TextLines& lines, bool markdown, SourceNote& note);

    QString m_error;
};

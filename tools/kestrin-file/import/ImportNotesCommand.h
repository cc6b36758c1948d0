#pragma once

#include "kestrin-file/import/SourceNote.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class CNoteInfo;
class Console;

// kestrin-file import-notes: reads the notes of other programs (.note XML
// files, Markdown and text files, or folders of them) and writes them to a
// new data file, or adds them at the end of an existing one. A source that
// cannot be read is skipped with a line that says why, and the others are
// still imported; nothing is written when no note could be read. Every
// source is read within bounds (see SourceFile), so none can make the
// command wait or run out of memory.
class ImportNotesCommand
{
public:
    explicit ImportNotesCommand(Console& console);
    ~ImportNotesCommand();
    ImportNotesCommand(const ImportNotesCommand&) = delete;
    ImportNotesCommand& operator=(const ImportNotesCommand&) = delete;
    int Run(const QStringList& sources, const QString& dataFile, bool append);

private:
    void ReadSource(const QString& source);
    // Reads one file, and skips it with a line that says why when it is
    // not a note's file, cannot be read, or needs more memory than there is.
    // A note read with header fields it has no room for gets a line that
    // names them.
    void ReadFile(const QString& path);
    // The file's note; nothing for a template or a file that was skipped.
    std::optional<SourceNote> ReadNote(const QString& path, bool noteXml);
    void Add(SourceNote note);
    void Skip(const QString& path, const QString& why);

    Console& m_console;
    std::vector<std::unique_ptr<CNoteInfo>> m_notes;
    // The categories of the notes read, in the order first met.
    QStringList m_categories;
    qsizetype m_filesRead = 0;
    qsizetype m_templates = 0;
    bool m_skipped = false;
};

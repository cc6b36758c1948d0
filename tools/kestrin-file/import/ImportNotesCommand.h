#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CNoteInfo;
class Console;
struct SourceNote;

// kestrin-file import-notes: reads the notes of other programs (.note XML
// files, Markdown and text files, or folders of them) and writes them to a
// new data file, or adds them at the end of an existing one. A source that
// cannot be read is skipped with a line that says why, and the others are
// still imported; nothing is written when no note could be read.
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
    void ReadFile(const QString& path);
    void Add(const SourceNote& note);
    void Skip(const QString& path, const QString& why);

    Console& m_console;
    std::vector<std::unique_ptr<CNoteInfo>> m_notes;
    // The categories of the notes read, in the order first met.
    QStringList m_categories;
    qsizetype m_filesRead = 0;
    bool m_skipped = false;
};

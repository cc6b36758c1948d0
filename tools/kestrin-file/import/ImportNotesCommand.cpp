#include "kestrin-file/import/ImportNotesCommand.h"

#include "kestrin-file/Console.h"
#include "kestrin-file/DataFileAccess.h"
#include "kestrin-file/ExitStatus.h"
#include "kestrin-file/import/NoteSplitter.h"
#include "kestrin-file/import/NoteXmlReader.h"
#include "kestrin-file/import/SourceNote.h"
#include "kestrin-file/import/TextNoteReader.h"

#include "platform/core/CDataFileLock.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QStringList NOTE_XML = {QStringLiteral("note")};
const QStringList TEXT = {QStringLiteral("md"), QStringLiteral("markdown"), QStringLiteral("txt")};

bool HasSuffix(const QFileInfo& file, const QStringList& suffixes)
{
    return suffixes.contains(file.suffix(), Qt::CaseInsensitive);
}

} // namespace

ImportNotesCommand::ImportNotesCommand(Console& console)
    : m_console(console)
{
}

ImportNotesCommand::~ImportNotesCommand() = default;

int ImportNotesCommand::Run(const QStringList& sources, const QString& dataFile, bool append)
{
    DataFileAccess access(m_console);
    CDataFileLock lock(dataFile);
    if (!access.LockForWriting(lock, dataFile))
        return EXIT_FAILED;
    CKestrinDoc doc;
    if (append && !access.Open(doc, dataFile))
        return EXIT_FAILED;
    // A new file never takes the place of notes kept before.
    if (!append && QFileInfo::exists(dataFile))
        return m_console.Fail(dataFile, QStringLiteral("already exists; give --append to add the notes to it"));

    for (const QString& source : sources)
        ReadSource(source);
    if (m_notes.empty())
        return m_console.Fail(dataFile, QStringLiteral("not written: no note could be read from the sources"));

    const qsizetype noteCount = qsizetype(m_notes.size());
    for (std::unique_ptr<CNoteInfo>& note : m_notes)
        doc.AddNote(note.release());
    for (const QString& category : m_categories) {
        if (doc.FindCategory(category) < 0)
            doc.AddCategory(category);
    }
    if (!access.SaveAs(doc, dataFile))
        return EXIT_FAILED;
    m_console.Print(QStringLiteral("%1 notes from %2 files %3 %4\n")
                        .arg(noteCount)
                        .arg(m_filesRead)
                        .arg(append ? QStringLiteral("added to") : QStringLiteral("written to"), dataFile)
                        .toLocal8Bit());
    return m_skipped ? EXIT_FAILED : EXIT_DONE;
}

void ImportNotesCommand::ReadSource(const QString& source)
{
    const QFileInfo info(source);
    if (!info.exists())
        return Skip(source, QStringLiteral("No such file or directory"));
    if (!info.isDir())
        return ReadFile(source);
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files, QDir::Name);
    qsizetype taken = 0;
    for (const QFileInfo& file : files) {
        if (HasSuffix(file, NOTE_XML) || HasSuffix(file, TEXT)) {
            ReadFile(file.filePath());
            ++taken;
        }
    }
    if (taken == 0)
        Skip(source, QStringLiteral("holds no .note, .md or .txt file"));
}

void ImportNotesCommand::ReadFile(const QString& path)
{
    const QFileInfo info(path);
    SourceNote note;
    if (HasSuffix(info, NOTE_XML)) {
        NoteXmlReader reader;
        switch (reader.Read(path, note)) {
        case NoteXmlReader::Result::Note:
            break;
        case NoteXmlReader::Result::Template:
            ++m_filesRead; // read, and rightly left out
            return;
        case NoteXmlReader::Result::Failed:
            return Skip(path, reader.ErrorString());
        }
    } else if (HasSuffix(info, TEXT)) {
        TextNoteReader reader;
        if (!reader.Read(path, note))
            return Skip(path, reader.ErrorString());
    } else {
        return Skip(path, QStringLiteral("is not a .note, .md or .txt file"));
    }
    ++m_filesRead;
    Add(note);
}

void ImportNotesCommand::Add(const SourceNote& note)
{
    std::vector<std::unique_ptr<CNoteInfo>> notes = NoteSplitter::Split(note);
    const QString category = notes.front()->m_strCategory;
    if (!category.isEmpty() && !m_categories.contains(category))
        m_categories += category;
    for (std::unique_ptr<CNoteInfo>& part : notes)
        m_notes.push_back(std::move(part));
}

void ImportNotesCommand::Skip(const QString& path, const QString& why)
{
    m_console.Fail(path, QStringLiteral("skipped: %1").arg(why));
    m_skipped = true;
}

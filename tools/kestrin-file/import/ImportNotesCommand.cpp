/*
 * Imports notes from files and folders into a data file. Run takes the data file's write lock,
 * opens the file when adding, and reads every source through ReadSource, ReadFile and ReadNote.
 * Each note read goes to Add, which splits it with NoteSplitter and keeps the parts and their
 * category. The notes and new categories go into the document, which is then saved, only after
 * every source has been read. Each failing source goes through Skip, which prints why and makes
 * Run return EXIT_FAILED even when the file was written.
 */
#include "kestrin-file/import/ImportNotesCommand.h"

#include "kestrin-file/Console.h"
#include "kestrin-file/DataFileAccess.h"
#include "kestrin-file/ExitStatus.h"
#include "kestrin-file/import/NoteSplitter.h"
#include "kestrin-file/import/NoteXmlReader.h"
#include "kestrin-file/import/SourceNote.h"
#include "kestrin-file/import/TextNoteReader.h"

#include "core/CDataFileLock.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <new>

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
    // The lock lives until Run returns, over the exists check, the reading and the save.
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
    if (m_notes.empty()) {
        // The templates message is given only when at least one template was read and no source
        // was skipped.
        const bool onlyTemplates = m_templates > 0 && !m_skipped;
        return m_console.Fail(dataFile, onlyTemplates ? QStringLiteral("not written: the sources hold no note but templates")
                                                      : QStringLiteral("not written: no note could be read from the sources"));
    }

    const qsizetype noteCount = qsizetype(m_notes.size());
    for (std::unique_ptr<CNoteInfo>& note : m_notes)
        doc.AddNote(std::move(*note));
    // Categories already in the document are not added twice.
    for (const QString& category : m_categories) {
        if (doc.FindCategory(category) < 0)
            doc.AddCategory(category);
    }
    if (!access.SaveAs(doc, dataFile, lock))
        return EXIT_FAILED;
    m_console.Print(QStringLiteral("%1 notes from %2 files %3 %4\n")
                        .arg(noteCount)
                        .arg(m_filesRead)
                        .arg(append ? QStringLiteral("added to") : QStringLiteral("written to"), dataFile)
                        .toLocal8Bit());
    // The notes were saved, but a skipped source still gives a failing status.
    return m_skipped ? EXIT_FAILED : EXIT_DONE;
}

void ImportNotesCommand::ReadSource(const QString& source)
{
    const QFileInfo info(source);
    // A symbolic link that leads nowhere, or in a loop, is opened below and
    // says which it is.
    if (!info.exists() && !info.isSymLink())
        return Skip(source, QStringLiteral("No such file or directory"));
    if (!info.isDir())
        return ReadFile(source);
    // FIFOs, devices, sockets and broken links are listed too, so that each
    // with a note's name gets its line.
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::System, QDir::Name);
    qsizetype taken = 0;
    // Only the folder's own entries are listed, sorted by name. Subfolders are not entered, and
    // files with other suffixes are passed over without a line.
    for (const QFileInfo& file : files) {
        if (HasSuffix(file, NOTE_XML) || HasSuffix(file, TEXT)) {
            ReadFile(file.filePath());
            ++taken;
        }
    }
    // A folder with no file of these suffixes counts as skipped.
    if (taken == 0)
        Skip(source, QStringLiteral("holds no .note, .md or .txt file"));
}

void ImportNotesCommand::ReadFile(const QString& path)
{
    const QFileInfo info(path);
    if (!HasSuffix(info, NOTE_XML) && !HasSuffix(info, TEXT))
        return Skip(path, QStringLiteral("is not a .note, .md or .txt file"));
    try {
        std::optional<SourceNote> note = ReadNote(path, HasSuffix(info, NOTE_XML));
        if (!note)
            return;
        // Copied here, because Add takes the note.
        const QStringList notKept = note->notKept;
        Add(std::move(*note));
        // The note is in; the line tells what stayed behind in the file.
        if (!notKept.isEmpty())
            m_console.Error(QStringLiteral("%1: not kept from the header: %2").arg(path, notKept.join(QStringLiteral("; "))));
    } catch (const std::bad_alloc&) {
        // Add reserves room before moving any part, so running out of memory leaves none of this
        // file's notes in m_notes.
        Skip(path, QStringLiteral("there is not enough memory to read it"));
    }
}

std::optional<SourceNote> ImportNotesCommand::ReadNote(const QString& path, bool noteXml)
{
    SourceNote note;
    if (!noteXml) {
        TextNoteReader reader;
        if (reader.Read(path, note))
            return note;
        Skip(path, reader.ErrorString());
        return std::nullopt;
    }
    NoteXmlReader reader;
    switch (reader.Read(path, note)) {
    case NoteXmlReader::Result::Note:
        return note;
    case NoteXmlReader::Result::Template:
        // Read, and rightly left out: no fault of the source.
        ++m_filesRead;
        // A template counts as a file read but not as a skip, so it never makes Run fail.
        ++m_templates;
        m_console.Error(QStringLiteral("%1: skipped as a template note").arg(path));
        break;
    case NoteXmlReader::Result::Failed:
        Skip(path, reader.ErrorString());
        break;
    }
    return std::nullopt;
}

void ImportNotesCommand::Add(SourceNote note)
{
    std::vector<std::unique_ptr<CNoteInfo>> notes = NoteSplitter::Split(std::move(note));
    // What can run out of memory comes first, so that a source either
    // gives all its notes or none.
    if (m_notes.capacity() < m_notes.size() + notes.size())
        m_notes.reserve(std::max(2 * m_notes.capacity(), m_notes.size() + notes.size()));
    // The reserve above asks for at least double: capacity 8, size 7 and 3 parts reserve 16. The
    // push_backs below then need no memory. Only the first part's category is recorded, once per
    // name.
    const QString category = notes.front()->m_strCategory;
    if (!category.isEmpty() && !m_categories.contains(category))
        m_categories += category;
    for (std::unique_ptr<CNoteInfo>& part : notes)
        m_notes.push_back(std::move(part));
    // Counted only after the parts are in, so a file that ran out of memory is not counted.
    ++m_filesRead;
}

void ImportNotesCommand::Skip(const QString& path, const QString& why)
{
    // Fail prints the line; the flag is what turns Run's status to EXIT_FAILED.
    m_console.Fail(path, QStringLiteral("skipped: %1").arg(why));
    m_skipped = true;
}

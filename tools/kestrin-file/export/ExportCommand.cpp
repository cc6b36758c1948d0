/*
 * Exports every note of a data file, either as one JSON file or as one file per note in Markdown
 * or text. Run opens the data file and records its identity. MayReveal then checks the password
 * when locked bodies are to be revealed, and may switch m_contents to Revealed. The writers build
 * the file names, and each passes a callback to WriteOut that makes a file's contents only when
 * that file is written. WriteOut hands m_dataFile and m_contents to the ExportFolder it stages
 * into, and commits the files once all are added.
 */
#include "kestrin-file/export/ExportCommand.h"

#include "kestrin-file/Console.h"
#include "kestrin-file/DataFileAccess.h"
#include "kestrin-file/ExitStatus.h"
#include "kestrin-file/JsonDocumentWriter.h"
#include "kestrin-file/LineBreaks.h"
#include "kestrin-file/export/ExportRequest.h"
#include "kestrin-file/export/ExportedNote.h"
#include "kestrin-file/export/ForbidCoreDumps.h"
#include "kestrin-file/export/HeldSignals.h"
#include "kestrin-file/export/MarkdownNoteFormat.h"
#include "kestrin-file/export/SafeFileName.h"
#include "kestrin-file/export/TerminalPasswordPrompt.h"
#include "kestrin-file/export/TextNoteFormat.h"

#include "core/CProfileFile.h"
#include "core/NativeName.h"
#include "core/RegularFile.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/CUserPassword.h"
#include "store/ScrambleText.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

const QString ExportCommand::LOCKED_MARKER = QStringLiteral("This note is locked.");

namespace {

// No password is longer; the rest of a longer line is not read.
constexpr qint64 MAX_PASSWORD_LINE = 4096;

bool HasLockedNote(const CKestrinDoc& doc)
{
    // Stops at the first locked note.
    for (qsizetype i = 0; i < doc.GetNoteCount(); ++i) {
        if (doc.GetNoteAt(i)->IsLocked())
            return true;
    }
    return false;
}

} // namespace

ExportCommand::ExportCommand(Console& console)
    : m_console(console)
{
}

int ExportCommand::Run(const ExportRequest& request)
{
    CKestrinDoc doc;
    // The data file is opened before any password is asked.
    if (!DataFileAccess(m_console).Open(doc, request.dataFile))
        return EXIT_FAILED;
    // Recorded here and passed to every ExportFolder made in WriteOut.
    m_dataFile = FileIdentity::Of(request.dataFile);
    if (!MayReveal(doc, request))
        return EXIT_FAILED;
    switch (request.format) {
    case ExportRequest::Format::Markdown:
        return WriteFiles(doc, request, MarkdownNoteFormat());
    case ExportRequest::Format::Text:
        return WriteFiles(doc, request, TextNoteFormat());
    case ExportRequest::Format::Json:
        // Json leaves the switch, and control falls through to WriteJson below.
        break;
    }
    return WriteJson(doc, request);
}

bool ExportCommand::MayReveal(const CKestrinDoc& doc, const ExportRequest& request)
{
    // Nothing to reveal, nothing to ask.
    if (!request.revealLocked || !HasLockedNote(doc))
        return true;
    QString error;
    // Core dumps are forbidden before the password is read or any body is unscrambled.
    if (!ForbidCoreDumps(&error)) {
        m_console.Fail(request.dataFile,
                       QStringLiteral("cannot keep revealed notes out of a core dump: %1; nothing was exported").arg(error));
        return false;
    }
    // Set before the password check. If the check fails, Run returns before WriteOut, so the value
    // only takes effect for an export that goes on.
    m_contents = StagingFolder::Contents::Revealed;
    const std::optional<QString> password = ReadPassword(request);
    if (!password)
        return false;
    // A settings folder named in other bytes than UTF-8 would be read as a
    // look-alike that holds no password, which the empty one matches.
    if (const char* variable = NativeName::FirstInexactVariable({"HOME", "XDG_CONFIG_HOME"})) {
        m_console.Fail(request.dataFile, QStringLiteral("the folder %1 in %2 is not named in UTF-8, so the password cannot be "
                                                        "checked against the settings; nothing was exported")
                                             .arg(NativeName::Shown(qgetenv(variable)), QString::fromLatin1(variable)));
        return false;
    }
    const CProfileFile settings = CProfileFile::ForUser(QStringLiteral("Wrenfield"), QStringLiteral("Kestrin"));
    // An unreadable settings path is refused before Matches reads it.
    if (!SettingsReadable(settings))
        return false;
    if (CUserPassword::Matches(settings, *password))
        return true;
    m_console.Fail(request.dataFile,
                   QStringLiteral("the password is not the one kept in %1; nothing was exported").arg(settings.Path()));
    return false;
}

std::optional<QString> ExportCommand::ReadPassword(const ExportRequest& request)
{
    // An empty password file name means the password is asked at the terminal.
    if (request.passwordFile.isEmpty()) {
        TerminalPasswordPrompt prompt;
        std::optional<QString> password = prompt.Ask(QStringLiteral("Kestrin password: "));
        if (!password)
            m_console.Fail(QStringLiteral("the terminal"), prompt.ErrorString());
        return password;
    }
    // Opened as any file is, so that a pipe from the shell works.
    QFile file(request.passwordFile);
    if (!file.open(QIODevice::ReadOnly)) {
        m_console.Fail(request.passwordFile, file.errorString());
        return std::nullopt;
    }
    struct stat info{};
    // Only a regular file readable by group or others draws the warning, and the export goes on. A
    // pipe draws none. The mode is shown in octal, four digits wide, for example 0644.
    if (::fstat(file.handle(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        m_console.Error(QStringLiteral("warning: %1: others can read this password file (mode %2); "
                                       "make it private with chmod 600")
                            .arg(request.passwordFile)
                            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0')));
    }
    // The first line is the password, in UTF-8, without its line end.
    QByteArray line = file.readLine(MAX_PASSWORD_LINE);
    if (file.error() != QFileDevice::NoError) {
        m_console.Fail(request.passwordFile, file.errorString());
        return std::nullopt;
    }
    // Both "pw\n" and "pw\r\n" give "pw".
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

bool ExportCommand::SettingsReadable(const CProfileFile& settings)
{
    // The settings reader would wait for a writer on a FIFO in their place;
    // what is not a regular file is refused here, before it is read.
    if (!QFileInfo::exists(settings.Path()))
        return true;
    QFile file;
    QString error;
    // The open is only a test; file closes when it leaves scope.
    if (RegularFile::OpenForReading(settings.Path(), file, &error))
        return true;
    m_console.Fail(settings.Path(), QStringLiteral("%1; the password cannot be checked, so nothing was exported").arg(error));
    return false;
}

int ExportCommand::WriteJson(const CKestrinDoc& doc, const ExportRequest& request)
{
    JsonDocumentWriter::Options options;
    options.pretty = true;
    options.utf8 = true;
    options.revealLocked = request.revealLocked;
    // With no output named, the JSON goes to standard output through the console.
    if (request.output.isEmpty())
        return m_console.Print(JsonDocumentWriter::Write(doc, options)) ? EXIT_DONE : EXIT_FAILED;

    QFileInfo target(request.output);
    if (target.isDir())
        return m_console.Fail(request.output, QStringLiteral("is a folder; a JSON export is one file"));
    // Through a symbolic link, the file it leads to is replaced; a link
    // that leads to no file is refused below as a link.
    const QString canonical = target.canonicalFilePath();
    // canonicalFilePath is empty for a link that leads nowhere, and then target stays the link
    // itself.
    if (target.isSymLink() && !canonical.isEmpty())
        target.setFile(canonical);
    // One file, named after the target, in the target's folder, which must already exist. The
    // callback ignores its index because there is only one file.
    return WriteOut(target.path(), ExportFolder::Missing::Refuse, {target.fileName()},
                    [&](qsizetype) { return JsonDocumentWriter::Write(doc, options); }, request.force);
}

int ExportCommand::WriteFiles(const CKestrinDoc& doc, const ExportRequest& request, const NoteFileFormat& format)
{
    SafeFileName safeNames;
    QStringList names;
    names.reserve(doc.GetNoteCount());
    // Names are made in note order, so index i in names matches note i in the contents callback.
    // One SafeFileName makes all of them.
    for (qsizetype i = 0; i < doc.GetNoteCount(); ++i) {
        const CNoteInfo& note = *doc.GetNoteAt(i);
        names += safeNames.Make(note.m_strTitle, note.m_strTime, format.Extension());
    }
    // The output folder is made if it is missing.
    return WriteOut(request.output, ExportFolder::Missing::Make, names,
                    [&](qsizetype i) { return format.Contents(Exported(*doc.GetNoteAt(i), request.revealLocked)); },
                    request.force);
}

int ExportCommand::WriteOut(const QString& folderPath, ExportFolder::Missing missing, const QStringList& names,
                            const std::function<QByteArray(qsizetype)>& contents, bool force)
{
    // Made first so that it ends last: a signal that comes while the files
    // are staged ends the program only once they are gone.
    const HeldSignals held;
    ExportFolder folder(folderPath, missing, m_dataFile, m_contents);
    // The leftovers are reported whether Begin succeeded or not.
    const bool begun = folder.Begin(names, force);
    ReportLeftovers(folder);
    if (!begun)
        return m_console.Fail(folder.ErrorPath(), folder.ErrorString());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Returning here makes no Commit and stops before the next file's contents are made.
        if (held.Arrived())
            return EXIT_FAILED;
        if (!folder.AddFile(names.at(i), contents(i)))
            return m_console.Fail(folder.ErrorPath(), folder.ErrorString());
    }
    // Commit can fail after moving some files; Moved counts them for the message.
    if (!folder.Commit()) {
        m_console.Fail(folder.ErrorPath(), folder.ErrorString());
        if (folder.Moved() > 0)
            m_console.Error(QStringLiteral("%1: %2 of the %3 files were written before that")
                                .arg(folderPath)
                                .arg(folder.Moved())
                                .arg(names.size()));
        return EXIT_FAILED;
    }
    return EXIT_DONE;
}

void ExportCommand::ReportLeftovers(const ExportFolder& folder)
{
    for (const StagingFolder::Leftover& leftover : folder.Leftovers()) {
        // An empty problem means the leftover was removed.
        if (leftover.problem.isEmpty())
            m_console.Error(QStringLiteral("%1: removed, left behind by an export that was cut short").arg(leftover.path));
        else
            m_console.Error(QStringLiteral("warning: %1: left behind by an export that was cut short, and not removed: %2")
                                .arg(leftover.path, leftover.problem));
    }
}

ExportedNote ExportCommand::Exported(const CNoteInfo& note, bool reveal)
{
    ExportedNote exported;
    exported.time = note.m_strTime;
    exported.title = note.m_strTitle;
    exported.category = note.m_strCategory;
    exported.locked = note.IsLocked();
    if (!exported.locked) {
        // The body's CR LF breaks become LF for files.
        exported.body = LineBreaks::ToLf(note.m_strText);
    } else if (reveal) {
        // A copy: the note itself stays scrambled.
        QString plain = note.m_strText;
        ScrambleText(plain);
        exported.body = LineBreaks::ToLf(plain);
    } else {
        // The marker takes the body's place, while locked stays true so the format can tell.
        exported.body = LOCKED_MARKER;
    }
    return exported;
}

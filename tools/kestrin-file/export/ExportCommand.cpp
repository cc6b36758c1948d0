#include "kestrin-file/export/ExportCommand.h"

#include "kestrin-file/Console.h"
#include "kestrin-file/DataFileAccess.h"
#include "kestrin-file/ExitStatus.h"
#include "kestrin-file/JsonDocumentWriter.h"
#include "kestrin-file/LineBreaks.h"
#include "kestrin-file/export/ExportFolder.h"
#include "kestrin-file/export/ExportRequest.h"
#include "kestrin-file/export/ExportedNote.h"
#include "kestrin-file/export/MarkdownNoteFormat.h"
#include "kestrin-file/export/SafeFileName.h"
#include "kestrin-file/export/TerminalPasswordPrompt.h"
#include "kestrin-file/export/TextNoteFormat.h"

#include "platform/core/CProfileFile.h"
#include "platform/core/CSaveFile.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/CUserPassword.h"
#include "store/ScrambleText.h"

#include <QFile>
#include <QFileInfo>

const QString ExportCommand::LOCKED_MARKER = QStringLiteral("This note is locked.");

namespace {

bool HasLockedNote(const CKestrinDoc& doc)
{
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
    if (!DataFileAccess(m_console).Open(doc, request.dataFile))
        return EXIT_FAILED;
    if (!MayReveal(doc, request))
        return EXIT_FAILED;
    switch (request.format) {
    case ExportRequest::Format::Markdown:
        return WriteFiles(doc, request, MarkdownNoteFormat());
    case ExportRequest::Format::Text:
        return WriteFiles(doc, request, TextNoteFormat());
    case ExportRequest::Format::Json:
        break;
    }
    return WriteJson(doc, request);
}

bool ExportCommand::MayReveal(const CKestrinDoc& doc, const ExportRequest& request)
{
    // Nothing to reveal, nothing to ask.
    if (!request.revealLocked || !HasLockedNote(doc))
        return true;
    const std::optional<QString> password = ReadPassword(request);
    if (!password)
        return false;
    const CProfileFile settings = CProfileFile::ForUser(QStringLiteral("Wrenfield"), QStringLiteral("Kestrin"));
    if (CUserPassword::Matches(settings, *password))
        return true;
    m_console.Fail(request.dataFile,
                   QStringLiteral("the password is not the one kept in %1; nothing was exported").arg(settings.Path()));
    return false;
}

std::optional<QString> ExportCommand::ReadPassword(const ExportRequest& request)
{
    if (request.passwordFile.isEmpty()) {
        TerminalPasswordPrompt prompt;
        std::optional<QString> password = prompt.Ask(QStringLiteral("Kestrin password: "));
        if (!password)
            m_console.Fail(QStringLiteral("the terminal"), prompt.ErrorString());
        return password;
    }
    QFile file(request.passwordFile);
    if (!file.open(QIODevice::ReadOnly)) {
        m_console.Fail(request.passwordFile, file.errorString());
        return std::nullopt;
    }
    // The first line is the password, in UTF-8, without its line end.
    QByteArray line = file.readLine();
    if (file.error() != QFileDevice::NoError) {
        m_console.Fail(request.passwordFile, file.errorString());
        return std::nullopt;
    }
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

int ExportCommand::WriteJson(const CKestrinDoc& doc, const ExportRequest& request)
{
    JsonDocumentWriter::Options options;
    options.pretty = true;
    options.utf8 = true;
    options.revealLocked = request.revealLocked;
    const QByteArray json = JsonDocumentWriter::Write(doc, options);
    if (request.output.isEmpty())
        return m_console.Print(json) ? EXIT_DONE : EXIT_FAILED;

    const QFileInfo target(request.output);
    if (target.isDir())
        return m_console.Fail(request.output, QStringLiteral("is a folder; a JSON export is one file"));
    if (target.exists() && !request.force)
        return m_console.Fail(request.output, QStringLiteral("already exists; give --force to replace it"));
    CSaveFile file(request.output);
    if (!file.Open() || file.Device().write(json) != json.size() || !file.Commit())
        return m_console.Fail(request.output, file.ErrorString());
    return EXIT_DONE;
}

int ExportCommand::WriteFiles(const CKestrinDoc& doc, const ExportRequest& request, const NoteFileFormat& format)
{
    ExportFolder folder(request.output);
    if (!folder.Begin(request.force))
        return m_console.Fail(folder.ErrorPath(), folder.ErrorString());
    SafeFileName names;
    for (qsizetype i = 0; i < doc.GetNoteCount(); ++i) {
        const ExportedNote note = Exported(*doc.GetNoteAt(i), request.revealLocked);
        const QString name = names.Make(note.title, note.time, format.Extension());
        if (!folder.AddFile(name, format.Contents(note)))
            return m_console.Fail(folder.ErrorPath(), folder.ErrorString());
    }
    if (!folder.Commit()) {
        m_console.Fail(folder.ErrorPath(), folder.ErrorString());
        if (!folder.LeftOver().isEmpty())
            m_console.Error(QStringLiteral("%1: the old folder is kept whole there").arg(folder.LeftOver()));
        return EXIT_FAILED;
    }
    if (!folder.LeftOver().isEmpty())
        m_console.Error(QStringLiteral("warning: %1: the replaced folder could not be removed entirely").arg(folder.LeftOver()));
    return EXIT_DONE;
}

ExportedNote ExportCommand::Exported(const CNoteInfo& note, bool reveal)
{
    ExportedNote exported;
    exported.time = note.m_strTime;
    exported.title = note.m_strTitle;
    exported.category = note.m_strCategory;
    exported.locked = note.IsLocked();
    if (!exported.locked) {
        exported.body = LineBreaks::ToLf(note.m_strText);
    } else if (reveal) {
        // A copy: the note itself stays scrambled.
        QString plain = note.m_strText;
        ScrambleText(plain);
        exported.body = LineBreaks::ToLf(plain);
    } else {
        exported.body = LOCKED_MARKER;
    }
    return exported;
}

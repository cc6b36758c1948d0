#pragma once

#include "kestrin-file/export/ExportFolder.h"
#include "kestrin-file/export/FileIdentity.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CKestrinDoc;
class CNoteInfo;
class CProfileFile;
class Console;
class NoteFileFormat;
struct ExportedNote;
struct ExportRequest;

// kestrin-file export: writes every note of a data file as Markdown or
// text files, one a note, or as one JSON file. A locked note's body is
// written as a marker (null in JSON), or in plain text once the user's
// password has been given and verified as the window verifies it; a wrong
// password writes nothing. The export writes its own files and nothing
// else (see ExportFolder); every file it writes is private to its owner.
class ExportCommand
{
public:
    static const QString LOCKED_MARKER;

    explicit ExportCommand(Console& console);
    int Run(const ExportRequest& request);

private:
    // Whether locked bodies may be written as asked: true without
    // --reveal-locked, and with it once the right password was given.
    bool MayReveal(const CKestrinDoc& doc, const ExportRequest& request);
    std::optional<QString> ReadPassword(const ExportRequest& request);
    bool SettingsReadable(const CProfileFile& settings);
    int WriteJson(const CKestrinDoc& doc, const ExportRequest& request);
    int WriteFiles(const CKestrinDoc& doc, const ExportRequest& request, const NoteFileFormat& format);
    // Writes the files of the names into the folder, the contents of each
    // made only when it is written.
    int WriteOut(const QString& folderPath, ExportFolder::Missing missing, const QStringList& names,
                 const std::function<QByteArray(qsizetype)>& contents, bool force);
    void ReportLeftovers(const ExportFolder& folder);
    static ExportedNote Exported(const CNoteInfo& note, bool reveal);

    Console& m_console;
    std::optional<FileIdentity> m_dataFile;
    StagingFolder::Contents m_contents = StagingFolder::Contents::Plain;
};

#pragma once

#include "kestrin-file/export/FileDescriptor.h"
#include "kestrin-file/export/FileIdentity.h"
#include "kestrin-file/export/StagingFolder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The folder an export writes its files to; nothing else in it is ever
// touched. Begin checks every name the export will write before anything
// is written: each must be new in the folder or, when replacing is
// allowed, that of a regular file which is not the data file being
// exported. The files are staged (StagingFolder) and Commit moves them in,
// each replacing the file of its name in one step, so that name always
// holds the old file or the new one, whole. Other files and folders, and
// the folder's mode, stay as they were. Until Commit the folder is left as
// it was found; one that Begin made is removed again.
class ExportFolder
{
public:
    enum class Missing { Make, Refuse };

    // missing: whether a folder that is not there is made (private to its
    // owner). dataFile: the file being exported, never replaced. contents:
    // whether the files hold revealed text (see StagingFolder).
    ExportFolder(const QString& path, Missing missing, std::optional<FileIdentity> dataFile,
                 StagingFolder::Contents contents = StagingFolder::Contents::Plain);
    ~ExportFolder();
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    bool Begin(const QStringList& names, bool replace);
    // The new file of one of the names.
    bool AddFile(const QString& name, const QByteArray& contents);
    // Puts every file in its place.
    bool Commit();

    // The leftovers of interrupted exports that Begin found in the folder.
    const QList<StagingFolder::Leftover>& Leftovers() const { return m_leftovers; }
    // After a failed Commit: how many files are in their place.
    qsizetype Moved() const { return m_moved; }
    // What failed, and the file or folder it concerns.
    const QString& ErrorPath() const { return m_errorPath; }
    const QString& ErrorString() const { return m_error; }

private:
    bool OpenFolder();
    bool CheckName(const QString& name, bool replace);
    QString PathOf(const QString& name) const;
    bool Fail(const QString& path, const QString& problem);
    bool FailWithErrno(const QString& path);
    bool FailFrom(const StagingFolder& staging);

    QString m_path;
    Missing m_missing;
    std::optional<FileIdentity> m_dataFile;
    StagingFolder::Contents m_contents;
    FileDescriptor m_fd;
    bool m_made = false;
    bool m_committed = false;
    QStringList m_names;
    bool m_replace = false;
    std::unique_ptr<StagingFolder> m_staging;
    QList<StagingFolder::Leftover> m_leftovers;
    qsizetype m_moved = 0;
    QString m_errorPath;
    QString m_error;
};

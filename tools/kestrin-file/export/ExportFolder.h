#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The folder an export writes, put in place whole or not at all. The files
// go into a new hidden folder beside the target (".NAME.export-XXXXXX"),
// each flushed to disk; Commit then swaps that folder with the target in
// one step and removes the old contents, so at every moment the target's
// name holds either the old folder or the new one, whole. Where the file
// system cannot swap two names at once, the old folder is first renamed
// aside (".NAME.export-XXXXXX-old") and the new one renamed in: a crash
// between the two leaves no folder at the target's name but both whole
// beside it. A folder not committed is removed with what it holds.
class ExportFolder
{
public:
    explicit ExportFolder(const QString& target);
    ~ExportFolder();
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    // Checks the target (a folder that is empty, unless replace is given,
    // or nothing yet in an existing folder) and makes the new folder.
    bool Begin(bool replace);
    // A new file in the new folder, private to its owner.
    bool AddFile(const QString& name, const QByteArray& contents);
    // Puts the new folder in place of the target.
    bool Commit();

    // What failed, and the file or folder it concerns.
    const QString& ErrorPath() const { return m_errorPath; }
    const QString& ErrorString() const { return m_error; }
    // After a successful Commit: the old folder that could not be removed
    // entirely, or nothing.
    const QString& LeftOver() const { return m_leftOver; }

private:
    bool SwapIn();
    bool RenameAsideAndIn();
    void RemoveOld(const QString& path);
    bool Fail(const QString& path, const QString& problem);
    bool FailWithErrno(const QString& path);

    QString m_target;
    std::unique_ptr<QTemporaryDir> m_staging;
    bool m_targetExists = false;
    QString m_errorPath;
    QString m_error;
    QString m_leftOver;
};

#pragma once

#include "kestrin-file/export/FileDescriptor.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>

// A private hidden folder (".kestrin-export-XXXXXX", mode 0700) inside the
// folder an export writes to. Each file is written whole, private to its
// owner, and all are flushed to disk before any is put in its place under
// its own name.
//
// Files of plain contents are written into the staging folder under their
// names. Files that hold revealed text are written as files without a name
// on its file system, each held open until it is given its name at the
// end: such a file goes with the process however it ends, so even a kill
// leaves no revealed text on disk. Where no file without a name can be
// made (a file system without them, no descriptor free), a revealed file
// is refused rather than named early.
//
// The folder is locked for as long as it lives, and removed with whatever
// is still in it when it ends, on every way out. Only a run that cannot
// clean up (SIGKILL, a crash, a power cut) leaves one behind; its lock went
// with its process, so the next export into the same folder knows it for
// a leftover and removes it (RemoveLeftovers).
class StagingFolder
{
public:
    // Whether the files hold revealed text, which an export that is cut
    // short must never leave on disk.
    enum class Contents { Plain, Revealed };

    // The folder the files are for: an open descriptor of it, and its path
    // for messages.
    StagingFolder(int folderFd, const QString& folderPath, Contents contents);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    bool Create();
    // A new staged file of that name.
    bool Write(const QString& name, const QByteArray& contents);
    // Puts every file written on the disk.
    bool Flush();
    // Puts a staged file into the folder under its name. A file of that
    // name there is replaced in one step when replace is given, and
    // otherwise kept, the move failing.
    bool MoveOut(const QString& name, bool replace);

    // A staging folder that an export left behind, and what became of it.
    struct Leftover
    {
        QString path;
        // Why it is still there; empty when it was removed.
        QString problem;
    };
    // Removes the staging folders in the folder that no export uses any
    // more, in the order of their names.
    static QList<Leftover> RemoveLeftovers(int folderFd, const QString& folderPath);

    // What failed, and the file it concerns (the place the file was for).
    const QString& ErrorPath() const { return m_errorPath; }
    const QString& ErrorString() const { return m_error; }

private:
    // Writes the file into the staging folder under its name.
    bool WriteNamed(const QString& name, const QByteArray& contents);
    bool WriteAll(int fd, const QByteArray& contents);
    // Empties the staging folder of that name, open as fd, of the files an
    // export writes, and removes it; why not, when it cannot.
    static QString RemoveFolder(int folderFd, const QString& name, int fd);
    QString PathOf(const QString& name) const;
    // The error in errno, for the file of that name or for a path.
    bool Fail(const QString& name);
    bool FailAt(const QString& path);

    int m_folderFd;
    QString m_folderPath;
    Contents m_contents;
    QString m_name;
    FileDescriptor m_fd;
    // The staged files without a name, open until they are put in place.
    std::map<QString, FileDescriptor> m_unnamed;
    QString m_errorPath;
    QString m_error;
};

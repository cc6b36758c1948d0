#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Keeps one program at a time at work on a data file. The lock is a file
// in the user's runtime folder named after the data file's canonical path,
// so every path that leads to the same file (through a symbolic link, "..",
// a doubled slash) meets the same lock. A lock left behind by a process
// that has died is taken over.
class CDataFileLock
{
public:
    explicit CDataFileLock(const QString& dataFilePath);
    ~CDataFileLock();
    CDataFileLock(const CDataFileLock&) = delete;
    CDataFileLock& operator=(const CDataFileLock&) = delete;

    enum class Result { Locked, HeldByAnother, Failed };
    Result TryLock();
    // After HeldByAnother: the process that holds the lock, 0 when unknown.
    qint64 HolderProcess() const;
    // After Failed: why the lock file could not be made.
    QString ErrorString() const { return m_error; }

    // Where the holder listens for a second start on the same file: a
    // socket beside the lock, private to the user.
    QString ServerPath() const;

private:
    QString m_basePath;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
};

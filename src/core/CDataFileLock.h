#pragma once

#include <QString>

#include <optional>

// Keeps one program at a time at work on a data file. The lock is an
// advisory lock on a file beside the data file, named "." + the data
// file's name + ".lock", so every way to the file (a symbolic link, a
// second mount of its folder, a shell with another environment) meets the
// same lock; and it dies with the process that holds it, so no lock is
// ever left stale. The holder writes into the lock file what it is and
// where it listens, for a later start to name it and reach it. A symbolic
// link to the data file leads to the lock beside its target.
class CDataFileLock
{
public:
    // What the lock file says of the process that holds it.
    struct Holder
    {
        // The holder's command: "kestrin" or "kestrin-file".
        QString program;
        qint64 pid = 0;
        // Where it listens for a later start; empty when it does not.
        QString serverPath;
    };

    explicit CDataFileLock(const QString& dataFilePath);
    // Gives the lock up.
    ~CDataFileLock();
    CDataFileLock(const CDataFileLock&) = delete;
    CDataFileLock& operator=(const CDataFileLock&) = delete;

    enum class Result { Locked, HeldByAnother, Failed };
    // Takes the lock for this process and writes into the lock file that
    // the program holds it, listening at serverPath. A holder that let the
    // lock go meanwhile, or that has just taken it and not yet said what it
    // is, is waited for a moment.
    Result TryLock(const QString& program, const QString& serverPath = QString());
    // After HeldByAnother: who holds the lock; nothing when its holder did
    // not say in time.
    const std::optional<Holder>& GetHolder() const { return m_holder; }
    // After Failed: what the lock file is and why it could not be used.
    const QString& ErrorString() const { return m_error; }
    // Who holds the lock at this moment, as the lock file says.
    std::optional<Holder> ReadHolder() const;
    const QString& LockPath() const { return m_lockPath; }
    // Removes the lock file while still holding it, then lets go, so that
    // nobody takes a lock on a file that is on its way out.
    void Unlock();

    // The holder as a user knows it: "Kestrin (process 12)",
    // "kestrin-file (process 34)", or "Another program" when it is not known.
    static QString Describe(const std::optional<Holder>& holder);

private:
    // Whether the lock file's path still names the file behind the handle.
    bool NamesFile(int fd) const;
    void WriteHolder(int fd, const QString& program, const QString& serverPath) const;

    QString m_lockPath;
    QString m_error;
    std::optional<Holder> m_holder;
    int m_fd = -1;
};

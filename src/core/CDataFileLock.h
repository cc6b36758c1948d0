#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

class QDeadlineTimer;

// Keeps one program at a time at work on a data file. The guard itself is
// an advisory lock on the data file: every name of the file (a symbolic
// link, a hard link in another folder, a second mount of its folder) meets
// it, and nothing done to other files beside it can lift it. A save puts a
// new file in the old one's place, so the lock is taken on the new file
// before it is renamed there. Beside the data file, a lock file named "."
// + the data file's name + ".lock" says what holds the file and where it
// listens, for a later start to name it and reach it; it is locked too, so
// that a program that knows only that lock (an older version of this one)
// still meets it. Both locks die with the process that holds them, so none
// is ever left stale.
class CDataFileLock
{
    Q_DECLARE_TR_FUNCTIONS(CDataFileLock)

public:
    // What holds the lock.
    struct Holder
    {
        // The holder's command: "kestrin" or "kestrin-file".
        QString program;
        qint64 pid = 0;
        // Where it listens for a later start; empty when it does not, or
        // when the lock file did not say.
        QString serverPath;
        // Whether the lock file said this; else it is what the system tells
        // of the process that holds the data file's lock.
        bool fromLockFile = true;
    };

    explicit CDataFileLock(const QString& dataFilePath);
    // Gives the lock up.
    ~CDataFileLock();
    CDataFileLock(const CDataFileLock&) = delete;
    CDataFileLock& operator=(const CDataFileLock&) = delete;

    enum class Result { Locked, HeldByAnother, Failed };
    // Takes the lock for this process: on the data file when it exists,
    // and on the lock file, where it writes that the program holds it,
    // listening at serverPath. A holder that let the lock go meanwhile, or
    // that has just taken it and not yet said what it is, is waited for a
    // moment. A folder that takes no new file does not stop the lock on
    // the data file: then ErrorString says why there is no lock file.
    Result TryLock(const QString& program, const QString& serverPath = QString());
    // After HeldByAnother: who holds the lock; nothing when that is not
    // known.
    const std::optional<Holder>& GetHolder() const { return m_holder; }
    // After Failed: what could not be locked and why. After Locked: why no
    // lock file says who holds the data file; empty when one does.
    const QString& ErrorString() const { return m_error; }
    // Who holds the lock at this moment, as the lock file says.
    std::optional<Holder> ReadHolder() const;
    const QString& LockPath() const { return m_lockPath; }
    // Removes the lock file while still holding it, then lets go, so that
    // nobody takes a lock on a file that is on its way out.
    void Unlock();

    // While the data file is held, makes the lock file again when it has
    // gone, so that it names the holder once more; whatever else has taken
    // its place is left alone.
    void Renew();

    // While locked, a save that replaces the data file takes the lock on
    // its new file (open at fd) before renaming it into place; false, with
    // why, when that lock cannot be had. Once the save is over, KeepNewFile
    // moves the guard to the new file when it did replace the data file,
    // and lets it go otherwise.
    bool LockNewFile(int fd, QString* error);
    void KeepNewFile(bool replaced);

    // The holder as a user knows it: "Kestrin (process 12)",
    // "kestrin-file (process 34)", or "Another program" when it is not known.
    static QString Describe(const std::optional<Holder>& holder);

private:
    enum class DataFileLock { Taken, Held, Absent, Failed };
    // Takes the lock on the data file itself.
    DataFileLock LockDataFile();
    // Takes the lock file beside the data file.
    Result LockNamedFile(const QString& program, const QString& serverPath, const QDeadlineTimer& deadline);
    // Whether the lock file could not be made only because its folder takes
    // no new file, while the data file's lock is held.
    bool FolderRefusesLockFile() const;
    // Who holds the data file's lock: the lock file's holder when it is
    // that process; else, on the last try, what the system says of it.
    std::optional<Holder> DataFileHolder(bool lastTry) const;
    // Whether the lock file's path still names the file behind the handle.
    bool NamesFile(int fd) const;
    void WriteHolder(int fd, const QString& program, const QString& serverPath) const;

    QString m_dataPath;
    QString m_lockPath;
    // What the lock file says: the holder's command and where it listens.
    QString m_program;
    QString m_serverPath;
    QString m_error;
    std::optional<Holder> m_holder;
    // The lock file.
    int m_fd = -1;
    // The data file, and the file a save is about to put in its place.
    int m_dataFd = -1;
    int m_newDataFd = -1;
};

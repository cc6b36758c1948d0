/*
 * Tests the lock that keeps two starts from working on one data file at once. CDataFileLock is
 * built from a data file path, and TryLock returns Locked, HeldByAnother or Failed. On
 * HeldByAnother, GetHolder and Describe tell who holds the lock, and Unlock or destruction lets go
 * and removes the lock file. The tests show that two locks are taken. One is on a hidden lock file
 * beside the resolved data file, which records the program, process id and server path. The other
 * is on the data file itself: it still stops a later start when the lock file is removed, replaced
 * or cannot be made, and a save moves it to the file it puts in place.
 */
#include "support/DataFileFixture.h"
#include "support/OrdinaryUser.h"
#include "support/QStringPrinter.h"

#include "core/CDataFileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <functional>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class DataFileLock : public DataFileFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("real"))));
        m_dataFile = PathOf(QStringLiteral("real/kestrin.dat"));
        // Every test starts with the two-note example in a folder named real, so links made later
        // can point at either the folder or the file.
        WriteFile(DataFileExamples::TwoNotes(), QStringLiteral("real/kestrin.dat"));
    }

    // The lock path these tests expect is the data file's name with a leading dot and .lock added,
    // in the same folder.
    QString LockFile() const { return PathOf(QStringLiteral("real/.kestrin.dat.lock")); }

    QString m_dataFile;
};

// Whether another open file can take the lock of the file at path.
bool IsFree(const QString& path)
{
    // A flock lock belongs to an open file description, so a fresh open conflicts even with locks
    // this same process took through another descriptor. This is what lets the tests probe their
    // own locks.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // LOCK_NB makes the attempt fail at once on a held lock instead of waiting. The probe's own
    // lock ends with the close below.
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

TEST_F(DataFileLock, EveryPathToTheFileMeetsOneLockBesideItThatNamesItsHolder)
{
    // The real folder is also reached through a symbolic link to the folder and one to the file,
    // so the lock must follow links to the file's real place.
    ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("real")), PathOf(QStringLiteral("linked"))));
    ASSERT_TRUE(QFile::link(m_dataFile, PathOf(QStringLiteral("link.dat"))));
    const qint64 pid = QCoreApplication::applicationPid();
    struct Holder
    {
        const char* program;
        QString described;
    };
    const Holder holders[] = {
        {"kestrin", QStringLiteral("Kestrin (process %1)").arg(pid)},
        {"kestrin-file", QStringLiteral("kestrin-file (process %1)").arg(pid)},
    };
    for (const Holder& holder : holders) {
        CDataFileLock held(m_dataFile);
        // The program name and server path given here are what the lock file must record: one line
        // with the program and pid, and one line with the path.
        ASSERT_EQ(held.TryLock(QString::fromLatin1(holder.program), QStringLiteral("/run/user/7/kestrin.socket")),
                  CDataFileLock::Result::Locked);
        EXPECT_EQ(ReadFile(LockFile()), QByteArray(holder.program) + ' ' + QByteArray::number(pid)
                                            + "\n/run/user/7/kestrin.socket\n");
        struct stat info{};
        ASSERT_EQ(::stat(QFile::encodeName(LockFile()).constData(), &info), 0);
        // Only the owner may read or write the lock file.
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        const QString paths[] = {
            m_dataFile,
            PathOf(QStringLiteral("linked/kestrin.dat")),
            PathOf(QStringLiteral("link.dat")),
            PathOf(QStringLiteral("real/../linked//kestrin.dat")),
        };
        for (const QString& path : paths) {
            SCOPED_TRACE(path.toStdString());
            CDataFileLock later(path);
            // Every path leads to the lock file beside the real data file, so all starts meet one
            // lock.
            EXPECT_EQ(later.LockPath(), LockFile());
            ASSERT_EQ(later.TryLock(QStringLiteral("kestrin")), CDataFileLock::Result::HeldByAnother);
            ASSERT_TRUE(later.GetHolder());
            EXPECT_EQ(later.GetHolder()->program, QString::fromLatin1(holder.program));
            EXPECT_EQ(later.GetHolder()->pid, pid);
            EXPECT_EQ(later.GetHolder()->serverPath, QStringLiteral("/run/user/7/kestrin.socket"));
            // Describe reports the first program name capitalized and the second as it was given,
            // each followed by the process id.
            EXPECT_EQ(CDataFileLock::Describe(later.GetHolder()), holder.described);
        }
    }
}

TEST_F(DataFileLock, LettingGoRemovesTheLockFileAndALockLeftByTheDeadIsTakenOver)
{
    {
        CDataFileLock first(m_dataFile);
        ASSERT_EQ(first.TryLock(QStringLiteral("kestrin")), CDataFileLock::Result::Locked);
    }
    // Destroying the holder lets go and removes the lock file, so none is left once a holder ends
    // normally.
    EXPECT_FALSE(QFileInfo::exists(LockFile()));

    // What a killed holder leaves: its words, and no lock on them.
    WriteFile("kestrin 999999\n/gone.socket\n", QStringLiteral("real/.kestrin.dat.lock"));
    CDataFileLock next(m_dataFile);
    // Nothing holds a flock on the file left behind, so its words do not count and the lock is
    // taken over.
    ASSERT_EQ(next.TryLock(QStringLiteral("kestrin-file")), CDataFileLock::Result::Locked);
    // The old words are replaced. With no server path given, the second line is empty.
    EXPECT_EQ(ReadFile(LockFile()), "kestrin-file " + QByteArray::number(QCoreApplication::applicationPid()) + "\n\n");
    next.Unlock();
    // Calling Unlock directly removes the file just as destruction does, and a new lock can be
    // taken afterwards.
    EXPECT_FALSE(QFileInfo::exists(LockFile()));
    CDataFileLock again(m_dataFile);
    EXPECT_EQ(again.TryLock(QStringLiteral("kestrin")), CDataFileLock::Result::Locked);
}

TEST_F(DataFileLock, AHolderThatNeverSaysWhatItIsIsAnotherProgram)
{
    // This holder takes the flock but writes nothing, so the lock file exists but stays empty.
    const int fd = ::open(QFile::encodeName(LockFile()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    CDataFileLock later(m_dataFile);
    EXPECT_EQ(later.TryLock(QStringLiteral("kestrin")), CDataFileLock::Result::HeldByAnother);
    // The lock file gives nothing to read, so no holder comes back and Describe falls back to a
    // general wording.
    EXPECT_FALSE(later.GetHolder());
    EXPECT_EQ(CDataFileLock::Describe(later.GetHolder()), QStringLiteral("Another program"));
    ::close(fd);
}

TEST_F(DataFileLock, TheDataFileStaysHeldWhateverBecomesOfTheLockFileAndByEveryName)
{
    struct Case
    {
        const char* name;
        // Done, in a folder of its own, while the file there is held;
        // gives the path a later start takes.
        std::function<QString(const QString& dataFile, const QByteArray& lockFile)> meddle;
    };
    // Each case either cuts the tie between the lock file and the held lock in its own way, or
    // gives a path whose lock file is elsewhere. The hard link lives in another folder, so its
    // lock path differs from the held one.
    const Case cases[] = {
        {"lock file removed", [](const QString& dataFile, const QByteArray& lockFile) {
             return ::unlink(lockFile) == 0 ? dataFile : QString();
         }},
        {"replaced by a FIFO", [](const QString& dataFile, const QByteArray& lockFile) {
             return ::unlink(lockFile) == 0 && ::mkfifo(lockFile, 0600) == 0 ? dataFile : QString();
         }},
        {"replaced by a folder", [](const QString& dataFile, const QByteArray& lockFile) {
             return ::unlink(lockFile) == 0 && ::mkdir(lockFile, 0700) == 0 ? dataFile : QString();
         }},
        {"replaced by a symbolic link", [](const QString& dataFile, const QByteArray& lockFile) {
             return ::unlink(lockFile) == 0 && ::symlink("kestrin.dat", lockFile) == 0 ? dataFile : QString();
         }},
        // Root may write to it, and it names a process that holds nothing.
        {"replaced by a read-only file naming another holder",
         [](const QString& dataFile, const QByteArray& lockFile) {
             if (::unlink(lockFile) != 0)
                 return QString();
             // O_EXCL with mode 0400 makes a new read-only file in the lock's place, naming
             // process 1 as the holder.
             const int fd = ::open(lockFile, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0400);
             const QByteArray words = "kestrin 1\n/run/other.socket\n";
             const bool written = fd >= 0 && ::write(fd, words.constData(), size_t(words.size())) == words.size();
             ::close(fd);
             return written ? dataFile : QString();
         }},
        {"a hard link in another folder", [](const QString& dataFile, const QByteArray&) {
             const QString folder = QFileInfo(dataFile).absolutePath() + QStringLiteral("/other");
             const QString link = folder + QStringLiteral("/kestrin.dat");
             return QDir().mkdir(folder) && ::link(QFile::encodeName(dataFile), QFile::encodeName(link)) == 0
                        ? link
                        : QString();
         }},
        {"a symbolic link to the file, its lock file removed",
         [](const QString& dataFile, const QByteArray& lockFile) {
             const QString link = dataFile + QStringLiteral(".link");
             return QFile::link(dataFile, link) && ::unlink(lockFile) == 0 ? link : QString();
         }},
    };
    // This is the name the system gives this test process. Describe must report it rather than any
    // words found in a lock file.
    const QString holder = QStringLiteral("core_tests (process %1)").arg(QCoreApplication::applicationPid());
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a numbered folder of its own, so what one case leaves behind cannot touch
        // the next.
        const QString name = QString::number(++folder);
        ASSERT_TRUE(QDir().mkpath(PathOf(name)));
        const QString dataFile = WriteFile(DataFileExamples::TwoNotes(), name + QStringLiteral("/kestrin.dat"));
        {
            CDataFileLock held(dataFile);
            ASSERT_EQ(held.TryLock(QStringLiteral("kestrin"), QStringLiteral("/run/user/7/kestrin.socket")),
                      CDataFileLock::Result::Locked);
            const QString path = c.meddle(dataFile, QFile::encodeName(held.LockPath()));
            // An empty path means the meddling itself failed, and errno tells why.
            ASSERT_FALSE(path.isEmpty()) << std::strerror(errno);
            CDataFileLock later(path);
            // Only the lock on the data file is left to stop this start.
            EXPECT_EQ(later.TryLock(QStringLiteral("kestrin-file")), CDataFileLock::Result::HeldByAnother);
            // The lock file no longer says; the system names the process.
            EXPECT_EQ(CDataFileLock::Describe(later.GetHolder()), holder);
            EXPECT_FALSE(later.GetHolder() && later.GetHolder()->fromLockFile);
        }
        // Once held is destroyed, a fresh open can lock the data file, so none of the meddling
        // kept the lock alive.
        EXPECT_TRUE(IsFree(dataFile)) << "letting go frees the data file";
    }
}

TEST_F(DataFileLock, ASaveLocksTheFileItPutsInPlaceAndLetsTheOldOneGo)
{
    // The first path replaces an existing file. The second has no file until the save creates it.
    for (const QString& path : {m_dataFile, PathOf(QStringLiteral("real/new.dat"))}) {
        SCOPED_TRACE(path.toStdString());
        CDataFileLock lock(path);
        ASSERT_EQ(lock.TryLock(QStringLiteral("kestrin-file")), CDataFileLock::Result::Locked);
        // The file the save replaces, when there is one.
        const int old = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        CKestrinDoc doc;
        doc.DataFile().SetPathName(path);
        // The document is given the lock so that its save can move the lock to the file it writes.
        doc.DataFile().SetFileLock(&lock);
        doc.MarkModified();
        ASSERT_TRUE(doc.SaveDocument()) << qPrintable(doc.ErrorString());
        // For new.dat the open failed, so there is no old file to check.
        if (old >= 0) {
            // A non-blocking lock through the old file's descriptor succeeds only if nothing still
            // locks that file.
            EXPECT_EQ(::flock(old, LOCK_EX | LOCK_NB), 0) << "the replaced file is let go";
            ::close(old);
        }
        // Only the lock on the new file itself can stop a later start now.
        ASSERT_EQ(::unlink(QFile::encodeName(lock.LockPath()).constData()), 0);
        CDataFileLock later(path);
        // With the lock file gone, HeldByAnother here shows that the new file itself is locked.
        EXPECT_EQ(later.TryLock(QStringLiteral("kestrin")), CDataFileLock::Result::HeldByAnother);
        lock.Unlock();
        // Unlock also frees the data file.
        EXPECT_TRUE(IsFree(path));
    }
}

TEST_F(DataFileLock, AsAnOrdinaryUserAReadOnlyLockFileFailsButAReadOnlyFolderStillHoldsTheDataFile)
{
    // Permission checks do not stop root, so the locking itself runs as an ordinary user. Both
    // folders and their data files are given to that user first.
    const OrdinaryUser user = OrdinaryUser::Get();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // QTemporaryDir makes its folder private to its owner; mode 0755 lets the ordinary user reach
    // the folders inside.
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString readOnlyLock = root.filePath(QStringLiteral("lock"));
    const QString readOnlyFolder = root.filePath(QStringLiteral("folder"));
    for (const QString& folder : {readOnlyLock, readOnlyFolder}) {
        ASSERT_TRUE(QDir().mkdir(folder));
        QFile file(folder + QStringLiteral("/kestrin.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), user.uid, user.gid), 0);
        ASSERT_EQ(::chown(QFile::encodeName(file.fileName()).constData(), user.uid, user.gid), 0);
    }
    QFile lockFile(readOnlyLock + QStringLiteral("/.kestrin.dat.lock"));
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    ASSERT_EQ(::chown(QFile::encodeName(lockFile.fileName()).constData(), user.uid, user.gid), 0);
    // The lock file exists, but its owner may only read it.
    ASSERT_EQ(::chmod(QFile::encodeName(lockFile.fileName()).constData(), 0400), 0);
    // In this folder no lock file exists, and none can be created.
    ASSERT_EQ(::chmod(QFile::encodeName(readOnlyFolder).constData(), 0555), 0);

    struct Case
    {
        QString folder;
        CDataFileLock::Result result;
        const char* reason;
    };
    const Case cases[] = {
        {readOnlyLock, CDataFileLock::Result::Failed, "Permission denied"},
        // The data file is held; only no lock file can name its holder.
        {readOnlyFolder, CDataFileLock::Result::Locked, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // The lambda's return value is the outcome: 0 when all is as expected, 1 for a different
        // result or message, and 2 when a second lock in the same run was not stopped.
        const int outcome = RunAsOrdinaryUser(user, [&c] {
            const QString path = c.folder + QStringLiteral("/kestrin.dat");
            CDataFileLock lock(path);
            const CDataFileLock::Result result = lock.TryLock(QStringLiteral("kestrin"));
            const QString expected = c.folder + QStringLiteral("/.kestrin.dat.lock: ") + QString::fromLatin1(c.reason);
            if (result != c.result || lock.ErrorString() != expected) {
                std::fprintf(stderr, "%d: %s\n", int(result), qPrintable(lock.ErrorString()));
                return 1;
            }
            CDataFileLock later(path);
            const CDataFileLock::Result again = later.TryLock(QStringLiteral("kestrin"));
            // When the first lock was held only on the data file, a later start must still meet
            // it. When the first lock failed, the later one fails the same way.
            return again == (result == CDataFileLock::Result::Locked ? CDataFileLock::Result::HeldByAnother
                                                                     : CDataFileLock::Result::Failed)
                       ? 0
                       : 2;
        });
        EXPECT_EQ(outcome, 0) << "-1: could not run as uid " << user.uid << "; 1: another result or reason; "
                              << "2: a later start was not stopped";
    }
    ::chmod(QFile::encodeName(readOnlyFolder).constData(), 0755);
}

TEST_F(DataFileLock, ALockFileThatCannotBeUsedIsNamedWithTheReason)
{
    const QString fifoFolder = PathOf(QStringLiteral("fifo"));
    ASSERT_TRUE(QDir().mkpath(fifoFolder));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoFolder + QStringLiteral("/.kestrin.dat.lock")).constData(), 0600), 0);
    const QString folderFolder = PathOf(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folderFolder + QStringLiteral("/.kestrin.dat.lock")));
    const QString linkFolder = PathOf(QStringLiteral("link"));
    ASSERT_TRUE(QDir().mkpath(linkFolder));
    // The lock path is a symbolic link to the data file itself.
    ASSERT_TRUE(QFile::link(m_dataFile, linkFolder + QStringLiteral("/.kestrin.dat.lock")));
    struct Case
    {
        QString folder;
        const char* reason;
    };
    // The missing, directory and link cases report the system's messages, while the FIFO case
    // reports the lock's own wording.
    const Case cases[] = {
        {PathOf(QStringLiteral("missing")), "No such file or directory"},
        {fifoFolder, "it is a FIFO, not a regular file"},
        {folderFolder, "Is a directory"},
        // A link in the lock's place could lead the lock's writes anywhere.
        {linkFolder, "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        CDataFileLock lock(c.folder + QStringLiteral("/kestrin.dat"));
        EXPECT_EQ(lock.TryLock(QStringLiteral("kestrin")), CDataFileLock::Result::Failed);
        EXPECT_EQ(lock.ErrorString(), c.folder + QStringLiteral("/.kestrin.dat.lock: ") + QString::fromLatin1(c.reason));
    }
    // The link case led to the data file, which must be unchanged, so no write went through the
    // link.
    EXPECT_EQ(ReadFile(m_dataFile), DataFileExamples::TwoNotes());
}

} // namespace

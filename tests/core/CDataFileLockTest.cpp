#include "support/DataFileFixture.h"

#include "core/CDataFileLock.h"

#include <QCoreApplication>
#include <QDir>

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
        WriteFile(DataFileExamples::TwoNotes(), QStringLiteral("real/kestrin.dat"));
    }

    QString LockFile() const { return PathOf(QStringLiteral("real/.kestrin.dat.lock")); }

    QString m_dataFile;
};

TEST_F(DataFileLock, EveryPathToTheFileMeetsOneLockBesideItThatNamesItsHolder)
{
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
        ASSERT_EQ(held.TryLock(QString::fromLatin1(holder.program), QStringLiteral("/run/user/7/kestrin.socket")),
                  CDataFileLock::Result::Locked);
        EXPECT_EQ(ReadFile(LockFile()), QByteArray(holder.program) + ' ' + QByteArray::number(pid)
                                            + "\n/run/user/7/kestrin.socket\n");
        struct stat info{};
        ASSERT_EQ(::stat(QFile::encodeName(LockFile()).constData(), &info), 0);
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
            EXPECT_EQ(later.LockPath(), LockFile());
            ASSERT_EQ(later.TryLock(QStringLiteral("kestrin")), CDataFileLock::Result::HeldByAnother);
            ASSERT_TRUE(later.GetHolder());
            EXPECT_EQ(later.GetHolder()->program, QString::fromLatin1(holder.program));
            EXPECT_EQ(later.GetHolder()->pid, pid);
            EXPECT_EQ(later.GetHolder()->serverPath, QStringLiteral("/run/user/7/kestrin.socket"));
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
    EXPECT_FALSE(QFileInfo::exists(LockFile()));

    // What a killed holder leaves: its words, and no lock on them.
    WriteFile("kestrin 999999\n/gone.socket\n", QStringLiteral("real/.kestrin.dat.lock"));
    CDataFileLock next(m_dataFile);
    ASSERT_EQ(next.TryLock(QStringLiteral("kestrin-file")), CDataFileLock::Result::Locked);
    EXPECT_EQ(ReadFile(LockFile()), "kestrin-file " + QByteArray::number(QCoreApplication::applicationPid()) + "\n\n");
    next.Unlock();
    EXPECT_FALSE(QFileInfo::exists(LockFile()));
    CDataFileLock again(m_dataFile);
    EXPECT_EQ(again.TryLock(QStringLiteral("kestrin")), CDataFileLock::Result::Locked);
}

TEST_F(DataFileLock, AHolderThatNeverSaysWhatItIsIsAnotherProgram)
{
    const int fd = ::open(QFile::encodeName(LockFile()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    CDataFileLock later(m_dataFile);
    EXPECT_EQ(later.TryLock(QStringLiteral("kestrin")), CDataFileLock::Result::HeldByAnother);
    EXPECT_FALSE(later.GetHolder());
    EXPECT_EQ(CDataFileLock::Describe(later.GetHolder()), QStringLiteral("Another program"));
    ::close(fd);
}

TEST_F(DataFileLock, ALockFileThatCannotBeUsedIsNamedWithTheReason)
{
    const QString fifoFolder = PathOf(QStringLiteral("fifo"));
    ASSERT_TRUE(QDir().mkpath(fifoFolder));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoFolder + QStringLiteral("/.kestrin.dat.lock")).constData(), 0600), 0);
    const QString linkFolder = PathOf(QStringLiteral("link"));
    ASSERT_TRUE(QDir().mkpath(linkFolder));
    ASSERT_TRUE(QFile::link(m_dataFile, linkFolder + QStringLiteral("/.kestrin.dat.lock")));
    struct Case
    {
        QString folder;
        const char* reason;
    };
    const Case cases[] = {
        {PathOf(QStringLiteral("missing")), "No such file or directory"},
        {fifoFolder, "it is a FIFO, not a regular file"},
        // A link in the lock's place could lead the lock's writes anywhere.
        {linkFolder, "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        CDataFileLock lock(c.folder + QStringLiteral("/kestrin.dat"));
        EXPECT_EQ(lock.TryLock(QStringLiteral("kestrin")), CDataFileLock::Result::Failed);
        EXPECT_EQ(lock.ErrorString(), c.folder + QStringLiteral("/.kestrin.dat.lock: ") + QString::fromLatin1(c.reason));
    }
    EXPECT_EQ(ReadFile(m_dataFile), DataFileExamples::TwoNotes());
}

} // namespace

#include "core/CDataFileLock.h"

#include "core/RegularFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A holder writes what it is into the lock file right after it takes the
// lock; one that has not after this long is named as the system knows it,
// if at all. A lock file that is removed as often as it is made is given up
// on after as long.
constexpr int HOLDER_WAIT_MS = 2000;
constexpr int HOLDER_POLL_MS = 20;
// More than any holder writes: a command, a number and a socket's path.
constexpr qint64 MAX_HOLDER_BYTES = 4096;
// A chain of symbolic links longer than this is a loop.
constexpr int MAX_LINK_DEPTH = 40;

// The lock beside the data file's real place: symbolic links to the file,
// even one whose target does not exist yet, and to its folder are followed.
QString LockPathFor(const QString& dataFilePath)
{
    QFileInfo file(QFileInfo(dataFilePath).absoluteFilePath());
    for (int depth = 0; depth < MAX_LINK_DEPTH && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? QDir::cleanPath(file.absolutePath()) : folder) + QStringLiteral("/.") + file.fileName()
           + QStringLiteral(".lock");
}

// "kestrin 12\n/run/user/1000/kestrin-....socket\n": both lines whole, or
// nothing (a holder still writing).
std::optional<CDataFileLock::Holder> ParseHolder(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3)
        return std::nullopt;
    const QByteArray& first = lines[0];
    const qsizetype blank = first.lastIndexOf(' ');
    bool isNumber = false;
    CDataFileLock::Holder holder;
    holder.pid = first.mid(blank + 1).toLongLong(&isNumber);
    holder.program = QString::fromUtf8(first.left(blank));
    if (blank <= 0 || !isNumber || holder.pid <= 0)
        return std::nullopt;
    holder.serverPath = QFile::decodeName(lines[1]);
    return holder;
}

// The process that holds an exclusive lock on the file (device and inode),
// as the system's list of locks says: lines such as
// "1: FLOCK  ADVISORY  WRITE 4242 fe:00:10954308 0 EOF". Nothing when no
// process does, or the list cannot be read.
std::optional<qint64> LockingProcess(const struct stat& file)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QByteArray device = QByteArray::number(major(file.st_dev), 16).rightJustified(2, '0') + ':'
                              + QByteArray::number(minor(file.st_dev), 16).rightJustified(2, '0') + ':'
                              + QByteArray::number(quint64(file.st_ino));
    // Lines with "->" are processes waiting for a lock, not holding it.
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[1] == "FLOCK" && fields[3] == "WRITE" && fields[5] == device)
            return fields[4].toLongLong();
    }
    return std::nullopt;
}

// What the system says of a process: its command's name.
std::optional<CDataFileLock::Holder> ProcessHolder(qint64 pid)
{
    QFile command(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!command.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString name = QString::fromUtf8(command.readAll().trimmed());
    if (name.isEmpty())
        return std::nullopt;
    return CDataFileLock::Holder{name, pid, QString(), false};
}

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

CDataFileLock::CDataFileLock(const QString& dataFilePath)
    : m_dataPath(dataFilePath)
    , m_lockPath(LockPathFor(dataFilePath))
{
}

CDataFileLock::~CDataFileLock()
{
    Unlock();
}

CDataFileLock::Result CDataFileLock::TryLock(const QString& program, const QString& serverPath)
{
    if (m_fd >= 0 || m_dataFd >= 0)
        return Result::Locked;
    m_holder.reset();
    m_error.clear();
    m_program = program;
    m_serverPath = serverPath;
    const QDeadlineTimer deadline(HOLDER_WAIT_MS);
    for (;;) {
        switch (LockDataFile()) {
        case DataFileLock::Failed:
            return Result::Failed;
        case DataFileLock::Held: {
            // Decided once: the last try asks the system too.
            const bool lastTry = deadline.hasExpired();
            m_holder = DataFileHolder(lastTry);
            if (m_holder || lastTry)
                return Result::HeldByAnother;
            // Let go meanwhile, or not yet said what it is.
            QThread::msleep(HOLDER_POLL_MS);
            continue;
        }
        case DataFileLock::Taken:
        case DataFileLock::Absent:
            break;
        }
        const Result result = LockNamedFile(program, serverPath, deadline);
        if (result != Result::Locked)
            Unlock();
        return result;
    }
}

CDataFileLock::DataFileLock CDataFileLock::LockDataFile()
{
    // A file that cannot be opened holds no notes this process could
    // change; opening or replacing it says what is wrong with it.
    QString problem;
    const int fd = RegularFile::Open(m_dataPath, O_RDONLY, &problem);
    if (fd < 0)
        return DataFileLock::Absent;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_dataFd = fd;
        return DataFileLock::Taken;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
        return DataFileLock::Held;
    m_error = QStringLiteral("%1: %2").arg(m_dataPath, SystemError(error));
    return DataFileLock::Failed;
}

CDataFileLock::Result CDataFileLock::LockNamedFile(const QString& program, const QString& serverPath,
                                                   const QDeadlineTimer& deadline)
{
    for (;;) {
        QString problem;
        // A symbolic link in the lock's place is not followed.
        const int fd = RegularFile::Open(m_lockPath, O_RDWR | O_CREAT | O_NOFOLLOW, &problem);
        if (fd < 0) {
            m_error = QStringLiteral("%1: %2").arg(m_lockPath, problem);
            return FolderRefusesLockFile() ? Result::Locked : Result::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removed the file as it let go; the lock on
            // it guards nothing.
            if (!NamesFile(fd)) {
                ::close(fd);
                if (!deadline.hasExpired())
                    continue;
                m_error = tr("%1: it is removed as soon as it is made").arg(m_lockPath);
                return Result::Failed;
            }
            WriteHolder(fd, program, serverPath);
            m_fd = fd;
            return Result::Locked;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) {
            m_error = QStringLiteral("%1: %2").arg(m_lockPath, SystemError(error));
            return Result::Failed;
        }
        m_holder = ReadHolder();
        if (m_holder || deadline.hasExpired())
            return Result::HeldByAnother;
        QThread::msleep(HOLDER_POLL_MS);
    }
}

bool CDataFileLock::FolderRefusesLockFile() const
{
    // Nothing is in the lock file's place, so it is its folder that takes
    // no new file (read-only, or full). The lock on the data file guards it
    // all the same; only the name of its holder cannot be left there.
    return m_dataFd >= 0 && RegularFile::IsMissing(m_lockPath);
}

std::optional<CDataFileLock::Holder> CDataFileLock::DataFileHolder(bool lastTry) const
{
    struct stat file{};
    const std::optional<qint64> pid = ::stat(QFile::encodeName(m_dataPath).constData(), &file) == 0
                                          ? LockingProcess(file)
                                          : std::nullopt;
    std::optional<Holder> named = ReadHolder();
    // The lock file may be gone, replaced, or beside another name of the
    // file; then it names another process, or none.
    if (named && (!pid || named->pid == *pid))
        return named;
    if (!lastTry || !pid)
        return std::nullopt;
    return ProcessHolder(*pid);
}

std::optional<CDataFileLock::Holder> CDataFileLock::ReadHolder() const
{
    QString problem;
    const int fd = RegularFile::Open(m_lockPath, O_RDONLY | O_NOFOLLOW, &problem);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    return ParseHolder(file.read(MAX_HOLDER_BYTES));
}

void CDataFileLock::Unlock()
{
    if (m_fd >= 0 && NamesFile(m_fd))
        ::unlink(QFile::encodeName(m_lockPath).constData());
    for (int* fd : {&m_fd, &m_dataFd, &m_newDataFd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void CDataFileLock::Renew()
{
    if (m_dataFd < 0 || (m_fd >= 0 && NamesFile(m_fd)))
        return;
    QString problem;
    const int fd = RegularFile::Open(m_lockPath, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, &problem);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    WriteHolder(fd, m_program, m_serverPath);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

bool CDataFileLock::LockNewFile(int fd, QString* error)
{
    if (m_fd < 0 && m_dataFd < 0)
        return true;
    // A descriptor of its own keeps the lock once the save closes the file.
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy >= 0 && ::flock(copy, LOCK_EX | LOCK_NB) == 0) {
        m_newDataFd = copy;
        return true;
    }
    const int problem = errno;
    if (copy >= 0)
        ::close(copy);
    *error = tr("the new file cannot be locked against other programs (%1)").arg(SystemError(problem));
    return false;
}

void CDataFileLock::KeepNewFile(bool replaced)
{
    if (m_newDataFd < 0)
        return;
    if (replaced)
        std::swap(m_dataFd, m_newDataFd);
    if (m_newDataFd >= 0)
        ::close(m_newDataFd);
    m_newDataFd = -1;
}

QString CDataFileLock::Describe(const std::optional<Holder>& holder)
{
    if (!holder)
        return tr("Another program");
    // The window program goes by its proper name.
    const QString name = holder->program == QStringLiteral("kestrin") ? QStringLiteral("Kestrin") : holder->program;
    return tr("%1 (process %2)").arg(name).arg(holder->pid);
}

bool CDataFileLock::NamesFile(int fd) const
{
    struct stat locked{};
    struct stat named{};
    return ::fstat(fd, &locked) == 0 && ::lstat(QFile::encodeName(m_lockPath).constData(), &named) == 0
           && locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

void CDataFileLock::WriteHolder(int fd, const QString& program, const QString& serverPath) const
{
    const QByteArray text = program.toUtf8() + ' ' + QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                            + QFile::encodeName(serverPath) + '\n';
    // Written whole first and cut after, so that a reader meanwhile sees
    // whole lines, old or new. Should the write fail, the lock still guards
    // the file and its holder is unknown, never one that has gone.
    if (::pwrite(fd, text.constData(), size_t(text.size()), 0) == text.size() && ::ftruncate(fd, text.size()) == 0)
        return;
    const int cleared = ::ftruncate(fd, 0);
    Q_UNUSED(cleared);
}

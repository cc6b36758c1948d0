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
#include <unistd.h>

namespace {

// A holder writes what it is right after it takes the lock; one that has
// not after this long is named as unknown. A lock file that is removed as
// often as it is made is given up on after as long.
constexpr int HOLDER_WAIT_MS = 2000;
constexpr int HOLDER_POLL_MS = 20;
// More than any holder writes: a command, a number and a socket's path.
constexpr qint64 MAX_HOLDER_BYTES = 4096;
// A chain of symbolic links longer than this is a loop.
constexpr int MAX_LINK_DEPTH = 40;

QString Translated(const char* text)
{
    return QCoreApplication::translate("CDataFileLock", text);
}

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

} // namespace

CDataFileLock::CDataFileLock(const QString& dataFilePath)
    : m_lockPath(LockPathFor(dataFilePath))
{
}

CDataFileLock::~CDataFileLock()
{
    Unlock();
}

CDataFileLock::Result CDataFileLock::TryLock(const QString& program, const QString& serverPath)
{
    if (m_fd >= 0)
        return Result::Locked;
    m_holder.reset();
    m_error.clear();
    const QDeadlineTimer deadline(HOLDER_WAIT_MS);
    for (;;) {
        QString problem;
        // A symbolic link in the lock's place is not followed.
        const int fd = RegularFile::Open(m_lockPath, O_RDWR | O_CREAT | O_NOFOLLOW, &problem);
        if (fd < 0) {
            m_error = QStringLiteral("%1: %2").arg(m_lockPath, problem);
            return Result::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removed the file as it let go; the lock on
            // it guards nothing.
            if (!NamesFile(fd)) {
                ::close(fd);
                if (!deadline.hasExpired())
                    continue;
                m_error = Translated("%1: it is removed as soon as it is made").arg(m_lockPath);
                return Result::Failed;
            }
            WriteHolder(fd, program, serverPath);
            m_fd = fd;
            return Result::Locked;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) {
            m_error = QStringLiteral("%1: %2").arg(m_lockPath, QString::fromLocal8Bit(std::strerror(error)));
            return Result::Failed;
        }
        m_holder = ReadHolder();
        if (m_holder || deadline.hasExpired())
            return Result::HeldByAnother;
        QThread::msleep(HOLDER_POLL_MS);
    }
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
    if (m_fd < 0)
        return;
    if (NamesFile(m_fd))
        ::unlink(QFile::encodeName(m_lockPath).constData());
    ::close(m_fd);
    m_fd = -1;
}

QString CDataFileLock::Describe(const std::optional<Holder>& holder)
{
    if (!holder)
        return Translated("Another program");
    // The window program goes by its proper name.
    const QString name = holder->program == QStringLiteral("kestrin") ? QStringLiteral("Kestrin") : holder->program;
    return Translated("%1 (process %2)").arg(name).arg(holder->pid);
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

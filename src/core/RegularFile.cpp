#include "core/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What the file is, when it is not a regular file.
QString KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QCoreApplication::translate("RegularFile", "a folder");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("RegularFile", "a FIFO");
    if (S_ISCHR(mode))
        return QCoreApplication::translate("RegularFile", "a character device");
    if (S_ISBLK(mode))
        return QCoreApplication::translate("RegularFile", "a block device");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("RegularFile", "a socket");
    return QCoreApplication::translate("RegularFile", "not a file");
}

QString NotRegular(mode_t mode)
{
    return QCoreApplication::translate("RegularFile", "it is %1, not a regular file").arg(KindOf(mode));
}

// Why an open failed: for a link that leads nowhere, the link, rather than
// "no such file" about a name that the folder lists.
QString OpenError(const QString& path, int error)
{
    const QFileInfo info(path);
    if (error == ENOENT && info.isSymLink())
        return QCoreApplication::translate("RegularFile", "it is a link to %1, which does not exist").arg(info.symLinkTarget());
    return SystemError(error);
}

} // namespace

// Opens without blocking, so that a FIFO cannot make the open wait for a
// writer, and checks what was opened.
int RegularFile::Open(const QString& path, int flags, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = OpenError(path, errno);
        return -1;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0)
        *error = SystemError(errno);
    else if (!S_ISREG(info.st_mode))
        *error = NotRegular(info.st_mode);
    else
        return fd;
    ::close(fd);
    return -1;
}

bool RegularFile::OpenForReading(const QString& path, QFile& file, QString* error)
{
    const int fd = Open(path, O_RDONLY, error);
    if (fd < 0)
        return false;
    // Reads of a regular file never wait anyway; blocking reads are plain.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = file.errorString();
        return false;
    }
    return true;
}

bool RegularFile::IsMissing(const QString& path)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool RegularFile::CreateIfMissing(const QString& path, QString* error)
{
    const int fd = Open(path, O_RDONLY | O_CREAT, error);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool RegularFile::CheckReplaceable(const QString& path, std::optional<struct stat>* existing, QString* error)
{
    existing->reset();
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // Nothing there yet, or a link to nothing, which the save writes
        // through to: a new file.
        if (errno == ENOENT)
            return true;
        *error = SystemError(errno);
        return false;
    }
    if (S_ISREG(info.st_mode)) {
        *existing = info;
        return true;
    }
    const QFileInfo link(path);
    *error = link.isSymLink() ? QCoreApplication::translate("RegularFile", "it is a link to %1, which is %2, not a regular file")
                                    .arg(link.symLinkTarget(), KindOf(info.st_mode))
                              : NotRegular(info.st_mode);
    return false;
}

bool RegularFile::FlushFolder(const QString& folder, QString* error)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int failure = errno;
        if (fd >= 0)
            ::close(fd);
        *error = SystemError(failure);
        return false;
    }
    ::close(fd);
    return true;
}

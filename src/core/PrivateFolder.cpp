#include "core/PrivateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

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

// Whether a folder is at the path, a symbolic link to one included.
bool IsFolder(const QByteArray& native)
{
    struct stat info{};
    return ::stat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes one folder with exactly 0700: the umask may have taken bits from
// the mode mkdir was given, so the new folder's mode is set again through
// a handle, which a link put in its place meanwhile cannot lead astray.
// 0, or the errno of what failed; nothing is left behind then.
int MakeLevel(const QByteArray& native)
{
    if (::mkdir(native.constData(), 0700) != 0)
        return errno;
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int error = fd < 0 ? errno : ::fchmod(fd, 0700) == 0 ? 0 : errno;
    if (fd >= 0)
        ::close(fd);
    if (error != 0)
        ::rmdir(native.constData());
    return error;
}

} // namespace

bool PrivateFolder::MakeOne(const QString& path, QString* error)
{
    const int problem = MakeLevel(QFile::encodeName(path));
    if (problem != 0)
        *error = SystemError(problem);
    return problem == 0;
}

bool PrivateFolder::Make(const QString& path, QString* error)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    // Level by level from the top, so that every folder made is private,
    // not only the last.
    for (qsizetype end = absolute.indexOf(u'/', 1);; end = absolute.indexOf(u'/', end + 1)) {
        const QString level = end < 0 ? absolute : absolute.left(end);
        const QByteArray native = QFile::encodeName(level);
        int problem = IsFolder(native) ? 0 : MakeLevel(native);
        // Made meanwhile by someone else, or something else of that name.
        if (problem == EEXIST)
            problem = IsFolder(native) ? 0 : ENOTDIR;
        if (problem != 0) {
            *error = QCoreApplication::translate("PrivateFolder", "the folder %1 could not be made: %2")
                         .arg(level, SystemError(problem));
            return false;
        }
        if (end < 0)
            return true;
    }
}

#include "kestrin-file/export/StagingFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString PREFIX = QStringLiteral(".kestrin-export-");
constexpr int RANDOM_LETTERS = 6;
// Tries at a free name before giving up; a clash is already rare.
constexpr int NAME_TRIES = 100;

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString RandomName()
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString name = PREFIX;
    for (int i = 0; i < RANDOM_LETTERS; ++i)
        name += letters.at(QRandomGenerator::global()->bounded(int(letters.size())));
    return name;
}

bool IsStagingName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.kestrin-export-[A-Za-z0-9]{%1}$").arg(RANDOM_LETTERS));
    return pattern.match(name).hasMatch();
}

// The names in a folder, "." and ".." left out; nothing when it cannot be
// listed.
std::optional<QStringList> Entries(int folderFd)
{
    const int listFd = ::dup(folderFd);
    if (listFd < 0)
        return std::nullopt;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return std::nullopt;
    }
    ::rewinddir(dir);
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != u"." && name != u"..")
            names += name;
    }
    ::closedir(dir);
    names.sort();
    return names;
}

// Every revealed file stays open until it is put in place, so an export
// of thousands of notes needs as many descriptors as the system allows.
void AllowAllOpenFiles()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Whether the failure to open a file without a name means that none can
// be made here now (the file system has no such files, or no descriptor
// is free), rather than a fault any file would meet.
bool NoUnnamedFile(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == EMFILE || error == ENFILE;
}

// Gives the open file without a name its name in the folder; a link never
// replaces a file that has the name already.
bool LinkIn(int fd, int folderFd, const QByteArray& name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), folderFd, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc, by the descriptor itself, which older kernels allow
    // only to a privileged process.
    return errno == ENOENT && ::linkat(fd, "", folderFd, name.constData(), AT_EMPTY_PATH) == 0;
}

} // namespace

StagingFolder::StagingFolder(int folderFd, const QString& folderPath, Contents contents)
    : m_folderFd(folderFd)
    , m_folderPath(folderPath)
    , m_contents(contents)
{
}

StagingFolder::~StagingFolder()
{
    // Their descriptors go first: with the last free one taken, the folder
    // could not even be listed.
    m_unnamed.clear();
    if (m_fd.IsOpen())
        RemoveFolder(m_folderFd, m_name, m_fd.Get());
}

bool StagingFolder::Create()
{
    if (m_contents == Contents::Revealed)
        AllowAllOpenFiles();
    for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
        const QString name = RandomName();
        if (::mkdirat(m_folderFd, QFile::encodeName(name).constData(), 0700) == 0) {
            m_name = name;
            break;
        }
        if (errno != EEXIST)
            return FailAt(m_folderPath);
    }
    if (m_name.isEmpty())
        return FailAt(m_folderPath);
    m_fd = FileDescriptor(::openat(m_folderFd, QFile::encodeName(m_name).constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // The lock tells the next export that this folder is in use.
    if (!m_fd.IsOpen() || ::flock(m_fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::unlinkat(m_folderFd, QFile::encodeName(m_name).constData(), AT_REMOVEDIR);
        m_fd = FileDescriptor();
        errno = error;
        return FailAt(m_folderPath);
    }
    return true;
}

bool StagingFolder::Write(const QString& name, const QByteArray& contents)
{
    if (m_contents == Contents::Plain)
        return WriteNamed(name, contents);
    FileDescriptor file(::openat(m_fd.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!file.IsOpen()) {
        const bool noneHere = NoUnnamedFile(errno);
        Fail(name);
        if (noneHere)
            m_error += QStringLiteral("; a revealed note is written only to a file without a name until the export is "
                                      "complete, and none can be made there");
        return false;
    }
    if (!WriteAll(file.Get(), contents))
        return Fail(name);
    m_unnamed.insert_or_assign(name, std::move(file));
    return true;
}

bool StagingFolder::WriteNamed(const QString& name, const QByteArray& contents)
{
    const FileDescriptor file(::openat(m_fd.Get(), QFile::encodeName(name).constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsOpen() || !WriteAll(file.Get(), contents))
        return Fail(name);
    return true;
}

bool StagingFolder::Flush()
{
    // One flush of the whole file system costs far less than one for each
    // of thousands of small files.
    return ::syncfs(m_fd.Get()) == 0 || FailAt(m_folderPath);
}

bool StagingFolder::MoveOut(const QString& name, bool replace)
{
    const QByteArray native = QFile::encodeName(name);
    const auto unnamed = m_unnamed.find(name);
    if (unnamed != m_unnamed.end()) {
        const FileDescriptor file = std::move(unnamed->second);
        m_unnamed.erase(unnamed);
        // Without replacing, the link itself puts the file in place.
        if (!replace)
            return LinkIn(file.Get(), m_folderFd, native) || Fail(name);
        // Named in the staging folder only for as long as the move takes.
        if (!LinkIn(file.Get(), m_fd.Get(), native))
            return Fail(name);
    }
    if (::renameat2(m_fd.Get(), native.constData(), m_folderFd, native.constData(), replace ? 0 : RENAME_NOREPLACE) == 0)
        return true;
    if (replace || (errno != EINVAL && errno != ENOSYS))
        return Fail(name);
    // A file system without the flag: a hard link never replaces either.
    if (::linkat(m_fd.Get(), native.constData(), m_folderFd, native.constData(), 0) != 0)
        return Fail(name);
    ::unlinkat(m_fd.Get(), native.constData(), 0);
    return true;
}

QList<StagingFolder::Leftover> StagingFolder::RemoveLeftovers(int folderFd, const QString& folderPath)
{
    QList<Leftover> leftovers;
    const std::optional<QStringList> names = Entries(folderFd);
    if (!names)
        return leftovers;
    for (const QString& name : *names) {
        if (!IsStagingName(name))
            continue;
        struct stat info{};
        const QByteArray native = QFile::encodeName(name);
        // Only a folder of this user's own can be one an export made.
        if (::fstatat(folderFd, native.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)
            || info.st_uid != ::geteuid())
            continue;
        const FileDescriptor fd(::openat(folderFd, native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // Locked: an export that is still at work.
        if (!fd.IsOpen() || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        leftovers += Leftover{QDir(folderPath).filePath(name), RemoveFolder(folderFd, name, fd.Get())};
    }
    return leftovers;
}

QString StagingFolder::RemoveFolder(int folderFd, const QString& name, int fd)
{
    const std::optional<QStringList> entries = Entries(fd);
    if (!entries)
        return SystemError(errno);
    for (const QString& entry : *entries) {
        const QByteArray native = QFile::encodeName(entry);
        struct stat info{};
        if (::fstatat(fd, native.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return SystemError(errno);
        // An export makes nothing else there; what it did not make stays.
        if (!S_ISREG(info.st_mode))
            return QStringLiteral("it holds \"%1\", which is not a file an export writes").arg(entry);
        if (::unlinkat(fd, native.constData(), 0) != 0)
            return SystemError(errno);
    }
    if (::unlinkat(folderFd, QFile::encodeName(name).constData(), AT_REMOVEDIR) != 0)
        return SystemError(errno);
    return QString();
}

bool StagingFolder::WriteAll(int fd, const QByteArray& contents)
{
    qsizetype done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.constData() + done, std::size_t(contents.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        done += written;
    }
    return true;
}

QString StagingFolder::PathOf(const QString& name) const
{
    return QDir(m_folderPath).filePath(name);
}

bool StagingFolder::Fail(const QString& name)
{
    return FailAt(PathOf(name));
}

bool StagingFolder::FailAt(const QString& path)
{
    m_errorPath = path;
    m_error = SystemError(errno);
    return false;
}

#include "kestrin-file/export/ExportFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Flushes a file or a folder to disk by its path.
bool SyncPath(const QString& path)
{
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return synced;
}

bool RenameNoReplace(const QString& from, const QString& to)
{
    if (::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system without the flag: a plain rename, which never replaces
    // a folder that holds anything.
    if (errno == EINVAL || errno == ENOSYS)
        return ::rename(Native(from).constData(), Native(to).constData()) == 0;
    return false;
}

} // namespace

ExportFolder::ExportFolder(const QString& target)
    : m_target(QFileInfo(target).absoluteFilePath())
{
}

ExportFolder::~ExportFolder() = default;

bool ExportFolder::Begin(bool replace)
{
    const QFileInfo target(m_target);
    if (target.exists()) {
        if (!target.isDir())
            return Fail(m_target, QStringLiteral("is not a folder"));
        // Through a symbolic link, the folder it leads to is replaced.
        m_target = target.canonicalFilePath();
        m_targetExists = true;
        if (!replace && !QDir(m_target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            return Fail(m_target, QStringLiteral("is not empty; give --force to replace it"));
    }
    const QFileInfo placed(m_target);
    if (!placed.dir().exists())
        return Fail(placed.absolutePath(), QStringLiteral("No such file or directory"));
    m_staging = std::make_unique<QTemporaryDir>(placed.absolutePath() + QStringLiteral("/.") + placed.fileName()
                                                + QStringLiteral(".export-XXXXXX"));
    if (!m_staging->isValid())
        return Fail(placed.absolutePath(), m_staging->errorString());
    return true;
}

bool ExportFolder::AddFile(const QString& name, const QByteArray& contents)
{
    QFile file(m_staging->filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return Fail(file.fileName(), file.errorString());
    if (file.write(contents) != contents.size() || !file.flush())
        return Fail(file.fileName(), file.errorString());
    if (::fsync(file.handle()) != 0)
        return FailWithErrno(file.fileName());
    return true;
}

bool ExportFolder::Commit()
{
    const QString staging = m_staging->path();
    if (!SyncPath(staging))
        return FailWithErrno(staging);
    if (!m_targetExists) {
        if (!RenameNoReplace(staging, m_target))
            return FailWithErrno(m_target);
    } else if (!SwapIn()) {
        return false;
    }
    // Whatever is left at the staging name now is the old folder's.
    m_staging->setAutoRemove(false);
    // The rename itself reaches the disk with its folder.
    if (!SyncPath(QFileInfo(m_target).absolutePath()))
        return FailWithErrno(QFileInfo(m_target).absolutePath());
    return true;
}

bool ExportFolder::SwapIn()
{
    const QString staging = m_staging->path();
    if (::renameat2(AT_FDCWD, Native(staging).constData(), AT_FDCWD, Native(m_target).constData(), RENAME_EXCHANGE)
        == 0) {
        // The staging name now holds the old folder.
        RemoveOld(staging);
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return FailWithErrno(m_target);
    return RenameAsideAndIn();
}

bool ExportFolder::RenameAsideAndIn()
{
    const QString staging = m_staging->path();
    const QString aside = staging + QStringLiteral("-old");
    if (!RenameNoReplace(m_target, aside))
        return FailWithErrno(m_target);
    if (!RenameNoReplace(staging, m_target)) {
        const int savedErrno = errno;
        // Put the old folder back; should that fail too, it stays whole beside.
        if (!RenameNoReplace(aside, m_target))
            m_leftOver = aside;
        errno = savedErrno;
        return FailWithErrno(m_target);
    }
    RemoveOld(aside);
    return true;
}

void ExportFolder::RemoveOld(const QString& path)
{
    if (!QDir(path).removeRecursively())
        m_leftOver = path;
}

bool ExportFolder::Fail(const QString& path, const QString& problem)
{
    m_errorPath = path;
    m_error = problem;
    return false;
}

bool ExportFolder::FailWithErrno(const QString& path)
{
    return Fail(path, QString::fromLocal8Bit(std::strerror(errno)));
}

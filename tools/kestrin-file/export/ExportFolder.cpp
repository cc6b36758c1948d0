/*
 * Runs one export into one folder. Begin opens or makes the folder, checks every name against what
 * is there, removes leftovers of earlier runs and creates the staging folder. AddFile stages each
 * file, and Commit flushes them, moves them in one by one and syncs the folder. Every failure
 * stores a path and a message through Fail and returns false, for ErrorPath and ErrorString.
 * AddFile and Commit use the staging folder that Begin made, so Begin must have succeeded first.
 */
#include "kestrin-file/export/ExportFolder.h"

#include "core/PrivateFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString NOT_REPLACED = QStringLiteral("; an export does not replace it");

} // namespace

ExportFolder::ExportFolder(const QString& path, Missing missing, std::optional<FileIdentity> dataFile,
                           StagingFolder::Contents contents)
    : m_path(path)
    , m_missing(missing)
    , m_dataFile(dataFile)
    , m_contents(contents)
{
}

ExportFolder::~ExportFolder()
{
    // The staged files go first, then a folder that was made for them.
    m_staging.reset();
    // m_committed is set only after every file is moved, so a Commit that fails midway still
    // removes a folder Begin made; rmdir leaves it if moved files are in it.
    if (m_made && !m_committed)
        ::rmdir(QFile::encodeName(m_path).constData());
}

bool ExportFolder::Begin(const QStringList& names, bool replace)
{
    if (!OpenFolder())
        return false;
    for (const QString& name : names) {
        if (!CheckName(name, replace))
            return false;
    }
    m_names = names;
    m_replace = replace;
    // Leftovers are removed before the new staging folder is made. A leftover that cannot be
    // removed does not stop the export; it is only reported through Leftovers.
    m_leftovers = StagingFolder::RemoveLeftovers(m_fd.Get(), m_path);
    m_staging = std::make_unique<StagingFolder>(m_fd.Get(), m_path, m_contents);
    return m_staging->Create() || FailFrom(*m_staging);
}

bool ExportFolder::AddFile(const QString& name, const QByteArray& contents)
{
    return m_staging->Write(name, contents) || FailFrom(*m_staging);
}

bool ExportFolder::Commit()
{
    if (!m_staging->Flush())
        return FailFrom(*m_staging);
    for (const QString& name : std::as_const(m_names)) {
        if (!m_staging->MoveOut(name, m_replace))
            return FailFrom(*m_staging);
        // Counts the names already in place, which Moved reports when a later move fails.
        ++m_moved;
    }
    // This is set before the reset, so the destructor never removes a folder that now holds the
    // exported files.
    m_committed = true;
    // Resetting removes the staging folder, now empty of named files, before the folder itself is
    // synced.
    m_staging.reset();
    // The new names reach the disk with their folder.
    if (::fsync(m_fd.Get()) != 0)
        return FailWithErrno(m_path);
    return true;
}

bool ExportFolder::OpenFolder()
{
    const QByteArray native = QFile::encodeName(m_path);
    // With O_DIRECTORY, a path that exists but is not a folder fails with ENOTDIR.
    m_fd = FileDescriptor(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (m_fd.IsOpen())
        return true;
    if (errno == ENOTDIR)
        return Fail(m_path, QStringLiteral("is not a folder"));
    // Only a folder that is not there is made, and only under Missing::Make. Any other failure is
    // reported with its errno.
    if (errno != ENOENT || m_missing == Missing::Refuse)
        return FailWithErrno(m_path);
    QString problem;
    if (!PrivateFolder::MakeOne(m_path, &problem))
        return Fail(m_path, problem);
    m_made = true;
    m_fd = FileDescriptor(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return m_fd.IsOpen() || FailWithErrno(m_path);
}

bool ExportFolder::CheckName(const QString& name, bool replace)
{
    struct stat info{};
    // With AT_SYMLINK_NOFOLLOW, a link at the name is seen as a link and refused, not followed to
    // its target. A name that is not there passes.
    if (::fstatat(m_fd.Get(), QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT || FailWithErrno(PathOf(name));
    const QString path = PathOf(name);
    if (S_ISDIR(info.st_mode))
        return Fail(path, QStringLiteral("is a folder") + NOT_REPLACED);
    if (S_ISLNK(info.st_mode))
        return Fail(path, QStringLiteral("is a symbolic link") + NOT_REPLACED);
    if (!S_ISREG(info.st_mode))
        return Fail(path, QStringLiteral("is not a regular file") + NOT_REPLACED);
    // The comparison is by device and inode, so a hard link to the data file under this name is
    // refused too.
    if (m_dataFile && FileIdentity::Of(info) == *m_dataFile)
        return Fail(path, QStringLiteral("is the data file being exported") + NOT_REPLACED);
    if (!replace)
        return Fail(path, QStringLiteral("already exists; give --force to replace it "
                                         "(--force replaces the files of the names an export writes, nothing else)"));
    return true;
}

QString ExportFolder::PathOf(const QString& name) const
{
    return QDir(m_path).filePath(name);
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

bool ExportFolder::FailFrom(const StagingFolder& staging)
{
    return Fail(staging.ErrorPath(), staging.ErrorString());
}

#include "core/CSaveFile.h"

#include "core/RegularFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

CSaveFile::CSaveFile(const QString& path)
    : m_path(path)
    , m_file(path)
{
    // Never fall back to writing over the target in place.
    m_file.setDirectWriteFallback(false);
}

bool CSaveFile::Open()
{
    std::optional<struct stat> old;
    if (!RegularFile::CheckReplaceable(m_path, &old, &m_error))
        return false;
    // Unbuffered: every write reports how much really went to the file, so a
    // short write cannot go unnoticed until the commit.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return false;
    }
    if (!TakeOver(old)) {
        m_file.cancelWriting();
        return false;
    }
    return true;
}

bool CSaveFile::TakeOver(const std::optional<struct stat>& old)
{
    if (!old) {
        if (m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return true;
        m_error = m_file.errorString();
        return false;
    }
    // The temporary file belongs to whoever saves; root saving a user's
    // file must not leave it root's. The owner goes first: a change of
    // owner may clear mode bits. Special bits are never carried over.
    const int fd = m_file.handle();
    if (::fchown(fd, old->st_uid, old->st_gid) == 0 && ::fchmod(fd, old->st_mode & 0777) == 0)
        return true;
    m_error = QCoreApplication::translate("CSaveFile",
                                          "its owner, group and permissions could not be kept (%1), so it was left as it was")
                  .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool CSaveFile::Commit()
{
    if (!m_file.commit()) {
        m_error = m_file.errorString();
        return false;
    }
    m_replaced = true;
    return SyncFolder();
}

bool CSaveFile::SyncFolder()
{
    const QString folder = QFileInfo(QFileInfo(m_path).canonicalFilePath()).absolutePath();
    QString problem;
    if (RegularFile::FlushFolder(folder, &problem))
        return true;
    m_error = QCoreApplication::translate("CSaveFile", "the folder %1 could not be flushed to disk (%2)")
                  .arg(folder, problem);
    return false;
}

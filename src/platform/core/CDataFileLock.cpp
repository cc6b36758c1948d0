#include "platform/core/CDataFileLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace {

// The path every way of naming the file leads to; for a file that does not
// exist yet, that of its folder with the file's name.
QString CanonicalPath(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.canonicalFilePath();
    const QString folder = file.dir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : folder + u'/' + file.fileName();
}

} // namespace

CDataFileLock::CDataFileLock(const QString& dataFilePath)
{
    const QByteArray hash =
        QCryptographicHash::hash(CanonicalPath(dataFilePath).toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    m_basePath = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/kestrin-")
                 + QString::fromLatin1(hash);
    m_lock = std::make_unique<QLockFile>(m_basePath + QStringLiteral(".lock"));
    // Only a dead holder makes a lock stale, however old it is.
    m_lock->setStaleLockTime(0);
}

CDataFileLock::~CDataFileLock() = default;

CDataFileLock::Result CDataFileLock::TryLock()
{
    if (m_lock->tryLock(0))
        return Result::Locked;
    if (m_lock->error() == QLockFile::LockFailedError)
        return Result::HeldByAnother;
    m_error = m_lock->error() == QLockFile::PermissionError
                  ? QStringLiteral("%1: permission denied").arg(m_lock->fileName())
                  : QStringLiteral("%1: cannot be made").arg(m_lock->fileName());
    return Result::Failed;
}

qint64 CDataFileLock::HolderProcess() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    return m_lock->getLockInfo(&pid, &host, &application) ? pid : 0;
}

QString CDataFileLock::ServerPath() const
{
    return m_basePath + QStringLiteral(".socket");
}

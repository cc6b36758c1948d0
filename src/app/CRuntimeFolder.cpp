#include "app/CRuntimeFolder.h"

#include "core/PrivateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's, itself and not a symbolic link to one, without
// the forbidden mode bits.
bool IsUsersOwn(const QString& path, mode_t forbidden)
{
    if (!QDir::isAbsolutePath(path) || QDir::cleanPath(path) == QStringLiteral("/"))
        return false;
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::getuid() && (info.st_mode & forbidden) == 0;
}

} // namespace

CRuntimeFolder CRuntimeFolder::ForUser()
{
    const QString user = QString::number(::getuid());
    return Choose({QStringLiteral("/run/user/") + user, qEnvironmentVariable("XDG_RUNTIME_DIR")},
                  QDir::tempPath() + QStringLiteral("/kestrin-") + user);
}

CRuntimeFolder CRuntimeFolder::Choose(const QStringList& candidates, const QString& fallback)
{
    CRuntimeFolder folder;
    for (const QString& candidate : candidates) {
        if (IsUsersOwn(candidate, S_IWGRP | S_IWOTH)) {
            folder.m_path = QDir::cleanPath(candidate);
            return folder;
        }
    }
    QStringList tried = candidates;
    tried.removeAll(QString());
    const QString none = tr("no usable runtime folder among %1 (it must be a folder of this user's that nobody "
                            "else may write to)")
                   .arg(tried.join(QStringLiteral(", ")));
    // An existing folder is taken only as it is: never one that another
    // user made, or that others may enter. Why one could not be made shows
    // in that check.
    QString unused;
    PrivateFolder::MakeOne(fallback, &unused);
    if (IsUsersOwn(fallback, S_IRWXG | S_IRWXO)) {
        folder.m_path = QDir::cleanPath(fallback);
        folder.m_notice = tr("%1; using %2").arg(none, folder.m_path);
    } else {
        folder.m_notice = tr("%1, and %2 is not a private folder of this user's").arg(none, fallback);
    }
    return folder;
}

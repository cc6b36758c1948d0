/*
 * Gets a path's device and inode with stat, which follows symbolic links.
 */
#include "kestrin-file/export/FileIdentity.h"

#include <QFile>

std::optional<FileIdentity> FileIdentity::Of(const QString& path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return Of(info);
}

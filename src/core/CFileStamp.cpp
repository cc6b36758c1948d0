/*
 * Fills a stamp from stat(), which follows symbolic links; any stat failure gives nothing.
 */
#include "core/CFileStamp.h"

#include <QFile>

#include <sys/stat.h>

std::optional<CFileStamp> CFileStamp::Of(const QString& path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    CFileStamp stamp;
    stamp.m_device = info.st_dev;
    stamp.m_inode = info.st_ino;
    stamp.m_size = info.st_size;
    // Nanoseconds are kept so that two writes of the same size within one second can still differ.
    stamp.m_modifiedSeconds = info.st_mtim.tv_sec;
    stamp.m_modifiedNanoseconds = info.st_mtim.tv_nsec;
    return stamp;
}

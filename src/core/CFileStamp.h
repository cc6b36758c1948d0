#pragma once

#include <QString>

#include <optional>

// Tells one version of a file from another: which file it is (device and
// inode) with its size and modification time. A file that another program
// wrote in place, or replaced by renaming a new one over it, gets another
// stamp.
class CFileStamp
{
public:
    // The stamp of the file at path (a symbolic link is followed), or
    // nothing when there is no file there.
    static std::optional<CFileStamp> Of(const QString& path);

    bool operator==(const CFileStamp&) const = default;

private:
    CFileStamp() = default;

    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_size = 0;
    qint64 m_modifiedSeconds = 0;
    qint64 m_modifiedNanoseconds = 0;
};

#pragma once

#include <QString>

#include <optional>

#include <sys/stat.h>

// What makes a file the same file by whatever path it is reached: its
// device and inode. A hard link or a symbolic link to the data file is the
// data file.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    // The file the path leads to, a symbolic link followed; nothing when
    // there is none.
    static std::optional<FileIdentity> Of(const QString& path);
    static FileIdentity Of(const struct stat& info) { return {info.st_dev, info.st_ino}; }

    bool operator==(const FileIdentity&) const = default;
};

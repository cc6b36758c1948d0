#pragma once

#include <QString>

#include <optional>
#include <sys/stat.h>

class QFile;

// Data files are regular files. Opening one never waits: a FIFO or a
// device in its place is refused at once with a message that names it,
// rather than hanging or being read as an empty file.
namespace RegularFile {

// Opens the file with the open(2) flags, never waiting and only when it is
// a regular file; O_CREAT makes a new one private to its owner. The
// descriptor (closed on exec), or -1 with why not.
int Open(const QString& path, int flags, QString* error);

// Opens the file for reading (a symbolic link is followed); false with why
// not.
bool OpenForReading(const QString& path, QFile& file, QString* error);
// Whether nothing at all is at the path, not even a broken link. False
// when something is there, or when that cannot be told (a folder on the
// way that cannot be searched, a loop of links).
bool IsMissing(const QString& path);
// Makes an empty file, private to its owner, when nothing is at the path;
// an existing file is left as it is. False with why not.
bool CreateIfMissing(const QString& path, QString* error);
// Whether a save may put a new file in the place of what is at the path:
// only a regular file (a symbolic link is followed to its target) or
// nothing at all. *existing gets the status of the file there, or nothing
// when there is none; false with why not.
bool CheckReplaceable(const QString& path, std::optional<struct stat>* existing, QString* error);
// Flushes the folder's entries to disk, so that a file just put in place
// there survives a power cut; false with why not.
bool FlushFolder(const QString& folder, QString* error);

} // namespace RegularFile

#pragma once

#include <QSaveFile>
#include <QString>

#include <optional>
#include <sys/stat.h>

// Replaces a file whole or not at all: the new contents go to a temporary
// file beside the target, which is flushed to disk and renamed over it, and
// then the folder is flushed too, so that a power cut brings back neither
// the old file nor no file. Only a regular file is replaced, or a name
// that nothing has; a symbolic link is written through to its target.
// The new file keeps the old one's owner, group and permissions, also when
// root saves a user's file; a new one is private to its owner (0600).
class CSaveFile
{
public:
    explicit CSaveFile(const QString& path);

    // False, with nothing written, when the path holds something other
    // than a regular file or the old file's owner cannot be kept.
    bool Open();
    QIODevice& Device() { return m_file; }
    // The descriptor of the new file while it is written.
    int Handle() const { return m_file.handle(); }
    // Puts the new contents in place. False when anything failed, the
    // writes before included: then the old file is untouched, unless
    // Replaced says the new file is in place and only the flush of its
    // folder failed.
    bool Commit();
    bool Replaced() const { return m_replaced; }
    QString ErrorString() const { return m_error; }

private:
    // Gives the new file the old one's owner, group and permissions, or
    // makes a new one private.
    bool TakeOver(const std::optional<struct stat>& old);
    bool SyncFolder();

    QString m_path;
    QSaveFile m_file;
    QString m_error;
    bool m_replaced = false;
};

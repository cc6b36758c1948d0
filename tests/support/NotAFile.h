#pragma once

#include "support/FifoGuard.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

// What a user may find where a file should be, made at a path for the
// length of a scope and taken away again. A FIFO is guarded, so that a
// reader that waits on it is let go and seen.
class NotAFile
{
public:
    enum Kind { Fifo, Device, Folder, BrokenLink, Huge };

    NotAFile(const QString& path, Kind kind)
        : m_path(path)
    {
        switch (kind) {
        case Fifo:
            m_fifo = std::make_unique<FifoGuard>(path);
            m_made = m_fifo->Made();
            break;
        case Device: // one that never ends
            m_made = QFile::link(QStringLiteral("/dev/zero"), path);
            break;
        case Folder:
            m_made = QDir().mkpath(path);
            break;
        case BrokenLink:
            m_made = QFile::link(path + QStringLiteral(".gone"), path);
            break;
        case Huge: // 2 GB, holding nothing on the disk
            m_made = QFile(path).open(QIODevice::WriteOnly) && QFile::resize(path, qint64(2) << 30);
            break;
        }
    }
    ~NotAFile()
    {
        m_fifo.reset();
        QFile::remove(m_path);
        QDir(m_path).removeRecursively();
    }
    NotAFile(const NotAFile&) = delete;
    NotAFile& operator=(const NotAFile&) = delete;

    bool Made() const { return m_made; }
    // Whether something was found waiting on the FIFO.
    bool WaitedOn() const { return m_fifo && m_fifo->HadToRelease(); }

    static const char* Name(Kind kind)
    {
        static const char* const names[] = {"a FIFO", "a device", "a folder", "a link to nothing", "a 2 GB file"};
        return names[kind];
    }
    // Why the program refuses to read it (only a settings file has a
    // largest size).
    static QString Refusal(Kind kind, const QString& path)
    {
        static const char* const reasons[] = {
            "it is a FIFO, not a regular file",
            "it is a character device, not a regular file",
            "it is a folder, not a regular file",
            "it is a link to %1.gone, which does not exist",
            "it is larger than 1048576 bytes, too large for a settings file",
        };
        const QString reason = QString::fromLatin1(reasons[kind]);
        return kind == BrokenLink ? reason.arg(path) : reason;
    }

private:
    QString m_path;
    std::unique_ptr<FifoGuard> m_fifo;
    bool m_made = false;
};

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One file that import-notes reads a note from, read whole within bounds
// that no real note comes near: only a regular file is read (a FIFO, a
// device or a socket is refused at once, never waited on), and only up
// to MAX_BYTES.
class SourceFile
{
public:
    static constexpr qint64 MAX_BYTES = qint64(64) * 1024 * 1024;

    // False, with ErrorString saying why, when the file is not read.
    bool Read(const QString& path);
    // Hands the bytes over, leaving none behind.
    QByteArray TakeBytes() { return std::move(m_bytes); }
    const QDateTime& Modified() const { return m_modified; }
    const QString& ErrorString() const { return m_error; }

private:
    bool Fail(const QString& error);

    QByteArray m_bytes;
    QDateTime m_modified;
    QString m_error;
};

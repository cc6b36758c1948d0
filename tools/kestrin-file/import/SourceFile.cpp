#include "kestrin-file/import/SourceFile.h"

#include "core/RegularFile.h"

#include <QFile>

bool SourceFile::Read(const QString& path)
{
    *this = SourceFile(); // nothing of an earlier file
    QFile file;
    QString error;
    if (!RegularFile::OpenForReading(path, file, &error))
        return Fail(error);
    const qint64 size = file.size();
    if (size > MAX_BYTES)
        return Fail(QStringLiteral("it is larger than %1 MB, which no note comes near").arg(MAX_BYTES / (1024 * 1024)));
    // What is added while it is read is not read: the work stays bounded.
    m_bytes = file.read(size);
    if (file.error() != QFileDevice::NoError)
        return Fail(file.errorString());
    m_modified = file.fileTime(QFileDevice::FileModificationTime);
    return true;
}

bool SourceFile::Fail(const QString& error)
{
    m_bytes.clear();
    m_error = error;
    return false;
}

#include "core/CSaveFile.h"

#include "core/RegularFile.h"

#include <QFileInfo>

CSaveFile::CSaveFile(const QString& path)
    : m_path(path)
    , m_file(path)
{
    // Never fall back to writing over the target in place.
    m_file.setDirectWriteFallback(false);
}

bool CSaveFile::Open()
{
    const bool isNew = !QFileInfo::exists(m_path);
    // Unbuffered: every write reports how much really went to the file, so a
    // short write cannot go unnoticed until the commit.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return false;
    }
    if (isNew && !m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_error = m_file.errorString();
        m_file.cancelWriting();
        return false;
    }
    return true;
}

bool CSaveFile::Commit()
{
    if (!m_file.commit()) {
        m_error = m_file.errorString();
        return false;
    }
    m_replaced = true;
    return SyncFolder();
}

bool CSaveFile::SyncFolder()
{
    const QString folder = QFileInfo(QFileInfo(m_path).canonicalFilePath()).absolutePath();
    const QString problem = RegularFile::FlushFolder(folder);
    if (problem.isEmpty())
        return true;
    m_error = QStringLiteral("the folder %1 could not be flushed to disk (%2)").arg(folder, problem);
    return false;
}

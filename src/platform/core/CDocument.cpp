/*
 * Loads and stores a document through CArchive and Persist, and records the file's stamp after
 * each read or write. Before a save the stamp is compared with the disk, and a handler decides
 * whether to cancel, save beside the file or overwrite it. Failures leave their reason in
 * m_lastError; a save that worked but has something to report leaves it in m_saveNotice.
 */
#include "platform/core/CDocument.h"

#include "platform/core/CArchive.h"
#include "platform/core/CSaveFile.h"
#include "platform/core/RegularFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <new>

namespace {

QString Translated(const char* text)
{
    return QCoreApplication::translate("CDocument", text);
}

} // namespace

bool CDocument::OpenDocument(const QString& path)
{
    QFile file;
    m_lastError = RegularFile::OpenForReading(path, file);
    if (!m_lastError.isEmpty())
        return false;
    // An empty file is not read at all, yet still opens, takes the path and counts as unmodified.
    if (file.size() > 0) {
        try {
            CArchive ar(file, CArchive::Load);
            ar.SetProgress(m_progressHandler);
            Persist(ar);
        } catch (const CArchiveException& error) {
            m_lastError = error.Describe();
            return false;
        } catch (const std::bad_alloc&) {
            m_lastError = Translated("there is not enough memory to read it");
            return false;
        }
    }
    SetPathName(path);
    m_diskStamp = CFileStamp::Of(path);
    ClearModified();
    return true;
}

bool CDocument::IsChangedOnDisk() const
{
    // Without a stamp no change can be detected.
    if (!m_diskStamp)
        return false;
    const std::optional<CFileStamp> now = CFileStamp::Of(m_path);
    // A file that cannot be stamped now counts as unchanged, so the save goes ahead.
    return now && *now != *m_diskStamp;
}

bool CDocument::SaveDocument()
{
    m_lastError.clear();
    m_saveNotice.clear();
    if (IsChangedOnDisk()) {
        const QString beside = BesidePath();
        // Without a handler the choice is Cancel.
        const DiskChangeChoice choice = m_diskChangeHandler ? m_diskChangeHandler(beside) : DiskChangeChoice::Cancel;
        if (choice == DiskChangeChoice::Cancel) {
            // A Cancel from the handler returns false with m_lastError left empty.
            if (!m_diskChangeHandler)
                m_lastError = Translated("another program changed the file after it was read");
            return false;
        }
        if (choice == DiskChangeChoice::SaveBeside) {
            if (!WriteTo(beside))
                return false;
            // The notes are safe on disk; the file itself stays the other
            // program's version, so the next save asks again.
            m_saveNotice = Translated("Another program changed %1, so it was left as it is; these notes were saved as %2.")
                               .arg(m_path, beside);
            ClearModified();
            return true;
        }
    }
    // Reached when the file is unchanged or the handler chose to overwrite it.
    if (!WriteTo(m_path))
        return false;
    m_diskStamp = CFileStamp::Of(m_path);
    ClearModified();
    return true;
}

bool CDocument::WriteTo(const QString& path)
{
    CSaveFile file(path);
    if (!file.Open()) {
        m_lastError = file.ErrorString();
        return false;
    }
    try {
        CArchive ar(file.Device(), CArchive::Store);
        ar.SetProgress(m_progressHandler);
        Persist(ar);
        // Flush stays inside the try, so its write failures are caught too.
        ar.Flush();
    } catch (const CArchiveException& error) {
        m_lastError = error.Describe();
        return false;
    }
    if (file.Commit())
        return true;
    // Even when Commit fails, a file that was replaced still counts as saved, with a notice.
    if (!file.Replaced()) {
        m_lastError = file.ErrorString();
        return false;
    }
    m_saveNotice = Translated("%1 was written, but %2, so the new contents may not survive a power loss.")
                       .arg(path, file.ErrorString());
    return true;
}

QString CDocument::BesidePath() const
{
    const QFileInfo file(m_path);
    // For "/d/a.tar.gz" this gives "/d/a.tar-conflict-<time>.gz", then "-2", "-3" and so on after
    // the time while that name exists.
    const QString stem = file.dir().filePath(file.completeBaseName() + QStringLiteral("-conflict-")
                                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    QString path = stem + suffix;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + u'-' + QString::number(n) + suffix;
    return path;
}

bool CDocument::QueryClose()
{
    return !HasChanges();
}

void CDocument::Close()
{
    if (m_closeHandler)
        m_closeHandler();
}

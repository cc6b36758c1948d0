/*
 * Opens and saves the document's file through an archive, and turns archive errors and running out
 * of memory into ErrorString. Save first compares the disk stamp and may ask the disk-change
 * handler, which can send the notes to a new file beside it. It then copies away any unread bytes
 * before it replaces the file through CSaveFile. Copies go through WriteNew and CNewFile, and each
 * write ends in Finished. Open and each save that writes the file itself set m_diskStamp and
 * m_unread, and SetPathName clears them.
 */
#include "core/CDataFile.h"

#include "core/CArchive.h"
#include "core/CDataFileLock.h"
#include "core/CNewFile.h"
#include "core/CSaveFile.h"
#include "core/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <new>

namespace {
// The old file is copied in pieces of this size, not read whole.
constexpr qint64 COPY_CHUNK = 1 << 20;
} // namespace

bool CDataFile::Open(const QString& path, const Persist& read)
{
    QFile file;
    if (!RegularFile::OpenForReading(path, file, &m_error))
        return false;
    UnreadBytes unread;
    // For an empty file read is never called, and no bytes count as unread.
    if (file.size() > 0) {
        try {
            CArchive ar(file, CArchive::Load);
            ar.SetProgress(m_progressHandler);
            read(ar);
            // What the archive did not consume is kept, from its position to the end, so that a
            // later save can keep it.
            unread = {ar.Position(), ar.BytesLeft()};
        } catch (const CArchiveException& error) {
            m_error = error.Describe();
            return false;
        } catch (const std::bad_alloc&) {
            m_error = tr("there is not enough memory to read it");
            return false;
        }
    }
    // SetPathName clears the stamp and the unread bytes, so both are set only after it.
    SetPathName(path);
    m_diskStamp = CFileStamp::Of(path);
    m_unread = unread;
    return true;
}

bool CDataFile::IsChangedOnDisk() const
{
    if (!m_diskStamp)
        return false;
    const std::optional<CFileStamp> now = CFileStamp::Of(m_path);
    return now && *now != *m_diskStamp;
}

bool CDataFile::Save(const Persist& write)
{
    m_error.clear();
    m_saveNotice.clear();
    if (IsChangedOnDisk()) {
        // The handler is shown this stem with the suffix added, the first name WriteNew tries.
        const QString stem = CopyStem(QFileInfo(m_path).absolutePath(), QStringLiteral("conflict"));
        const DiskChangeChoice choice =
            m_diskChangeHandler ? m_diskChangeHandler(stem + CopySuffix()) : DiskChangeChoice::Cancel;
        if (choice == DiskChangeChoice::Cancel) {
            // A handler that cancels leaves ErrorString empty; only a save with no handler gets a
            // reason.
            if (!m_diskChangeHandler)
                m_error = tr("another program changed the file after it was read");
            return false;
        }
        if (choice == DiskChangeChoice::SaveBeside) {
            const QString beside = WriteNew(stem, [&](QIODevice& device) { return WriteArchive(device, write); });
            if (beside.isEmpty())
                return false;
            // The notes are safe on disk; the file itself stays the other
            // program's version, so the next save asks again.
            m_saveNotice = tr("Another program changed %1, so it was left as it is; these notes were saved as %2.")
                               .arg(m_path, beside)
                           + (m_saveNotice.isEmpty() ? QString() : u'\n' + m_saveNotice);
            return true;
        }
    }
    QString kept;
    // The unread bytes are copied before WriteTo replaces the file that holds them; when that copy
    // fails, nothing is written.
    if (!KeepUnreadBytes(&kept) || !WriteTo(m_path, write))
        return false;
    // m_unread still holds what Open found, so the notice can quote its offset; it is cleared only
    // below.
    if (!kept.isEmpty()) {
        m_saveNotice = tr("In %1, everything from byte %2 on came after the notes, and Kestrin does not read it; "
                          "the file as it was is kept as %3.")
                           .arg(m_path, QString::number(m_unread.offset), kept)
                       + (m_saveNotice.isEmpty() ? QString() : u'\n' + m_saveNotice);
    }
    // With the new stamp, the next save sees this write as the document's own and not as another
    // program's.
    m_diskStamp = CFileStamp::Of(m_path);
    m_unread = {};
    return true;
}

QString CDataFile::WriteCopy(const QString& folder, const QString& word, const Persist& write)
{
    m_error.clear();
    m_saveNotice.clear();
    return WriteNew(CopyStem(folder, word), [&](QIODevice& device) { return WriteArchive(device, write); });
}

bool CDataFile::WriteTo(const QString& path, const Persist& write)
{
    CSaveFile file(path);
    if (!file.Open()) {
        m_error = file.ErrorString();
        return false;
    }
    if (!WriteArchive(file.Device(), write))
        return false;
    // Locked before it takes the old file's place, so that no other
    // program finds the file unguarded even for a moment.
    if (m_fileLock && !m_fileLock->LockNewFile(file.Handle(), &m_error))
        return false;
    // The lock is handed over whatever the commit gave; KeepNewFile learns whether the new file
    // took the old one's place.
    const bool committed = file.Commit();
    if (m_fileLock)
        m_fileLock->KeepNewFile(file.Replaced());
    return Finished(committed, file.Replaced(), path, file.ErrorString());
}

QString CDataFile::WriteNew(const QString& stem, const std::function<bool(QIODevice&)>& write)
{
    CNewFile file(stem, CopySuffix());
    if (!file.Open()) {
        m_error = file.ErrorString();
        return QString();
    }
    // A failing write has already set m_error.
    if (!write(file.Device()))
        return QString();
    const bool committed = file.Commit();
    return Finished(committed, file.IsInPlace(), file.FileName(), file.ErrorString()) ? file.FileName() : QString();
}

bool CDataFile::KeepUnreadBytes(QString* kept)
{
    // A file already gone holds nothing to keep.
    if (m_unread.count == 0 || RegularFile::IsMissing(m_path))
        return true;
    QFile old;
    QString problem;
    if (RegularFile::OpenForReading(m_path, old, &problem)) {
        *kept = WriteNew(CopyStem(QFileInfo(m_path).absolutePath(), QStringLiteral("kept")),
                         [&](QIODevice& device) { return CopyFile(old, device); });
        if (!kept->isEmpty())
            return true;
    }
    // problem is set only when the old file could not be opened; otherwise the reason is the one
    // WriteNew left in m_error.
    m_error = tr("it holds bytes after its notes, and the copy that keeps them could not be made: %1")
                      .arg(problem.isEmpty() ? m_error : problem);
    return false;
}

bool CDataFile::CopyFile(QFile& file, QIODevice& device)
{
    // With 1 MiB chunks, a 5 MiB file is copied in five reads.
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(COPY_CHUNK);
        if (file.error() != QFileDevice::NoError) {
            m_error = file.errorString();
            return false;
        }
        // A short write fails the copy as a whole when it is committed.
        device.write(chunk);
    }
    return true;
}

bool CDataFile::WriteArchive(QIODevice& device, const Persist& write)
{
    try {
        CArchive ar(device, CArchive::Store);
        ar.SetProgress(m_progressHandler);
        write(ar);
        // Flush is inside the try, so a failure writing the last buffered bytes is reported like
        // any other.
        ar.Flush();
    } catch (const CArchiveException& error) {
        m_error = error.Describe();
        return false;
    }
    return true;
}

bool CDataFile::Finished(bool committed, bool inPlace, const QString& path, const QString& problem)
{
    if (committed)
        return true;
    // A file that did not take its place leaves the old file as it was, so the save failed.
    if (!inPlace) {
        m_error = problem;
        return false;
    }
    m_saveNotice =
        tr("%1 was written, but %2, so the new contents may not survive a power loss.").arg(path, problem);
    return true;
}

QString CDataFile::CopyStem(const QString& folder, const QString& word) const
{
    // completeBaseName drops only the last suffix: for notes.backup.dat the stem begins with
    // notes.backup-WORD-.
    return QDir(folder).filePath(QFileInfo(m_path).completeBaseName() + u'-' + word + u'-'
                                 + m_now().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
}

QString CDataFile::CopySuffix() const
{
    // suffix is the part after the last dot, so notes.backup.dat gives .dat, and a name with no
    // dot gives nothing.
    const QString suffix = QFileInfo(m_path).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

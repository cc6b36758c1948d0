#pragma once

#include "core/CArchive.h"
#include "core/CFileStamp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class CDataFileLock;
class QFile;

// The one file a document is kept in: its path, the version of it on disk
// the document read or last wrote, reading the file and writing it back
// whole, the choice when another program changed it meanwhile, and copies
// of it. The document owns one and hands each read or write the function
// that reads or writes the document through an archive.
class CDataFile
{
    Q_DECLARE_TR_FUNCTIONS(CDataFile)

public:
    CDataFile() = default;
    CDataFile(const CDataFile&) = delete;
    CDataFile& operator=(const CDataFile&) = delete;

    // Writes the whole document into the archive, or reads it from there,
    // by the archive's direction. A failure throws from the archive, and
    // the open or save that called it says why.
    using Persist = std::function<void(CArchive& ar)>;

    // What a save does when the file on disk is no longer the one the
    // document read or last wrote (another program wrote it meanwhile):
    // replace it, leave it and save beside it, or not save.
    enum class DiskChangeChoice { Replace, SaveBeside, Cancel };
    // Asked with the path a save beside the file would write (or the next
    // free one of its series, should another file take that name first).
    using DiskChangeHandler = std::function<DiskChangeChoice(const QString& besidePath)>;

    const QString& GetPathName() const { return m_path; }
    // Another path: the version of the file there is not known.
    void SetPathName(const QString& path)
    {
        m_path = path;
        m_diskStamp.reset();
        m_unread = {};
    }

    // Reads the file at path through read and makes it the document's
    // path. Only a regular file is read, and an empty one is not. On
    // failure ErrorString says why.
    bool Open(const QString& path, const Persist& read);
    // Bytes the last open found in the file after the document, which it
    // does not read: where they start, and how many (0: none).
    struct UnreadBytes
    {
        qint64 offset = 0;
        qint64 count = 0;
    };
    const UnreadBytes& GetUnreadBytes() const { return m_unread; }
    // Writes the whole document through write to its own path, replacing
    // the file atomically. When the file was changed
    // on disk since it was read or last written, the disk-change handler
    // decides first; without one the save is refused. The first save that
    // would drop unread bytes keeps the file as it is, byte for byte, as a
    // new file beside it first ("kestrin-kept-2026-03-10-140509.dat"), and
    // the save notice says where; without that copy nothing is saved.
    // False when nothing was saved: the old file stays as it was, and
    // ErrorString says why (it is empty when the handler cancelled).
    bool Save(const Persist& write);
    void SetDiskChangeHandler(DiskChangeHandler handler) { m_diskChangeHandler = std::move(handler); }
    // The lock that keeps other programs off the document's file, which
    // each save carries over to the file it puts in the old one's place;
    // null for none.
    void SetFileLock(CDataFileLock* lock) { m_fileLock = lock; }
    // Tells the handler how far each read or write of the file is for as
    // long as the scope lasts.
    class ProgressScope
    {
    public:
        ProgressScope(CDataFile& file, CArchive::Progress handler)
            : m_file(file)
        {
            m_file.m_progressHandler = std::move(handler);
        }
        ~ProgressScope() { m_file.m_progressHandler = nullptr; }
        ProgressScope(const ProgressScope&) = delete;
        ProgressScope& operator=(const ProgressScope&) = delete;

    private:
        CDataFile& m_file;
    };
    // The local moment now, for the names of copies; the real clock until
    // the application gives its own.
    void SetClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    // Whether the file at the document's path is another version than the
    // one it read or last wrote. A file that has gone is no change: there
    // is nothing on disk to lose.
    bool IsChangedOnDisk() const;
    // What went wrong in the last failed open or save; for a malformed file
    // it ends with "at byte N".
    const QString& ErrorString() const { return m_error; }
    // What the user must know of the last save that did keep the notes:
    // that they went beside the file, or that the folder could not be
    // flushed. Empty when there is nothing to tell.
    const QString& GetSaveNotice() const { return m_saveNotice; }
    // Writes the whole document through write to a new file in the folder,
    // named after the document's file, the word and the moment
    // ("kestrin-rescue-2026-03-10-140509.dat", with "-2" and so on before
    // the suffix when a file has that name). No file is ever replaced, and
    // the path and the version of the file it knows stay as they were. The
    // path written, or an empty text with ErrorString saying why.
    QString WriteCopy(const QString& folder, const QString& word, const Persist& write);

private:
    // Writes the document to path; false, with the reason, when the file
    // there is unchanged.
    bool WriteTo(const QString& path, const Persist& write);
    // Writes a new file named after the stem (see WriteCopy) through
    // write; its path, or an empty text with the reason.
    QString WriteNew(const QString& stem, const std::function<bool(QIODevice&)>& write);
    // When the file read held unread bytes, copies the file at the
    // document's path, as it is on disk, to a new file beside it and gives
    // its path in kept; false, with the reason, when that fails.
    bool KeepUnreadBytes(QString* kept);
    // Copies the file's bytes to the device; false with the reason.
    bool CopyFile(QFile& file, QIODevice& device);
    // Writes the document through an archive; false with the reason.
    bool WriteArchive(QIODevice& device, const Persist& write);
    // The outcome of a file's commit: a file in place whose folder could
    // not be flushed is written, with a notice that says so.
    bool Finished(bool committed, bool inPlace, const QString& path, const QString& problem);
    // "FOLDER/kestrin-WORD-2026-03-10-140509" for a document in kestrin.dat.
    QString CopyStem(const QString& folder, const QString& word) const;
    // The document file's suffix with its dot, or nothing.
    QString CopySuffix() const;

    QString m_path;
    QString m_error;
    QString m_saveNotice;
    std::optional<CFileStamp> m_diskStamp;
    UnreadBytes m_unread;
    DiskChangeHandler m_diskChangeHandler;
    CArchive::Progress m_progressHandler;
    std::function<QDateTime()> m_now = &QDateTime::currentDateTime;
    CDataFileLock* m_fileLock = nullptr;
};

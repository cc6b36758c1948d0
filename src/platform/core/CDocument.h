#pragma once

#include "platform/core/CArchive.h"
#include "platform/core/CFileStamp.h"
#include "platform/core/CObject.h"

#include <QString>

#include <functional>
#include <optional>

// The base of a document kept in one data file: its path, its modified
// flag, reading it from the file and writing it back.
class CDocument : public CObject
{
public:
    // What a save does when the file on disk is no longer the one the
    // document read or last wrote (another program wrote it meanwhile):
    // replace it, leave it and save beside it, or not save.
    enum class DiskChangeChoice { Replace, SaveBeside, Cancel };
    // Asked with the path a save beside the file would write.
    using DiskChangeHandler = std::function<DiskChangeChoice(const QString& besidePath)>;

    const QString& GetPathName() const { return m_path; }
    // Another path: the version of the file there is not known.
    void SetPathName(const QString& path)
    {
        m_path = path;
        m_diskStamp.reset();
    }

    bool HasChanges() const { return m_modified; }
    void MarkModified() { m_modified = true; }

    // Reads the file at path through Persist and makes it the document's
    // path. Only a regular file is read, and an empty one is not. Clears
    // the modified flag on success; on failure GetLastError says why.
    bool OpenDocument(const QString& path);
    // Writes the whole document to its own path, replacing the file
    // atomically, and clears the modified flag. When the file was changed
    // on disk since it was read or last written, the disk-change handler
    // decides first; without one the save is refused. False when nothing
    // was saved: the old file and the flag stay as they were, and
    // GetLastError says why (it is empty when the handler cancelled).
    bool SaveDocument();
    void SetDiskChangeHandler(DiskChangeHandler handler) { m_diskChangeHandler = std::move(handler); }
    // Told how far each read or write of the file is.
    void SetProgressHandler(CArchive::Progress handler) { m_progressHandler = std::move(handler); }
    // Whether the file at the document's path is another version than the
    // one it read or last wrote. A file that has gone is no change: there
    // is nothing on disk to lose.
    bool IsChangedOnDisk() const;
    // What went wrong in the last failed open or save; for a malformed file
    // it ends with "at byte N".
    const QString& GetLastError() const { return m_lastError; }
    // What the user must know of the last save that did keep the notes:
    // that they went beside the file, or that the folder could not be
    // flushed. Empty when there is nothing to tell.
    const QString& GetSaveNotice() const { return m_saveNotice; }

    // Whether the document may close. The base asks nothing and lets a
    // document without changes close; one with changes stays open.
    virtual bool QueryClose();
    // Closes the document: the base runs the close handler, which takes
    // down whatever shows the document.
    virtual void Close();
    void SetCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

protected:
    void ClearModified() { m_modified = false; }

private:
    // Writes the document to path; false, with the reason, when the file
    // there is unchanged.
    bool WriteTo(const QString& path);
    // A new file beside the data file, named after it and the moment.
    QString BesidePath() const;

    QString m_path;
    QString m_lastError;
    QString m_saveNotice;
    bool m_modified = false;
    std::optional<CFileStamp> m_diskStamp;
    DiskChangeHandler m_diskChangeHandler;
    CArchive::Progress m_progressHandler;
    std::function<void()> m_closeHandler;
};

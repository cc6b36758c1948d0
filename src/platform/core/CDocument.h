#pragma once

#include "platform/core/CObject.h"

#include <QString>

#include <functional>

// The base of a document kept in one data file: its path, its modified
// flag, reading it from the file and writing it back.
class CDocument : public CObject
{
public:
    const QString& GetPathName() const { return m_path; }
    void SetPathName(const QString& path) { m_path = path; }

    bool HasChanges() const { return m_modified; }
    void MarkModified() { m_modified = true; }

    // Reads the file at path through Persist and makes it the document's
    // path. An empty file is not read. Clears the modified flag on success;
    // on failure GetLastError says why.
    bool OpenDocument(const QString& path);
    // Writes the whole document to its own path, replacing the file
    // atomically. Clears the modified flag on success; on failure the old
    // file and the flag stay as they were and GetLastError says why.
    bool SaveDocument();
    // What went wrong in the last failed open or save; for a malformed file
    // it ends with "at byte N".
    const QString& GetLastError() const { return m_lastError; }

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
    QString m_path;
    QString m_lastError;
    bool m_modified = false;
    std::function<void()> m_closeHandler;
};

#pragma once

#include <QString>

class CDataFileLock;
class CKestrinDoc;
class Console;

// Reads and writes data files for the commands, each failure told on the
// console as one line that names the file.
class DataFileAccess
{
public:
    explicit DataFileAccess(Console& console);

    // Reads the data file into the document, which takes its path.
    bool Open(CKestrinDoc& doc, const QString& path);
    // Takes the file's lock before it is written, so that a running Kestrin
    // never has its file replaced under it; false, after saying which
    // program holds it, when Kestrin or another kestrin-file does.
    bool LockForWriting(CDataFileLock& lock, const QString& path);
    // Replaces the file at path with the document, whole or not at all;
    // the new file is locked as the old one was before it takes its place.
    bool SaveAs(CKestrinDoc& doc, const QString& path, CDataFileLock& lock);

private:
    Console& m_console;
};

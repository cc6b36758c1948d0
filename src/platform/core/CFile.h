#pragma once

#include <QString>

// A file opened for reading; it can be created, empty, when it is missing,
// and an existing file is never shortened.
class CFile
{
public:
    enum OpenFlags { modeRead = 0x0, modeCreate = 0x1, modeNoTruncate = 0x2 };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile() { Close(); }

    // A new file is private to its owner (0600). False when the file cannot
    // be opened or made; errno says why.
    bool Open(const QString& path, int flags);
    // Closing a file that is not open does nothing.
    void Close();

private:
    int m_fd = -1;
};

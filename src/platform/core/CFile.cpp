/*
 * Holds one POSIX descriptor, -1 when closed; Open releases any earlier one first, and Close
 * resets the field so the destructor closes nothing twice.
 */
#include "platform/core/CFile.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

bool CFile::Open(const QString& path, int flags)
{
    Close();
    int mode = O_RDONLY | O_CLOEXEC;
    if (flags & modeCreate)
        mode |= O_CREAT;
    if ((flags & modeCreate) && !(flags & modeNoTruncate))
        mode |= O_TRUNC;
    m_fd = ::open(QFile::encodeName(path).constData(), mode, 0600);
    return m_fd >= 0;
}

void CFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

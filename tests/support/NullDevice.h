#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Whether a device node can be made: only root may make one.
inline bool CanMakeDevice()
{
    return ::geteuid() == 0;
}

// A null device of the test's own at the path, as /dev/null is, which is
// harmless to write to: the real one is never touched.
inline bool MakeNullDevice(const QString& path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
}

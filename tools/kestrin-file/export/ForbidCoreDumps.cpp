#include "kestrin-file/export/ForbidCoreDumps.h"

#include <cerrno>
#include <cstring>

#include <sys/prctl.h>
#include <sys/resource.h>

bool ForbidCoreDumps(QString* error)
{
    // The mark keeps the core out unless the system dumps such processes
    // too (fs.suid_dumpable 2); the limit still keeps it out of a file then.
    const rlimit none{0, 0};
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0 || ::setrlimit(RLIMIT_CORE, &none) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

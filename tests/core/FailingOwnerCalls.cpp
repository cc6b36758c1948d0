/*
 * Linker-wrapped fchown and fchmod check one file-wide optional: while a FailingOwnerCalls object
 * naming that call lives, the wrapper sets errno to EPERM and returns -1 without reaching the real
 * function.
 */
#include "core/FailingOwnerCalls.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Holds one call at most, so a later object overwrites it and destroying either object clears it.
std::optional<FailingOwnerCalls::Call> s_failing;

bool Fails(FailingOwnerCalls::Call call)
{
    if (s_failing != call)
        return false;
    errno = EPERM;
    return true;
}
} // namespace

extern "C" int __real_fchown(int fd, uid_t owner, gid_t group);
extern "C" int __wrap_fchown(int fd, uid_t owner, gid_t group)
{
    return Fails(FailingOwnerCalls::Fchown) ? -1 : __real_fchown(fd, owner, group);
}

extern "C" int __real_fchmod(int fd, mode_t mode);
extern "C" int __wrap_fchmod(int fd, mode_t mode)
{
    return Fails(FailingOwnerCalls::Fchmod) ? -1 : __real_fchmod(fd, mode);
}

FailingOwnerCalls::FailingOwnerCalls(Call call)
{
    s_failing = call;
}

FailingOwnerCalls::~FailingOwnerCalls()
{
    s_failing.reset();
}

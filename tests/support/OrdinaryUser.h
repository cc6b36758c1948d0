#pragma once

#include <functional>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The account a check runs under that root's powers would spoil: nobody's
// when the tests run as root, else the user's own.
struct OrdinaryUser
{
    uid_t uid;
    gid_t gid;
    // Supplementary groups; none unless a test gives some.
    std::vector<gid_t> groups;

    static OrdinaryUser Get()
    {
        if (::geteuid() != 0)
            return {::geteuid(), ::getegid(), {}};
        const passwd* nobody = ::getpwnam("nobody");
        return nobody ? OrdinaryUser{nobody->pw_uid, nobody->pw_gid, {}} : OrdinaryUser{65534, 65534, {}};
    }

    // Whether the tests run as root, so that another user can be taken on.
    static bool CanChangeUser() { return ::geteuid() == 0; }

    // Makes the calling process this user, for good. Meant for a child
    // process; false when that could not be done.
    bool Become() const
    {
        if (::geteuid() == 0 && ::setgroups(groups.size(), groups.data()) != 0)
            return false;
        if (::getegid() != gid && ::setgid(gid) != 0)
            return false;
        return ::geteuid() == uid || ::setuid(uid) == 0;
    }
};

// Runs work in a child process as the user and gives its exit status, or
// -1 when the child could not become that user or did not end normally.
// Root ignores the permissions of files and folders, so checks of them
// must not run as root.
inline int RunAsOrdinaryUser(const OrdinaryUser& user, const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(user.Become() ? work() : 255);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

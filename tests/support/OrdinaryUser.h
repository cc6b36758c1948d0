#pragma once

#include <functional>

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

    static OrdinaryUser Get()
    {
        if (::geteuid() != 0)
            return {::geteuid(), ::getegid()};
        const passwd* nobody = ::getpwnam("nobody");
        return nobody ? OrdinaryUser{nobody->pw_uid, nobody->pw_gid} : OrdinaryUser{65534, 65534};
    }
};

// Runs work in a child process as the ordinary user and gives its exit
// status, or -1 when the child could not become that user or did not end
// normally. Root ignores the permissions of files and folders, so checks
// of them must not run as root.
inline int RunAsOrdinaryUser(const OrdinaryUser& user, const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && ::setgroups(0, nullptr) != 0)
            ::_exit(255);
        if (::getegid() != user.gid && ::setgid(user.gid) != 0)
            ::_exit(255);
        if (::geteuid() != user.uid && ::setuid(user.uid) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

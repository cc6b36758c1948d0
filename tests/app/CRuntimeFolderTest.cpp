/*
 * Checks how CRuntimeFolder::Choose picks a runtime folder. It takes the first candidate that is
 * an existing absolute folder of this user's, not a symbolic link and writable by nobody else.
 * Otherwise it makes or takes a fallback of mode 0700 and gives a notice. The fixture builds each
 * folder under a temporary root with exact bits and owner, then reads modes back with lstat. A
 * fallback that cannot be trusted gives an empty path and a notice.
 */
#include "app/CRuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Not the user running the tests.
constexpr uid_t STRANGER = 4242;

class RuntimeFolder : public testing::Test
{
protected:
    // A folder of the given mode, owned by the given user.
    QString MakeFolder(const QString& name, mode_t mode, uid_t owner = ::getuid()) const
    {
        const QString path = m_root.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        // mkpath's mode passes through the umask, so the exact bits, sticky bit included, are set
        // afterwards.
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        // gid_t(-1) leaves the group as it is; only the owner changes.
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), owner, gid_t(-1)), 0);
        return path;
    }

    // A symbolic link to the folder.
    QString LinkTo(const QString& folder) const
    {
        const QString link = folder + QStringLiteral("-link");
        EXPECT_TRUE(QFile::link(folder, link));
        return link;
    }

    // lstat describes a link itself, not its target, and the 07777 mask drops the file type: a
    // folder with st_mode 040700 gives 0700.
    static mode_t ModeOf(const QString& path)
    {
        struct stat info{};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        return info.st_mode & 07777;
    }

    QTemporaryDir m_root;
};

TEST_F(RuntimeFolder, TakesTheFirstFolderOfTheUsersThatNobodyElseMayWriteTo)
{
    const QString usable = MakeFolder(QStringLiteral("usable"), 0700);
    struct Case
    {
        const char* name;
        QString candidate;
        bool taken;
    };
    std::vector<Case> cases = {
        {"private", usable, true},
        {"readable by others", MakeFolder(QStringLiteral("readable"), 0755), true},
        {"writable by the group", MakeFolder(QStringLiteral("group"), 0770), false},
        {"writable by all, even with the sticky bit", MakeFolder(QStringLiteral("all"), 01777), false},
        {"a symbolic link to a private folder", LinkTo(usable), false},
        {"missing", m_root.filePath(QStringLiteral("missing")), false},
        {"relative", QStringLiteral("usable"), false},
        {"unset", QString(), false},
        {"the root folder", QStringLiteral("/"), false},
    };
    // Only root can give a folder away.
    if (::geteuid() == 0)
        cases.push_back({"another user's", MakeFolder(QStringLiteral("theirs"), 0700, STRANGER), false});
    // The fallback does not exist yet; the first rejected case makes it, and later cases take the
    // folder already there.
    const QString fallback = m_root.filePath(QStringLiteral("fallback"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With usable second in the list, a rejected candidate falls through to it rather than
        // straight to the fallback.
        EXPECT_EQ(CRuntimeFolder::Choose({c.candidate, usable}, fallback).Path(), c.taken ? c.candidate : usable);
        const CRuntimeFolder alone = CRuntimeFolder::Choose({c.candidate}, fallback);
        EXPECT_EQ(alone.Path(), c.taken ? c.candidate : fallback);
        // A notice is given exactly when the candidate was not taken.
        EXPECT_EQ(alone.Notice().isEmpty(), c.taken);
    }
}

TEST_F(RuntimeFolder, FallsBackToAPrivateFolderItMakesAndSaysSo)
{
    const QString fallback = m_root.filePath(QStringLiteral("kestrin-fallback"));
    const QString candidate = MakeFolder(QStringLiteral("shared"), 0777);
    const CRuntimeFolder made = CRuntimeFolder::Choose({candidate}, fallback);
    EXPECT_EQ(made.Path(), fallback);
    EXPECT_EQ(ModeOf(fallback), mode_t(0700));
    EXPECT_EQ(made.Notice(), QStringLiteral("no usable runtime folder among %1 (it must be a folder of this user's that "
                                            "nobody else may write to); using %2")
                                 .arg(candidate, fallback));
    // The second call finds the private fallback it made and takes it.
    EXPECT_EQ(CRuntimeFolder::Choose({candidate}, fallback).Path(), fallback) << "an existing one is taken again";
}

TEST_F(RuntimeFolder, NeverTakesAFallbackItCannotTrust)
{
    struct Case
    {
        const char* name;
        QString fallback;
    };
    std::vector<Case> cases = {
        {"open to others", MakeFolder(QStringLiteral("open"), 0755)},
        {"a symbolic link to a private folder", LinkTo(MakeFolder(QStringLiteral("target"), 0700))},
        {"where no folder can be made", m_root.filePath(QStringLiteral("missing/kestrin"))},
    };
    if (::geteuid() == 0)
        cases.push_back({"another user's", MakeFolder(QStringLiteral("theirs"), 0700, STRANGER)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no candidates the result rests on the fallback alone; the missing parent in the
        // last case is not created.
        const CRuntimeFolder none = CRuntimeFolder::Choose({}, c.fallback);
        EXPECT_EQ(none.Path(), QString());
        EXPECT_TRUE(none.Notice().endsWith(c.fallback + QStringLiteral(" is not a private folder of this user's")))
            << qPrintable(none.Notice());
    }
    // Choose leaves the 0755 fallback as it found it instead of tightening its mode.
    EXPECT_EQ(ModeOf(m_root.filePath(QStringLiteral("open"))), mode_t(0755)) << "a folder is never changed";
}

} // namespace

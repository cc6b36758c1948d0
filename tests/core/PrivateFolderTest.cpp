/*
 * Checks that PrivateFolder::Make, PrivateFolder::MakeOne and CProfileFile::Write create each
 * missing folder with mode 0700 whatever the umask, and leave a folder that was already there
 * unchanged. On failure they must report the folder and the reason, and remove a folder whose mode
 * could not be set. Each case gets a fresh Base and runs through RunAsOrdinaryUser, as the current
 * user and, when that is root, as an ordinary user too. FailingOwnerCalls makes fchmod refuse,
 * which no real file system does on demand.
 */
#include "core/FailingOwnerCalls.h"
#include "support/OrdinaryUser.h"

#include "core/CProfileFile.h"
#include "core/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat measures a symbolic link itself rather than its target; masking with 07777 drops the file
// type bits, so the result compares directly with 0755 or 0700.
mode_t ModeOf(const QString& path)
{
    struct stat info{};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << qPrintable(path);
    return info.st_mode & 07777;
}

// A folder for one case, owned by whoever acts in it, holding a folder
// that was there before ("existing", 0755).
class Base
{
public:
    // Both the temporary folder and "existing" are handed to the user so that user can create
    // inside them, and "existing" gets 0755 explicitly so its mode does not depend on the umask in
    // force when it was made.
    explicit Base(const OrdinaryUser& user)
    {
        EXPECT_TRUE(QDir().mkdir(Existing()));
        for (const QString& folder : {m_dir.path(), Existing()})
            EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), user.uid, user.gid), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(Existing()).constData(), 0755), 0);
    }
    QString Path() const { return m_dir.path(); }
    QString Existing() const { return m_dir.filePath(QStringLiteral("existing")); }

private:
    QTemporaryDir m_dir;
};

// Who makes folders in a test: the user the tests run as, and an ordinary
// user too when that is root, so that permissions count.
std::vector<OrdinaryUser> Makers()
{
    std::vector<OrdinaryUser> makers{{::geteuid(), ::getegid(), {}}};
    if (OrdinaryUser::CanChangeUser())
        makers.push_back(OrdinaryUser::Get());
    return makers;
}

TEST(PrivateFolder, EveryFolderItMakesIsPrivateWhateverTheUmask)
{
    struct Way
    {
        const char* name;
        std::function<bool(const QString& existing)> make;
        QStringList made; // under "existing"
    };
    const Way ways[] = {
        {"every level",
         [](const QString& existing) {
             QString error;
             return PrivateFolder::Make(existing + QStringLiteral("/a/b"), &error);
         },
         {QStringLiteral("a"), QStringLiteral("a/b")}},
        {"the settings writer",
         [](const QString& existing) {
             return CProfileFile(existing + QStringLiteral("/a/b/Kestrin.conf"))
                 .Write(QStringLiteral("Settings"), QStringLiteral("InstlDir"), QStringLiteral("~/notes"));
         },
         {QStringLiteral("a"), QStringLiteral("a/b")}},
        {"one level",
         [](const QString& existing) {
             QString error;
             return PrivateFolder::MakeOne(existing + QStringLiteral("/a"), &error);
         },
         {QStringLiteral("a")}},
    };
    for (const OrdinaryUser& maker : Makers()) {
        // 0277 removes even the owner's write bit: a folder created as 0700 under it would come
        // out 0500, and its owner could not then create a/b inside a, so the folders must end at
        // 0700 despite the umask.
        for (const mode_t mask : {0000, 0022, 0277}) {
            for (const Way& way : ways) {
                SCOPED_TRACE(testing::Message() << way.name << ", uid " << maker.uid << ", umask 0" << std::oct << mask);
                const Base base(maker);
                // The umask is set inside the function run as the user, so it applies where the
                // folders are made; only the int result comes back.
                const int made = RunAsOrdinaryUser(maker, [&] {
                    ::umask(mask);
                    return way.make(base.Existing()) ? 0 : 1;
                });
                EXPECT_EQ(made, 0) << "-1: could not run as the user; 1: it failed";
                EXPECT_EQ(ModeOf(base.Existing()), 0755u) << "a folder that was there is left as it is";
                for (const QString& folder : way.made)
                    EXPECT_EQ(ModeOf(base.Existing() + u'/' + folder), 0700u) << qPrintable(folder);
            }
        }
    }
}

TEST(PrivateFolder, AFolderThatCannotBeMadeIsNamedWithWhyAndNothingIsLeft)
{
    struct Case
    {
        const char* name;
        std::function<QString(const QString& base)> make; // the error
        const char* error;                                // %1: the base folder
        std::optional<FailingOwnerCalls::Call> fail;
    };
    // Folds Make's bool and error out-parameter into one value: an empty string on success,
    // otherwise the error text.
    const auto make = [](const QString& path) {
        QString error;
        return PrivateFolder::Make(path, &error) ? QString() : error;
    };
    const Case cases[] = {
        {"a file on the way",
         [&](const QString& base) {
             // The empty file stands where a folder is needed, and the error names the file itself
             // as the folder that could not be made.
             QFile(base + QStringLiteral("/file")).open(QIODevice::WriteOnly);
             return make(base + QStringLiteral("/file/sub/notes"));
         },
         "the folder %1/file could not be made: Not a directory", std::nullopt},
        {"a folder closed to its owner",
         [&](const QString& base) {
             // 0555 leaves the owner read and search but no write, so closed/sub is the first
             // folder refused; this only holds for a user other than root.
             QDir().mkdir(base + QStringLiteral("/closed"));
             ::chmod(QFile::encodeName(base + QStringLiteral("/closed")).constData(), 0555);
             return make(base + QStringLiteral("/closed/sub/notes"));
         },
         "the folder %1/closed/sub could not be made: Permission denied", std::nullopt},
        // The new folder's mode cannot be set: it goes again.
        {"every level, the mode refused",
         [&](const QString& base) { return make(base + QStringLiteral("/new/notes")); },
         "the folder %1/new could not be made: Operation not permitted", FailingOwnerCalls::Fchmod},
        {"one level, the mode refused",
         [](const QString& base) {
             QString error;
             // MakeOne's error is only the system's reason, without the folder's name that Make
             // puts in front.
             return PrivateFolder::MakeOne(base + QStringLiteral("/new"), &error) ? QString() : error;
         },
         "Operation not permitted", FailingOwnerCalls::Fchmod},
    };
    // Root may enter any folder: the closed one is closed only to another
    // user.
    const OrdinaryUser user = OrdinaryUser::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Base base(user);
        // The wrapper is switched on only for cases that name a call, and reset straight after the
        // run so the real fchmod is back for the checks and the next case.
        std::optional<FailingOwnerCalls> failure;
        if (c.fail)
            failure.emplace(*c.fail);
        // With a base of /tmp/x the first case expects "the folder /tmp/x/file could not be made:
        // Not a directory".
        const QString expected = QString::fromLatin1(c.error).arg(base.Path());
        const int outcome = RunAsOrdinaryUser(user, [&] {
            const QString error = c.make(base.Path());
            if (error == expected)
                return 0;
            // The text goes to stderr because only an int comes back out of RunAsOrdinaryUser, so
            // a mismatch is visible nowhere else.
            std::fprintf(stderr, "the error: %s\n", qPrintable(error));
            return 1;
        });
        failure.reset();
        EXPECT_EQ(outcome, 0) << "-1: could not run as uid " << user.uid << "; 1: another error (above)";
        // Checked for every case; in the first two nothing named "new" is ever attempted, so there
        // it always holds.
        EXPECT_FALSE(QFileInfo::exists(base.Path() + QStringLiteral("/new"))) << "a folder whose mode failed goes again";
    }
}

} // namespace

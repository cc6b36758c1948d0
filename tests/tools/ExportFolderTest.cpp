/*
 * Unit tests of ExportFolder, which stages an export's files and moves them into a target folder.
 * The calls come in this order: Begin with every name and the replace flag, which checks for
 * clashes before anything is written; then AddFile for each name; then Commit, which moves the
 * files into place. Destroying the object before a successful Commit has to leave the folder as it
 * was found. renameat2 is wrapped at link time so that the tests can make a move without replacing
 * fail with EINVAL, or make one named move fail with EIO. TearDown resets both, because these
 * statics are shared by all tests in the process. Entries snapshots the whole tree, with octal
 * modes and file contents, for comparison.
 */
#include "kestrin-file/export/ExportFolder.h"

#include "support/FileSizeLimit.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Faults the file system might give, injected by wrapping the rename at
// link time: no moving without replacing (as on some network file
// systems), and a move that fails.
namespace {
// When set, any renameat2 call with RENAME_NOREPLACE fails with EINVAL before the real call is
// made.
bool s_noReplaceUnknown = false;
// The name whose move fails.
QByteArray s_moveFails;
} // namespace

extern "C" int __real_renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned flags);

extern "C" int __wrap_renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned flags)
{
    if (s_noReplaceUnknown && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    // The name is compared with oldPath exactly. The tests set a bare name such as "b.md", so the
    // failure only happens when the move is given a name relative to its folder descriptor.
    if (!s_moveFails.isEmpty() && s_moveFails == oldPath) {
        errno = EIO;
        return -1;
    }
    return __real_renameat2(oldDir, oldPath, newDir, newPath, flags);
}

namespace {

// The names every Export call declares in Begin and then writes.
const QStringList NAMES{"a.md", "b.md"};

class ExportFolderTest : public testing::Test
{
protected:
    void TearDown() override
    {
        s_noReplaceUnknown = false;
        s_moveFails.clear();
    }

    // A "notes" folder inside the temporary parent. It does not exist until a test or the export
    // makes it.
    QString Target() const { return m_parent.filePath(QStringLiteral("notes")); }

    void Write(const QString& path, const QByteArray& contents) const
    {
        // Makes any missing parent folders, so a test can write "notes/sub/a.md" in one step.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(contents);
    }

    // Every entry under the parent folder, hidden ones too, with its mode
    // and a file's bytes.
    QStringList Entries() const
    {
        QStringList entries;
        QDirIterator it(m_parent.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat status{};
            ::lstat(QFile::encodeName(path).constData(), &status);
            QString entry = QStringLiteral("%1 %2").arg(QDir(m_parent.path()).relativeFilePath(path)).arg(status.st_mode, 0, 8);
            if (S_ISREG(status.st_mode)) {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                entry += u' ' + QString::fromUtf8(file.readAll());
            }
            entries += entry;
        }
        entries.sort();
        return entries;
    }

    // Stops at the first step that fails, so ErrorString and ErrorPath describe that step.
    static bool Export(ExportFolder& folder, bool replace)
    {
        return folder.Begin(NAMES, replace) && folder.AddFile(QStringLiteral("a.md"), "new a")
               && folder.AddFile(QStringLiteral("b.md"), "new b") && folder.Commit();
    }

    QTemporaryDir m_parent;
};

TEST_F(ExportFolderTest, ANewFolderIsPrivateAndHoldsTheFiles)
{
    // With Missing::Make the folder is created with mode 0700. nullopt means there is no data file
    // to guard.
    ExportFolder folder(Target(), ExportFolder::Missing::Make, std::nullopt);
    ASSERT_TRUE(Export(folder, false)) << folder.ErrorString().toStdString();
    EXPECT_EQ(Entries(), QStringList({"notes 40700", "notes/a.md 100600 new a", "notes/b.md 100600 new b"}));
}

// With revealed contents, the staged files have no name until Commit. Only the target and one
// hidden staging folder with mode 0700 are listed before Commit.
TEST_F(ExportFolderTest, RevealedFilesHaveNoNameUntilTheCommit)
{
    ExportFolder folder(Target(), ExportFolder::Missing::Make, std::nullopt, StagingFolder::Contents::Revealed);
    ASSERT_TRUE(folder.Begin(NAMES, false));
    ASSERT_TRUE(folder.AddFile(QStringLiteral("a.md"), "new a"));
    ASSERT_TRUE(folder.AddFile(QStringLiteral("b.md"), "new b"));
    const QStringList staged = Entries();
    ASSERT_EQ(staged.size(), 2);
    EXPECT_EQ(staged[0], QStringLiteral("notes 40700"));
    EXPECT_TRUE(staged[1].startsWith(QStringLiteral("notes/.kestrin-export-")) && staged[1].endsWith(QStringLiteral(" 40700")))
        << qPrintable(staged[1]);
    ASSERT_TRUE(folder.Commit()) << folder.ErrorString().toStdString();
    EXPECT_EQ(Entries(), QStringList({"notes 40700", "notes/a.md 100600 new a", "notes/b.md 100600 new b"}));
}

// The existing folder keeps its mode 0751. The hidden file, old.md and the subfolder stay
// untouched. b.md is replaced by a 0600 file.
TEST_F(ExportFolderTest, AnExistingFolderKeepsItsModeAndEverythingTheExportDoesNotWrite)
{
    Write(Target() + QStringLiteral("/old.md"), "old");
    Write(Target() + QStringLiteral("/.hidden"), "hidden");
    Write(Target() + QStringLiteral("/sub/a.md"), "not the export's");
    Write(Target() + QStringLiteral("/b.md"), "an older export");
    ASSERT_EQ(::chmod(QFile::encodeName(Target()).constData(), 0751), 0);
    ExportFolder folder(Target(), ExportFolder::Missing::Refuse, std::nullopt);
    ASSERT_TRUE(Export(folder, true)) << folder.ErrorString().toStdString();
    EXPECT_EQ(Entries(), QStringList({"notes 40751", "notes/.hidden 100644 hidden", "notes/a.md 100600 new a",
                                      "notes/b.md 100600 new b", "notes/old.md 100644 old", "notes/sub 40755",
                                      "notes/sub/a.md 100644 not the export's"}));
}

// For each case, Begin must fail on the clashing name, report that exact path, and leave the tree
// as it was. hard.md shares the data file's identity under another name, so it is caught too.
// old.md is refused only when replace is false.
TEST_F(ExportFolderTest, NamesThatAreNotReplacedRefuseTheExportBeforeAnythingIsWritten)
{
    Write(Target() + QStringLiteral("/kestrin.dat"), "the notes");
    const QString dataFile = Target() + QStringLiteral("/kestrin.dat");
    ASSERT_EQ(::mkdir(QFile::encodeName(Target() + QStringLiteral("/folder.md")).constData(), 0755), 0);
    ASSERT_EQ(::symlink("kestrin.dat", QFile::encodeName(Target() + QStringLiteral("/link.md")).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(Target() + QStringLiteral("/fifo.md")).constData(), 0600), 0);
    ASSERT_EQ(::link(QFile::encodeName(dataFile).constData(), QFile::encodeName(Target() + QStringLiteral("/hard.md")).constData()), 0);
    Write(Target() + QStringLiteral("/old.md"), "old");
    struct Case
    {
        const char* name;
        bool replace;
        const char* problem;
    };
    const Case cases[] = {
        {"folder.md", true, "is a folder; an export does not replace it"},
        {"link.md", true, "is a symbolic link; an export does not replace it"},
        {"fifo.md", true, "is not a regular file; an export does not replace it"},
        {"hard.md", true, "is the data file being exported; an export does not replace it"},
        {"kestrin.dat", true, "is the data file being exported; an export does not replace it"},
        {"old.md", false,
         "already exists; give --force to replace it (--force replaces the files of the names an export writes, nothing else)"},
    };
    const QStringList before = Entries();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ExportFolder folder(Target(), ExportFolder::Missing::Refuse, FileIdentity::Of(dataFile));
        EXPECT_FALSE(folder.Begin({QStringLiteral("new.md"), QLatin1StringView(test.name)}, test.replace));
        EXPECT_EQ(folder.ErrorPath(), Target() + u'/' + QLatin1StringView(test.name));
        EXPECT_EQ(folder.ErrorString(), QLatin1StringView(test.problem));
        EXPECT_EQ(Entries(), before);
    }

    // A target that is a file is refused. With a missing parent, Make fails with the system's "No
    // such file or directory", because it does not create the parent.
    ExportFolder overFile(dataFile, ExportFolder::Missing::Make, std::nullopt);
    EXPECT_FALSE(overFile.Begin(NAMES, true));
    EXPECT_EQ(overFile.ErrorString(), QStringLiteral("is not a folder"));
    ExportFolder noParent(m_parent.filePath(QStringLiteral("missing/notes")), ExportFolder::Missing::Make, std::nullopt);
    EXPECT_FALSE(noParent.Begin(NAMES, true));
    EXPECT_EQ(noParent.ErrorString(), QStringLiteral("No such file or directory"));
    EXPECT_EQ(Entries(), before);
}

// With writes capped at 8 bytes, "new a" (5 bytes) fits but the 23-byte second file fails with
// EFBIG. The folder the export made is removed again.
TEST_F(ExportFolderTest, AFailureLeavesTheFolderAsItWasFound)
{
    {
        // The second file cannot be written whole: the folder made for the
        // export goes again.
        const FileSizeLimit limit(8);
        ExportFolder folder(Target(), ExportFolder::Missing::Make, std::nullopt);
        ASSERT_TRUE(folder.Begin(NAMES, false));
        ASSERT_TRUE(folder.AddFile(QStringLiteral("a.md"), "new a"));
        EXPECT_FALSE(folder.AddFile(QStringLiteral("b.md"), "longer than eight bytes"));
        EXPECT_EQ(folder.ErrorPath(), Target() + QStringLiteral("/b.md"));
        EXPECT_EQ(folder.ErrorString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
    }
    EXPECT_EQ(Entries(), QStringList());

    Write(Target() + QStringLiteral("/a.md"), "old a");
    const QStringList before = Entries();
    {
        // Given up before the commit.
        ExportFolder folder(Target(), ExportFolder::Missing::Make, std::nullopt);
        ASSERT_TRUE(folder.Begin(NAMES, true));
        ASSERT_TRUE(folder.AddFile(QStringLiteral("a.md"), "new a"));
    }
    EXPECT_EQ(Entries(), before);

    // The second file cannot be moved in: the first is in its place, and
    // nothing else is left.
    s_moveFails = "b.md";
    {
        ExportFolder folder(Target(), ExportFolder::Missing::Make, std::nullopt);
        EXPECT_FALSE(Export(folder, true));
        EXPECT_EQ(folder.ErrorPath(), Target() + QStringLiteral("/b.md"));
        EXPECT_EQ(folder.ErrorString(), QString::fromLocal8Bit(std::strerror(EIO)));
        EXPECT_EQ(folder.Moved(), 1);
    }
    EXPECT_EQ(Entries(), QStringList({"notes 40755", "notes/a.md 100600 new a"}));
}

TEST_F(ExportFolderTest, WithoutReplacingAFileThatAppearsMeanwhileIsKept)
{
    // Runs once with RENAME_NOREPLACE working and once with it failing, when the move must fall
    // back as the trace names. In both, a b.md written between AddFile and Commit makes Commit
    // fail with EEXIST. That b.md is kept, and the already moved a.md stays.
    for (bool flagKnown : {true, false}) {
        SCOPED_TRACE(flagKnown ? "moved without replacing" : "linked, on a file system without that move");
        s_noReplaceUnknown = !flagKnown;
        // Removed on each round so that the export makes the folder afresh with mode 0700.
        QDir(Target()).removeRecursively();
        {
            ExportFolder folder(Target(), ExportFolder::Missing::Make, std::nullopt);
            ASSERT_TRUE(folder.Begin(NAMES, false));
            ASSERT_TRUE(folder.AddFile(QStringLiteral("a.md"), "new a"));
            ASSERT_TRUE(folder.AddFile(QStringLiteral("b.md"), "new b"));
            Write(Target() + QStringLiteral("/b.md"), "written meanwhile");
            EXPECT_FALSE(folder.Commit());
            EXPECT_EQ(folder.ErrorString(), QString::fromLocal8Bit(std::strerror(EEXIST)));
        }
        EXPECT_EQ(Entries(), QStringList({"notes 40700", "notes/a.md 100600 new a", "notes/b.md 100644 written meanwhile"}));
    }
}

// Staging folders left by earlier runs. A free one holding only a plain file is removed and
// reported with no problem. A folder locked by another descriptor is in use, so it is kept and not
// reported. One holding a subfolder is kept and reported with a problem. A name with seven
// characters after the prefix is not taken as a leftover at all.
TEST_F(ExportFolderTest, AnInterruptedExportsLeftoverIsRemovedUnlessItIsInUse)
{
    struct Leftover
    {
        const char* name;
        const char* file;
        bool locked;
    };
    const Leftover leftovers[] = {
        {".kestrin-export-Ab12Cd", "Diary.md", false},
        {".kestrin-export-InUse1", "Diary.md", true},
        {".kestrin-export-Odd123", "sub/Diary.md", false},
        {".kestrin-export-longer1", "Diary.md", false},
    };
    std::vector<int> locks;
    for (const Leftover& leftover : leftovers) {
        const QString folder = Target() + u'/' + QLatin1StringView(leftover.name);
        Write(folder + u'/' + QLatin1StringView(leftover.file), "revealed");
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        if (leftover.locked) {
            // An exclusive flock on the folder's descriptor is what marks it as in use. The
            // descriptor stays open until the end of the test.
            locks.push_back(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY));
            ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0);
        }
    }
    ExportFolder folder(Target(), ExportFolder::Missing::Refuse, std::nullopt);
    ASSERT_TRUE(Export(folder, false)) << folder.ErrorString().toStdString();
    ASSERT_EQ(folder.Leftovers().size(), 2);
    EXPECT_EQ(folder.Leftovers().at(0).path, Target() + QStringLiteral("/.kestrin-export-Ab12Cd"));
    EXPECT_EQ(folder.Leftovers().at(0).problem, QString());
    EXPECT_EQ(folder.Leftovers().at(1).path, Target() + QStringLiteral("/.kestrin-export-Odd123"));
    EXPECT_EQ(folder.Leftovers().at(1).problem, QStringLiteral("it holds \"sub\", which is not a file an export writes"));
    EXPECT_EQ(QDir(Target()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({".kestrin-export-InUse1", ".kestrin-export-Odd123", ".kestrin-export-longer1", "a.md", "b.md"}));
    // Closing the descriptors releases the locks.
    for (int lock : locks)
        ::close(lock);
}

} // namespace

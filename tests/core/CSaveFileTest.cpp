/*
 * Tests saving data files, both through CKestrinDoc::SaveDocument and directly through CSaveFile's
 * Open, Device write, Commit and ErrorString. Faults are brought on by a replaced rename, a
 * file-size limit, FailingOwnerCalls and an ordinary user in a folder it may not add to. In each
 * case the old file must stay in place with its inode and bytes, the document must keep its
 * unsaved changes, and no temporary file may remain. Other tests check that only a regular file or
 * a free name is replaced, and that a symbolic link is written through. A replaced file keeps its
 * owner, group and mode, while a new file gets 0600.
 */
#include "core/FailingOwnerCalls.h"
#include "support/DataFileFixture.h"
#include "support/FileSizeLimit.h"
#include "support/NullDevice.h"
#include "support/OrdinaryUser.h"

#include "core/CSaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

// The test program defines rename itself, so that the replace step of a
// save can fail on demand. That step runs inside Qt, where a --wrap of the
// program's own calls does not reach; a definition in the program takes
// the C library's place for every library the program loads.
namespace {
// Set and cleared only by RenameFailure.
bool s_failRename = false;
} // namespace

// Declared with C linkage and the library's signature so that it stands in for rename.
extern "C" int rename(const char* from, const char* to) noexcept
{
    if (s_failRename) {
        // Reported to the user as "Device or resource busy", which the test below looks for.
        errno = EBUSY;
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    // Looked up once, on the first call: RTLD_NEXT finds the next definition of rename after this
    // one.
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

// Only the permission bits; EXPECT rather than ASSERT lets the helper return a value.
mode_t FileMode(const QString& path)
{
    struct stat info{};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 0777;
}

// An unchanged inode shows that the file at the path is the same file, not a new one moved into
// its place.
ino_t Inode(const QString& path)
{
    struct stat info{};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_ino;
}

// Makes the replace step of every save fail while it lives.
class RenameFailure
{
public:
    RenameFailure() { s_failRename = true; }
    ~RenameFailure() { s_failRename = false; }
    // Not copyable, so only one object's destructor clears the flag.
    RenameFailure(const RenameFailure&) = delete;
    RenameFailure& operator=(const RenameFailure&) = delete;
};

// Saves the bytes at the path: an empty text, or why not.
QString SaveBytes(const QString& path, const QByteArray& bytes)
{
    CSaveFile file(path);
    if (!file.Open())
        return file.ErrorString();
    // A short write returns the device's error without committing.
    if (file.Device().write(bytes) != bytes.size())
        return file.Device().errorString();
    return file.Commit() ? QString() : file.ErrorString();
}

// The entry itself, a symbolic link not followed.
struct stat EntryStatus(const QString& path)
{
    struct stat info{};
    // lstat reports the link itself, so a test can check that a link or FIFO is still there after
    // a save.
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << qPrintable(path);
    return info;
}

QStringList EntriesOf(const QString& folder)
{
    // Hidden and system entries are included so any leftover file, FIFO or link is counted.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool Chown(const QString& path, uid_t owner, gid_t group)
{
    // lchown changes a link itself rather than its target.
    return ::lchown(QFile::encodeName(path).constData(), owner, group) == 0;
}

bool Chmod(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

class Saving : public DataFileFixture
{
protected:
    // A document with enough in it to pass a small file-size limit.
    static void Fill(CKestrinDoc& doc)
    {
        for (int i = 0; i < 50; ++i)
            doc.AddNote(MakeNote(QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("title %1").arg(i),
                                 QStringLiteral("Meeting"), QString(100, QChar(u'b'))));
        // Marks the document changed so that HasChanges shows whether a failed save dropped the
        // changes.
        doc.MarkModified();
    }
};

TEST_F(Saving, AFailedWriteOrReplaceKeepsTheOldFileAndTheChanges)
{
    struct Case
    {
        const char* name;
        // Returns an object whose lifetime is the fault; shared_ptr<void> can hold either kind and
        // still runs its destructor.
        std::function<std::shared_ptr<void>()> fail;
        const char* reason;
    };
    const Case cases[] = {
        {"a write runs out of room", [] { return std::make_shared<FileSizeLimit>(1024); }, "File too large"},
        {"the replace step fails", [] { return std::make_shared<RenameFailure>(); }, "Device or resource busy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray old = DataFileExamples::TwoNotes();
        const QString path = WriteFile(old);
        const ino_t oldFile = Inode(path);
        CKestrinDoc doc;
        ASSERT_TRUE(doc.OpenDocument(path));
        Fill(doc);
        {
            // The fault ends when the block closes, before the checks and the retry below.
            const std::shared_ptr<void> failure = c.fail();
            EXPECT_FALSE(doc.SaveDocument());
        }
        EXPECT_TRUE(doc.HasChanges());
        EXPECT_TRUE(doc.ErrorString().contains(QString::fromLatin1(c.reason))) << qPrintable(doc.ErrorString());
        EXPECT_EQ(ReadFile(path), old);
        // The bytes show the old file was not rewritten, and the inode shows it was not replaced.
        EXPECT_EQ(Inode(path), oldFile) << "the old file itself stays in place";
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no temporary file may be left behind";
        // Once the fault is gone the same changes save.
        EXPECT_TRUE(doc.SaveDocument()) << qPrintable(doc.ErrorString());
        EXPECT_FALSE(doc.HasChanges());
    }
}

TEST_F(Saving, AFolderThatRefusesNewFilesFailsTheSaveAndTheFileIsNeverWrittenInPlace)
{
    // The folder and the file belong to an ordinary user, who may write the
    // file but may make no new file beside it.
    const OrdinaryUser user = OrdinaryUser::Get();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The parent must be enterable by the ordinary user to reach the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString folder = root.filePath(QStringLiteral("refusing"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/kestrin.dat");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DataFileExamples::TwoNotes());
    }
    for (const QString& owned : {folder, path})
        ASSERT_EQ(::chown(QFile::encodeName(owned).constData(), user.uid, user.gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    // With the folder at 0555 no new entry can be made in it, though the file, 0600 and the user's
    // own, can still be written.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const ino_t oldFile = Inode(path);

    enum Outcome { Refused, NotOpened, Saved, MarkLost };
    const int outcome = RunAsOrdinaryUser(user, [&path] {
        CKestrinDoc doc;
        if (!doc.OpenDocument(path))
            return int(NotOpened);
        Fill(doc);
        if (doc.SaveDocument())
            return int(Saved);
        // MarkLost would be a failed save that still cleared the changes.
        return doc.HasChanges() ? int(Refused) : int(MarkLost);
    });
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    EXPECT_EQ(outcome, int(Refused)) << "-1: could not run as uid " << user.uid << "; 1: the file could not be read; "
                                     << "2: the save succeeded; 3: the changes were marked saved";
    EXPECT_EQ(ReadFile(path), DataFileExamples::TwoNotes());
    EXPECT_EQ(Inode(path), oldFile);
    // Contents, inode and listing all unchanged show the save did not fall back to writing the
    // file in place.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kestrin.dat")});
}

TEST_F(Saving, AFolderThatIsAFileIsReported)
{
    const QString blocker = WriteFile(QByteArray("x"), QStringLiteral("blocker"));
    CKestrinDoc doc;
    // The folder part of the path is a regular file, so no file can be made there.
    doc.DataFile().SetPathName(blocker + QStringLiteral("/kestrin.dat"));
    doc.MarkModified();
    EXPECT_FALSE(doc.SaveDocument());
    EXPECT_TRUE(doc.HasChanges());
    EXPECT_FALSE(doc.ErrorString().isEmpty());
}

TEST_F(Saving, ANewFileIsPrivateAndAnExistingOneKeepsItsPermissions)
{
    CKestrinDoc doc;
    const QString fresh = PathOf(QStringLiteral("fresh.dat"));
    doc.DataFile().SetPathName(fresh);
    // The file does not exist before this save, so it is made new.
    ASSERT_TRUE(doc.SaveDocument());
    EXPECT_EQ(FileMode(fresh), 0600u);

    const QString shared = WriteFile(QByteArray(), QStringLiteral("shared.dat"));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
    doc.DataFile().SetPathName(shared);
    ASSERT_TRUE(doc.SaveDocument());
    // A save over an existing file keeps its 0640 rather than applying 0600.
    EXPECT_EQ(FileMode(shared), 0640u);
}

TEST_F(Saving, ASymbolicLinkIsWrittenThroughToItsTarget)
{
    const QString target = WriteFile(QByteArray(), QStringLiteral("target.dat"));
    const QString link = PathOf(QStringLiteral("link.dat"));
    ASSERT_TRUE(QFile::link(target, link));
    CKestrinDoc doc;
    ASSERT_TRUE(doc.OpenDocument(link));
    doc.AddCategory(QStringLiteral("Through"));
    ASSERT_TRUE(doc.SaveDocument());
    // The link is still a link afterwards, and the category added through it is found by opening
    // the target directly.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    CKestrinDoc reread;
    ASSERT_TRUE(reread.OpenDocument(target));
    EXPECT_EQ(reread.FindCategory(QStringLiteral("Through")), 4);
}

TEST_F(Saving, OnlyARegularFileOrAFreeNameIsReplaced)
{
    // A device, a FIFO or a folder in the file's place stays as it is: a
    // save run as root must never turn a device into a world-writable file.
    struct Case
    {
        const char* name;
        std::function<bool(const QString& path)> make;
        // Empty: the save goes ahead. %1: the folder.
        const char* refusal;
        mode_t typeAfter;
        mode_t modeAfter; // of a saved file
    };
    const auto fifo = [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; };
    std::vector<Case> cases = {
        {"a FIFO", fifo, "it is a FIFO, not a regular file", S_IFIFO, 0},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); }, "it is a folder, not a regular file",
         S_IFDIR, 0},
        {"a link to a FIFO",
         [&](const QString& path) {
             // The FIFO is made beside the link, so the refusal names the folder and then "pipe".
             const QString pipe = QFileInfo(path).dir().filePath(QStringLiteral("pipe"));
             return fifo(pipe) && QFile::link(pipe, path);
         },
         "it is a link to %1/pipe, which is a FIFO, not a regular file", S_IFLNK, 0},
        {"a free name", [](const QString&) { return true; }, "", S_IFREG, 0600},
        {"a regular file",
         [](const QString& path) {
             QFile file(path);
             // ReadOwner, WriteOwner and ReadGroup give 0640, which a save must keep.
             return file.open(QIODevice::WriteOnly) && file.write("old") == 3 && file.setPermissions(
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
         },
         "", S_IFREG, 0640},
    };
    if (CanMakeDevice())
        cases.push_back({"a character device", MakeNullDevice, "it is a character device, not a regular file", S_IFCHR, 0});
    const QByteArray bytes = DataFileExamples::TwoNotes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kestrin.dat"));
        ASSERT_TRUE(c.make(path)) << std::strerror(errno);
        const QStringList before = EntriesOf(folder.path());

        const QString error = SaveBytes(path, bytes);

        // %1 becomes the temporary folder's path, so the link case names the FIFO's full path.
        EXPECT_EQ(error, QString::fromLatin1(c.refusal).replace(QStringLiteral("%1"), folder.path()));
        EXPECT_EQ(EntryStatus(path).st_mode & S_IFMT, c.typeAfter);
        // For the free name the folder was empty before, so afterwards it must hold exactly
        // kestrin.dat.
        EXPECT_EQ(EntriesOf(folder.path()), before.isEmpty() ? QStringList{QStringLiteral("kestrin.dat")} : before)
            << "nothing else is left in the folder";
        if (error.isEmpty()) {
            // The free name gets 0600; the regular file keeps the 0640 it was given.
            EXPECT_EQ(EntryStatus(path).st_mode & 07777, c.modeAfter);
            EXPECT_EQ(ReadFile(path), bytes);
        }
    }
}

TEST_F(Saving, AReplacedFileKeepsItsOwnerGroupAndPermissions)
{
    // Root saving a user's file (a HOME kept through sudo), and a user
    // saving a file of another of their groups: the new file has the old
    // one's owner, group and mode, never the saver's.
    struct Case
    {
        const char* name;
        OrdinaryUser saver;
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    const OrdinaryUser user = OrdinaryUser::Get();
    std::vector<Case> cases;
    if (OrdinaryUser::CanChangeUser()) {
        // The saver is root, with no supplementary groups.
        const OrdinaryUser root{0, 0, {}};
        cases.push_back({"root saves a user's file", root, user.uid, user.gid, 0640});
        cases.push_back({"root saves a user's read-only file", root, user.uid, user.gid, 0400});
        // A group of no name, which nobody is in but this saver.
        cases.push_back({"a user saves a file of another group of theirs", {user.uid, user.gid, {4242}}, user.uid, 4242, 0660});
    } else {
        // getgroups with 0 returns the count, and the second call fills the list and may shrink
        // it.
        std::vector<gid_t> groups(size_t(::getgroups(0, nullptr)));
        groups.resize(size_t(::getgroups(int(groups.size()), groups.data())));
        // Any supplementary group other than the effective one will serve as the file's group.
        const auto other = std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
        if (other == groups.end())
            GTEST_SKIP() << "needs root, or a user in a second group";
        cases.push_back({"a user saves a file of another group of theirs", user, user.uid, *other, 0660});
    }
    const QByteArray bytes = DataFileExamples::TwoNotes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kestrin.dat"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        // The folder belongs to the saver, so the saver may put a new file in it.
        ASSERT_TRUE(Chown(folder.path(), c.saver.uid, c.saver.gid));
        ASSERT_TRUE(Chown(path, c.owner, c.group));
        ASSERT_TRUE(Chmod(path, c.mode));

        // The lambda gives 0 for a save and 1 for a failure.
        const int saved = RunAsOrdinaryUser(c.saver, [&] { return SaveBytes(path, bytes).isEmpty() ? 0 : 1; });

        EXPECT_EQ(saved, 0) << "-1: could not run as uid " << c.saver.uid << "; 1: the save failed";
        const struct stat after = EntryStatus(path);
        EXPECT_EQ(after.st_uid, c.owner);
        EXPECT_EQ(after.st_gid, c.group);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

TEST_F(Saving, AnOwnerThatCannotBeKeptFailsTheSaveAndKeepsTheOldFile)
{
    struct Case
    {
        const char* name;
        std::optional<FailingOwnerCalls::Call> fail;
        // The file's owner, when it is not the saver.
        std::optional<uid_t> owner;
    };
    std::vector<Case> cases = {
        {"the change of owner fails", FailingOwnerCalls::Fchown, std::nullopt},
        {"the change of mode fails", FailingOwnerCalls::Fchmod, std::nullopt},
    };
    // The real refusal: a user who may replace root's file in a shared
    // folder may not make the new one root's.
    if (OrdinaryUser::CanChangeUser())
        cases.push_back({"the saver may not give the file to its owner", std::nullopt, 0});
    const OrdinaryUser saver = OrdinaryUser::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kestrin.dat"));
        const QByteArray old = DataFileExamples::TwoNotes();
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const uid_t owner = c.owner.value_or(saver.uid);
        ASSERT_TRUE(Chown(folder.path(), saver.uid, saver.gid));
        // A file given to root gets group 0; otherwise it stays with the saver's group.
        ASSERT_TRUE(Chown(path, owner, c.owner ? 0 : saver.gid));
        // World-writable, so the saver can write the file whoever owns it.
        ASSERT_TRUE(Chmod(path, 0666));
        const ino_t oldFile = Inode(path);

        enum Outcome { Refused, Saved, OtherError };
        std::optional<FailingOwnerCalls> failure;
        // While failure lives, the named owner call fails.
        if (c.fail)
            failure.emplace(*c.fail);
        const int outcome = RunAsOrdinaryUser(saver, [&] {
            const QString error = SaveBytes(path, "new");
            if (error.isEmpty())
                return int(Saved);
            // Only this exact refusal, carrying the system's "Operation not permitted", counts as
            // Refused.
            return error == QStringLiteral("its owner, group and permissions could not be kept (Operation not "
                                           "permitted), so it was left as it was")
                       ? int(Refused)
                       : int(OtherError);
        });
        // The fault ends before the checks so they read the file normally.
        failure.reset();

        EXPECT_EQ(outcome, int(Refused)) << "-1: could not run as uid " << saver.uid << "; 1: the save succeeded; "
                                         << "2: it failed for another reason";
        EXPECT_EQ(ReadFile(path), old);
        EXPECT_EQ(Inode(path), oldFile) << "the old file itself stays in place";
        // The owner is unchanged, even where the saver is not root and the file is root's.
        EXPECT_EQ(EntryStatus(path).st_uid, owner);
        EXPECT_EQ(EntriesOf(folder.path()), QStringList{QStringLiteral("kestrin.dat")})
            << "no temporary file may be left behind";
    }
}

} // namespace

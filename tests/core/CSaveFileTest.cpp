#include "support/DataFileFixture.h"
#include "support/FileSizeLimit.h"
#include "support/OrdinaryUser.h"

#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <memory>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

// The test program defines rename itself, so that the replace step of a
// save can fail on demand. That step runs inside Qt, where a --wrap of the
// program's own calls does not reach; a definition in the program takes
// the C library's place for every library the program loads.
namespace {
bool s_failRename = false;
} // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (s_failRename) {
        errno = EBUSY;
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

mode_t FileMode(const QString& path)
{
    struct stat info{};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 0777;
}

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
    RenameFailure(const RenameFailure&) = delete;
    RenameFailure& operator=(const RenameFailure&) = delete;
};

class Saving : public DataFileFixture
{
protected:
    // A document with enough in it to pass a small file-size limit.
    static void Fill(CKestrinDoc& doc)
    {
        for (int i = 0; i < 50; ++i)
            doc.AddNote(MakeNote(QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("title %1").arg(i),
                                 QStringLiteral("Meeting"), QString(100, QChar(u'b'))));
        doc.MarkModified();
    }
};

TEST_F(Saving, AFailedWriteOrReplaceKeepsTheOldFileAndTheChanges)
{
    struct Case
    {
        const char* name;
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
            const std::shared_ptr<void> failure = c.fail();
            EXPECT_FALSE(doc.SaveDocument());
        }
        EXPECT_TRUE(doc.HasChanges());
        EXPECT_TRUE(doc.GetLastError().contains(QString::fromLatin1(c.reason))) << qPrintable(doc.GetLastError());
        EXPECT_EQ(ReadFile(path), old);
        EXPECT_EQ(Inode(path), oldFile) << "the old file itself stays in place";
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no temporary file may be left behind";
        // Once the fault is gone the same changes save.
        EXPECT_TRUE(doc.SaveDocument()) << qPrintable(doc.GetLastError());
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
        return doc.HasChanges() ? int(Refused) : int(MarkLost);
    });
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    EXPECT_EQ(outcome, int(Refused)) << "-1: could not run as uid " << user.uid << "; 1: the file could not be read; "
                                     << "2: the save succeeded; 3: the changes were marked saved";
    EXPECT_EQ(ReadFile(path), DataFileExamples::TwoNotes());
    EXPECT_EQ(Inode(path), oldFile);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kestrin.dat")});
}

TEST_F(Saving, AFolderThatIsAFileIsReported)
{
    const QString blocker = WriteFile(QByteArray("x"), QStringLiteral("blocker"));
    CKestrinDoc doc;
    doc.SetPathName(blocker + QStringLiteral("/kestrin.dat"));
    doc.MarkModified();
    EXPECT_FALSE(doc.SaveDocument());
    EXPECT_TRUE(doc.HasChanges());
    EXPECT_FALSE(doc.GetLastError().isEmpty());
}

TEST_F(Saving, ANewFileIsPrivateAndAnExistingOneKeepsItsPermissions)
{
    CKestrinDoc doc;
    const QString fresh = PathOf(QStringLiteral("fresh.dat"));
    doc.SetPathName(fresh);
    ASSERT_TRUE(doc.SaveDocument());
    EXPECT_EQ(FileMode(fresh), 0600u);

    const QString shared = WriteFile(QByteArray(), QStringLiteral("shared.dat"));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
    doc.SetPathName(shared);
    ASSERT_TRUE(doc.SaveDocument());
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
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    CKestrinDoc reread;
    ASSERT_TRUE(reread.OpenDocument(target));
    EXPECT_EQ(reread.FindCategory(QStringLiteral("Through")), 4);
}

} // namespace

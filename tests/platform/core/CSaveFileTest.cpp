/*
 * Tests how CKestrinDoc saves to disk. A failed save leaves both the old file and the unsaved
 * changes in place, and a path through a regular file is reported as an error. A new file gets
 * owner-only permissions, an existing one keeps its own, and a symbolic link is written through to
 * its target. FileSizeLimit makes writes past a size fail while it is in scope, which is how a
 * failed write is produced.
 */
#include "support/DataFileFixture.h"
#include "support/FileSizeLimit.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

mode_t FileMode(const QString& path)
{
    // Zeroed first, so a failed stat, already reported by the EXPECT, yields mode 0 rather than
    // garbage.
    struct stat info{};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 0777;
}

class Saving : public DataFileFixture
{
protected:
    // A document with enough in it to pass a small file-size limit.
    static void Fill(CKestrinDoc& doc)
    {
        // Fifty notes with 100-character bodies come to at least 5000 bytes, well past the
        // 1024-byte limit used below.
        for (int i = 0; i < 50; ++i)
            doc.AddNote(MakeNote(QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("title %1").arg(i),
                                 QStringLiteral("Meeting"), QString(100, QChar(u'b'))));
        doc.MarkModified();
    }
};

TEST_F(Saving, AFailedWriteKeepsTheOldFileAndTheChanges)
{
    const QByteArray old = DataFileExamples::TwoNotes();
    const QString path = WriteFile(old);
    CKestrinDoc doc;
    ASSERT_TRUE(doc.OpenDocument(path));
    Fill(doc);
    {
        // The limit lasts only for this block, which is why the later save without it succeeds.
        FileSizeLimit limit(1024);
        EXPECT_FALSE(doc.SaveDocument());
    }
    EXPECT_TRUE(doc.HasChanges());
    EXPECT_TRUE(doc.GetLastError().contains(QStringLiteral("File too large"))) << qPrintable(doc.GetLastError());
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1)
        << "no temporary file may be left behind";
    // Once there is room again the same changes save.
    EXPECT_TRUE(doc.SaveDocument()) << qPrintable(doc.GetLastError());
    EXPECT_FALSE(doc.HasChanges());
}

TEST_F(Saving, AFolderThatIsAFileIsReported)
{
    const QString blocker = WriteFile(QByteArray("x"), QStringLiteral("blocker"));
    CKestrinDoc doc;
    // The folder part of this path is a regular file, so nothing can be created under it.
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
    // The target is read directly rather than through the link, so finding the new category there
    // shows the save went through the link and did not replace it.
    ASSERT_TRUE(reread.OpenDocument(target));
    EXPECT_EQ(reread.FindCategory(QStringLiteral("Through")), 4);
}

} // namespace

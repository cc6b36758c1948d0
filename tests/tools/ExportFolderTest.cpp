#include "kestrin-file/export/ExportFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

// Faults the file system might give: no swapping of two names (as on FAT
// or network file systems), and a rename that fails.
namespace {
bool s_noExchange = false;
// Whether the rename of this path fails.
std::function<bool(const QByteArray& from)> s_renameFails;
} // namespace

extern "C" int __real_renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned flags);

extern "C" int __wrap_renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned flags)
{
    if (s_noExchange && (flags & RENAME_EXCHANGE) != 0) {
        errno = EINVAL;
        return -1;
    }
    if (s_renameFails && s_renameFails(QByteArray(oldPath))) {
        errno = EIO;
        return -1;
    }
    return __real_renameat2(oldDir, oldPath, newDir, newPath, flags);
}

namespace {

class ExportFolderTest : public testing::Test
{
protected:
    void TearDown() override
    {
        s_noExchange = false;
        s_renameFails = nullptr;
    }

    QString Target() const { return m_parent.filePath(QStringLiteral("notes")); }

    void WriteOldFolder() const
    {
        ASSERT_TRUE(QDir().mkpath(Target()));
        for (const char* name : {"old one.md", ".hidden"}) {
            QFile file(Target() + u'/' + QLatin1StringView(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
    }

    // Every entry of the parent folder, hidden ones too.
    QStringList ParentEntries() const
    {
        return QDir(m_parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QStringList TargetEntries() const
    {
        return QDir(Target()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    static bool Export(ExportFolder& folder, bool replace)
    {
        return folder.Begin(replace) && folder.AddFile(QStringLiteral("a.md"), "new a")
               && folder.AddFile(QStringLiteral("b.md"), "new b") && folder.Commit();
    }

    QTemporaryDir m_parent;
};

TEST_F(ExportFolderTest, NewFolderIsPrivateAndHoldsTheFiles)
{
    ExportFolder folder(Target());
    ASSERT_TRUE(Export(folder, false)) << folder.ErrorString().toStdString();
    EXPECT_EQ(TargetEntries(), QStringList({"a.md", "b.md"}));
    EXPECT_EQ(ParentEntries(), QStringList({"notes"}));
    QFile a(Target() + QStringLiteral("/a.md"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "new a");
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(Target()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(a.fileName()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(ExportFolderTest, ReplacesTheOldFolderWhole)
{
    for (bool exchange : {true, false}) {
        SCOPED_TRACE(exchange ? "swapped in one step" : "renamed aside, then in");
        s_noExchange = !exchange;
        WriteOldFolder();
        ExportFolder folder(Target());
        ASSERT_TRUE(Export(folder, true)) << folder.ErrorString().toStdString();
        EXPECT_EQ(TargetEntries(), QStringList({"a.md", "b.md"}));
        EXPECT_EQ(ParentEntries(), QStringList({"notes"}));
        EXPECT_TRUE(folder.LeftOver().isEmpty());
    }
}

TEST_F(ExportFolderTest, RefusesToReplaceUnlessAsked)
{
    WriteOldFolder();
    ExportFolder folder(Target());
    EXPECT_FALSE(folder.Begin(false));
    EXPECT_EQ(folder.ErrorPath(), Target());
    EXPECT_EQ(folder.ErrorString(), QStringLiteral("is not empty; give --force to replace it"));
    EXPECT_EQ(TargetEntries(), QStringList({".hidden", "old one.md"}));

    // An empty folder is there to be filled.
    const QString empty = m_parent.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    ExportFolder intoEmpty(empty);
    EXPECT_TRUE(intoEmpty.Begin(false)) << intoEmpty.ErrorString().toStdString();

    QFile file(m_parent.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ExportFolder overFile(file.fileName());
    EXPECT_FALSE(overFile.Begin(true));
    EXPECT_EQ(overFile.ErrorString(), QStringLiteral("is not a folder"));

    ExportFolder noParent(m_parent.filePath(QStringLiteral("missing/notes")));
    EXPECT_FALSE(noParent.Begin(true));
    EXPECT_EQ(noParent.ErrorPath(), m_parent.filePath(QStringLiteral("missing")));
    EXPECT_EQ(noParent.ErrorString(), QStringLiteral("No such file or directory"));
}

TEST_F(ExportFolderTest, FailureLeavesTheOldFolderAndNoTrace)
{
    WriteOldFolder();
    {
        // Given up before the commit.
        ExportFolder folder(Target());
        ASSERT_TRUE(folder.Begin(true));
        ASSERT_TRUE(folder.AddFile(QStringLiteral("a.md"), "new a"));
        EXPECT_FALSE(folder.AddFile(QStringLiteral("a.md"), "twice"));
    }
    EXPECT_EQ(TargetEntries(), QStringList({".hidden", "old one.md"}));
    EXPECT_EQ(ParentEntries(), QStringList({"notes"}));

    // The new folder cannot be renamed in once the old one is aside: the
    // old one goes back.
    s_noExchange = true;
    const QByteArray staging = QFile::encodeName(m_parent.filePath(QStringLiteral(".notes.export-")));
    s_renameFails = [staging](const QByteArray& from) { return from.startsWith(staging) && !from.endsWith("-old"); };
    {
        ExportFolder folder(Target());
        EXPECT_FALSE(Export(folder, true));
        EXPECT_EQ(folder.ErrorPath(), Target());
        EXPECT_EQ(folder.ErrorString(), QString::fromLocal8Bit(std::strerror(EIO)));
        EXPECT_TRUE(folder.LeftOver().isEmpty());
    }
    EXPECT_EQ(TargetEntries(), QStringList({".hidden", "old one.md"}));
    EXPECT_EQ(ParentEntries(), QStringList({"notes"}));
}

} // namespace

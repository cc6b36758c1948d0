/*
 * Tests CNewFile, which writes bytes under the first free name of a series such as
 * "notes-rescue.dat", "notes-rescue-2.dat", "notes-rescue-3.dat" in the fixture's folder. Each
 * test runs twice: once with renameat2 working normally, and once with renaming without replacing
 * refused. Either way, the names, contents and mode 0600 of what is written must come out the
 * same, and no temporary file may remain. Write takes one CNewFile through Open, a write to Device
 * and Commit, then returns FileName or ErrorString.
 */
#include "support/DataFileFixture.h"
#include "support/FileSizeLimit.h"

#include "core/CNewFile.h"

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

// The test program is linked with renameat2 wrapped, so that a file system
// that cannot rename without replacing can be played.
namespace {
// Read by the wrapper on every call. SetUp sets it from the test parameter and TearDown clears it,
// so later tests get the real renameat2.
bool s_noRenameWithoutReplace = false;
} // namespace

extern "C" int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags);
extern "C" int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    // Only a call that asks not to replace is refused, with the EINVAL a file system gives for an
    // unsupported flag. Every other renameat2 call reaches the real one.
    if (s_noRenameWithoutReplace && (flags & RENAME_NOREPLACE)) {
        errno = EINVAL;
        return -1;
    }
    return __real_renameat2(fromFolder, from, toFolder, to, flags);
}

namespace {

class NewFile : public DataFileFixture, public testing::WithParamInterface<bool>
{
protected:
    // GetParam is false in the "Supported" instance and true in "Unsupported".
    void SetUp() override { s_noRenameWithoutReplace = GetParam(); }
    void TearDown() override { s_noRenameWithoutReplace = false; }

    // Writes the bytes as a new file of the series; the name it got, or an
    // empty text with the reason in *error.
    QString Write(const QByteArray& bytes, QString* error = nullptr) const
    {
        // Each call builds a fresh CNewFile, so a second Write can only learn which names are
        // taken from what is on disk.
        CNewFile file(PathOf(QStringLiteral("notes-rescue")), QStringLiteral(".dat"));
        if (file.Open()) {
            // A short write is the commit's to report.
            file.Device().write(bytes);
            if (file.Commit())
                return file.FileName();
        }
        // Reached on a failed Open as well as a failed Commit. Either way the reason comes from
        // the same object.
        if (error)
            *error = file.ErrorString();
        return QString();
    }

    QStringList Files() const
    {
        // Hidden files are listed too, so a leftover file with a hidden name would still fail the
        // comparison.
        return QDir(PathOf(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_P(NewFile, TakesTheFirstFreeNameAndNeverReplacesAFile)
{
    // Name 2 is taken before any write. So the first write gets the plain name, and the second
    // must skip 2 and land on 3.
    const QString taken = WriteFile("someone else's", QStringLiteral("notes-rescue-2.dat"));
    EXPECT_EQ(Write("first"), PathOf(QStringLiteral("notes-rescue.dat")));
    EXPECT_EQ(Write("second"), PathOf(QStringLiteral("notes-rescue-3.dat")));
    EXPECT_EQ(ReadFile(PathOf(QStringLiteral("notes-rescue.dat"))), "first");
    EXPECT_EQ(ReadFile(taken), "someone else's");
    EXPECT_EQ(ReadFile(PathOf(QStringLiteral("notes-rescue-3.dat"))), "second");
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(PathOf(QStringLiteral("notes-rescue-3.dat"))).constData(), &info), 0);
    // Only the permission bits are compared: the new file is readable and writable by its owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Sorting by name puts "notes-rescue-2.dat" before "notes-rescue.dat", because '-' comes
    // before '.' in ASCII.
    EXPECT_EQ(Files(), QStringList({"notes-rescue-2.dat", "notes-rescue-3.dat", "notes-rescue.dat"}))
        << "no temporary file may be left behind";
}

TEST_P(NewFile, AFailedWriteLeavesNothing)
{
    QString error;
    {
        // The limit is in force only inside this block, so the 4096-byte write runs into it but
        // the listing below does not.
        FileSizeLimit limit(1024);
        EXPECT_EQ(Write(QByteArray(4096, 'x'), &error), QString());
    }
    // The expected text is the system's message for a write past the file-size limit.
    EXPECT_EQ(error, QStringLiteral("File too large"));
    // Not even the plain name is left: a failed write leaves no file at all.
    EXPECT_EQ(Files(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(RenameWithoutReplace, NewFile, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Names each instance after whether renaming without replacing works,
                             // e.g. NewFile.AFailedWriteLeavesNothing/Unsupported.
                             return info.param ? "Unsupported" : "Supported";
                         });

} // namespace

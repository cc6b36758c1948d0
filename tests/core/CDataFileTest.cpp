/*
 * Tests how a document's data file is opened, created and saved. CKestrinDoc opens and saves
 * through its CDataFile, which refuses anything but a regular file and detects a file that another
 * program replaced after it was read. In that case it asks a disk change handler what to do. It
 * names conflict copies and kept copies from its clock, and before the first save it keeps any
 * bytes after the notes in a copy. RegularFile::CreateIfMissing is checked on its own. A wrapped
 * fsync lets the tests fail the folder's flush, to show a save that succeeds with a notice instead
 * of an error.
 */
#include "support/DataFileFixture.h"
#include "support/FileSizeLimit.h"

#include "core/RegularFile.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// The test program is linked with fsync wrapped, so that a folder's flush
// can fail on purpose: no real file system makes it fail on demand.
namespace {
// This flag is set only around one save; while it is true, every fsync on a folder fails.
bool s_failFolderFlush = false;
} // namespace

extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd)
{
    struct stat info{};
    // Only folder descriptors fail, so the data file's own flush still succeeds and the save
    // reaches the folder step.
    if (s_failFolderFlush && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        // EIO makes the notice report Input/output error.
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

namespace {

class DataFile : public DataFileFixture
{
protected:
    // A document opened from the two-note example, with a change.
    std::unique_ptr<CKestrinDoc> OpenChanged(const QString& path) const
    {
        // Adding the category Ours and marking the document modified gives each save something to
        // write, and the category shows whose contents ended up on disk.
        auto doc = std::make_unique<CKestrinDoc>();
        EXPECT_TRUE(doc->OpenDocument(path)) << qPrintable(doc->ErrorString());
        doc->AddCategory(QStringLiteral("Ours"));
        doc->MarkModified();
        return doc;
    }
};

TEST_F(DataFile, OnlyARegularFileIsOpenedAndNothingWaitsOnAFifo)
{
    const QString fifo = PathOf(QStringLiteral("fifo.dat"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = PathOf(QStringLiteral("device.dat"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), device));
    const QString folder = PathOf(QStringLiteral("folder.dat"));
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case
    {
        QString path;
        const char* reason;
        const char* createReason;
    };
    // For a folder, creating reports the system's message for opening a directory, while opening
    // the document names the kind of file instead.
    const Case cases[] = {
        {fifo, "it is a FIFO, not a regular file", "it is a FIFO, not a regular file"},
        {device, "it is a character device, not a regular file", "it is a character device, not a regular file"},
        {folder, "it is a folder, not a regular file", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A blocking open of a FIFO would hang here until a writer came.
        CKestrinDoc doc;
        EXPECT_FALSE(doc.OpenDocument(c.path));
        EXPECT_EQ(doc.ErrorString(), QString::fromLatin1(c.reason));
        QString why;
        // CreateIfMissing refuses the same three paths.
        EXPECT_FALSE(RegularFile::CreateIfMissing(c.path, &why));
        EXPECT_EQ(why, QString::fromLatin1(c.createReason));
    }
}

TEST_F(DataFile, CreateIfMissingMakesAnEmptyPrivateFileAndLeavesAnExistingOne)
{
    const QString fresh = PathOf(QStringLiteral("fresh.dat"));
    QString why;
    EXPECT_TRUE(RegularFile::CreateIfMissing(fresh, &why));
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
    // A new file is readable and writable by its owner only.
    EXPECT_EQ(QFile::permissions(fresh), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                             | QFileDevice::WriteUser);
    const QString existing = WriteFile(DataFileExamples::TwoNotes(), QStringLiteral("existing.dat"));
    // An existing file counts as success, and its contents are left alone.
    EXPECT_TRUE(RegularFile::CreateIfMissing(existing, &why));
    EXPECT_EQ(ReadFile(existing), DataFileExamples::TwoNotes());
    EXPECT_FALSE(RegularFile::CreateIfMissing(PathOf(QStringLiteral("no-folder/kestrin.dat")), &why));
    EXPECT_EQ(why, QStringLiteral("No such file or directory"));
}

TEST_F(DataFile, AFileChangedOnDiskIsReplacedOnlyWithConsent)
{
    const QByteArray theirs = DataFileExamples::NewDocument();
    struct Case
    {
        const char* name;
        std::optional<CDataFile::DiskChangeChoice> choice;
        bool saved;
        bool fileIsOurs;
        bool savedBeside;
    };
    // Each case sets three things: whether the save succeeds, whether the data file then holds our
    // category, and whether a conflict copy appears beside it.
    const Case cases[] = {
        {"replace", CDataFile::DiskChangeChoice::Replace, true, true, false},
        {"keep both", CDataFile::DiskChangeChoice::SaveBeside, true, false, true},
        {"cancel", CDataFile::DiskChangeChoice::Cancel, false, false, false},
        {"nobody to ask", std::nullopt, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, so conflict files from one case are not counted in
        // another.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kestrin.dat"));
        QFile::copy(WriteFile(DataFileExamples::TwoNotes()), path);
        auto doc = OpenChanged(path);
        // Another program replaces the file by renaming a new one over it.
        const QString other = folder.filePath(QStringLiteral("other.tmp"));
        { QFile file(other); ASSERT_TRUE(file.open(QIODevice::WriteOnly)); file.write(theirs); }
        // The old file is renamed aside rather than overwritten, so the path now leads to a
        // different file from the one that was read.
        ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".old")) && QFile::rename(other, path));
        EXPECT_TRUE(doc->DataFile().IsChangedOnDisk());

        QString offered;
        // In the last case no handler is set, so there is nobody to ask.
        if (c.choice) {
            doc->DataFile().SetDiskChangeHandler([&](const QString& beside) {
                offered = beside;
                return *c.choice;
            });
        }
        EXPECT_EQ(doc->SaveDocument(), c.saved) << qPrintable(doc->ErrorString());
        // A save that did not happen leaves the document marked as changed.
        EXPECT_EQ(doc->HasChanges(), !c.saved);
        CKestrinDoc onDisk;
        ASSERT_TRUE(onDisk.OpenDocument(path));
        EXPECT_EQ(onDisk.FindCategory(QStringLiteral("Ours")) != -1, c.fileIsOurs);
        const QStringList beside = QDir(folder.path()).entryList({QStringLiteral("kestrin-conflict-*.dat")});
        ASSERT_EQ(beside.size(), c.savedBeside ? 1 : 0);
        if (c.savedBeside) {
            EXPECT_EQ(folder.filePath(beside[0]), offered);
            CKestrinDoc ours;
            ASSERT_TRUE(ours.OpenDocument(offered));
            EXPECT_NE(ours.FindCategory(QStringLiteral("Ours")), -1);
            EXPECT_TRUE(doc->DataFile().GetSaveNotice().contains(offered)) << qPrintable(doc->DataFile().GetSaveNotice());
        }
        if (!c.choice) {
            // Without a handler the save fails and gives a reason. A cancel also leaves the file
            // unsaved, but with no error text.
            EXPECT_EQ(doc->ErrorString(), QStringLiteral("another program changed the file after it was read"));
        } else if (*c.choice == CDataFile::DiskChangeChoice::Cancel) {
            EXPECT_EQ(doc->ErrorString(), QString()) << "a choice of the user is no error";
        }
    }
}

TEST_F(DataFile, TwoConflictSavesInOneSecondKeepBothVersions)
{
    // Two windows on one file that another program rewrote both save
    // beside it in the same second; the second saves while the first is
    // still asking, so both are offered the same name.
    const QString path = WriteFile(DataFileExamples::TwoNotes());
    // Both documents read the file before it is rewritten, so each of them finds a change on disk
    // when it saves.
    auto first = OpenChanged(path);
    auto second = OpenChanged(path);
    // A fixed clock gives both documents the same moment, so their conflict names collide.
    const auto moment = [] { return QDateTime(QDate(2026, 12, 14), QTime(1, 59, 35)); };
    first->DataFile().SetClock(moment);
    second->DataFile().SetClock(moment);
    first->AddCategory(QStringLiteral("First's"));
    second->AddCategory(QStringLiteral("Second's"));
    const QByteArray theirs = DataFileExamples::NewDocument();
    { QFile file(path); ASSERT_TRUE(file.open(QIODevice::WriteOnly)); file.write(theirs); }
    QStringList offered;
    second->DataFile().SetDiskChangeHandler([&](const QString& beside) {
        offered += beside;
        return CDataFile::DiskChangeChoice::SaveBeside;
    });
    // The first document's handler runs the second's whole save before it answers. The second
    // therefore takes the plain name while the first is still asking.
    first->DataFile().SetDiskChangeHandler([&](const QString& beside) {
        offered += beside;
        EXPECT_TRUE(second->SaveDocument()) << qPrintable(second->ErrorString());
        return CDataFile::DiskChangeChoice::SaveBeside;
    });
    const bool saved = first->SaveDocument();
    ASSERT_TRUE(saved) << qPrintable(first->ErrorString());

    const QString name = PathOf(QStringLiteral("kestrin-conflict-2026-12-14-015935.dat"));
    // Both were offered the same name, because the second's file did not yet exist when the first
    // was asked.
    EXPECT_EQ(offered, QStringList({name, name}));
    EXPECT_EQ(ReadFile(path), theirs);
    const QString secondName = PathOf(QStringLiteral("kestrin-conflict-2026-12-14-015935-2.dat"));
    struct Kept
    {
        const char* category;
        QString file;
        const CKestrinDoc* doc;
    };
    // The second saved first and holds the plain name. The first found that name taken and got the
    // -2 name.
    const Kept kept[] = {{"Second's", name, second.get()}, {"First's", secondName, first.get()}};
    for (const Kept& k : kept) {
        SCOPED_TRACE(k.category);
        CKestrinDoc onDisk;
        ASSERT_TRUE(onDisk.OpenDocument(k.file)) << qPrintable(onDisk.ErrorString());
        EXPECT_NE(onDisk.FindCategory(QString::fromUtf8(k.category)), -1);
        // Each save notice ends with the file the save actually wrote, which for the first
        // document is not the name it was offered.
        EXPECT_TRUE(k.doc->DataFile().GetSaveNotice().endsWith(k.file + u'.')) << qPrintable(k.doc->DataFile().GetSaveNotice());
    }
    // The three files are the rewritten data file and the two conflict copies. Hidden files are
    // listed too, so a leftover temporary file would be caught.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 3)
        << "no temporary file may be left behind";
}

TEST_F(DataFile, ItsOwnSavesAreNoChangeOnDisk)
{
    auto doc = OpenChanged(WriteFile(DataFileExamples::TwoNotes()));
    for (int round = 0; round < 2; ++round) {
        // A save made by this document must not count as a change by another program.
        EXPECT_FALSE(doc->DataFile().IsChangedOnDisk());
        ASSERT_TRUE(doc->SaveDocument()) << qPrintable(doc->ErrorString());
        doc->MarkModified();
    }
    // A file that has gone holds nothing to lose.
    ASSERT_TRUE(QFile::remove(doc->GetPathName()));
    EXPECT_FALSE(doc->DataFile().IsChangedOnDisk());
}

TEST_F(DataFile, AFailedFlushOfTheFolderSaysTheFileWasReplacedButMayNotLast)
{
    const QString path = WriteFile(DataFileExamples::TwoNotes());
    auto doc = OpenChanged(path);
    s_failFolderFlush = true;
    const bool saved = doc->SaveDocument();
    s_failFolderFlush = false;
    EXPECT_TRUE(saved) << qPrintable(doc->ErrorString());
    EXPECT_FALSE(doc->HasChanges());
    // The notice names the folder by its canonical path.
    const QString folder = QFileInfo(path).canonicalPath();
    EXPECT_EQ(doc->DataFile().GetSaveNotice(),
              QStringLiteral("%1 was written, but the folder %2 could not be flushed to disk (Input/output error), so "
                             "the new contents may not survive a power loss.")
                  .arg(path, folder));
    CKestrinDoc reread;
    ASSERT_TRUE(reread.OpenDocument(path));
    // The new contents were written even though the folder flush failed.
    EXPECT_NE(reread.FindCategory(QStringLiteral("Ours")), -1);
}

// Bytes after the category list that the document does not read.
const QByteArray AFTER_THE_NOTES("\x00more\xff", 6);

TEST_F(DataFile, BytesAfterTheNotesAreKeptInACopyBeforeTheFirstSaveReplacesTheFile)
{
    const QByteArray original = DataFileExamples::TwoNotes() + AFTER_THE_NOTES;
    const QString path = WriteFile(original);
    auto doc = OpenChanged(path);
    // The count 6 is the length of AFTER_THE_NOTES, so offset 191 is where those bytes begin.
    EXPECT_EQ(doc->DataFile().GetUnreadBytes().offset, 191);
    EXPECT_EQ(doc->DataFile().GetUnreadBytes().count, 6);
    doc->DataFile().SetClock([] { return QDateTime(QDate(2026, 12, 14), QTime(1, 59, 35)); });

    ASSERT_TRUE(doc->SaveDocument()) << qPrintable(doc->ErrorString());
    // The kept copy is named from the fixed clock, in the same pattern as the conflict copies.
    const QString kept = PathOf(QStringLiteral("kestrin-kept-2026-12-14-015935.dat"));
    EXPECT_EQ(ReadFile(kept), original);
    EXPECT_EQ(doc->DataFile().GetSaveNotice(), QStringLiteral("In %1, everything from byte 191 on came after the notes, and Kestrin "
                                                   "does not read it; the file as it was is kept as %2.")
                                        .arg(path, kept));
    CKestrinDoc reread;
    ASSERT_TRUE(reread.OpenDocument(path));
    EXPECT_NE(reread.FindCategory(QStringLiteral("Ours")), -1);
    // The rewritten file ends at its notes.
    EXPECT_EQ(reread.DataFile().GetUnreadBytes().count, 0);

    // What it held is kept once; the next save only saves.
    doc->MarkModified();
    ASSERT_TRUE(doc->SaveDocument()) << qPrintable(doc->ErrorString());
    // The second save gives no notice, because the copy is made only once.
    EXPECT_EQ(doc->DataFile().GetSaveNotice(), QString());
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("kestrin-kept-2026-12-14-015935.dat"), QStringLiteral("kestrin.dat")}));
}

TEST_F(DataFile, AFileWithBytesAfterTheNotesIsNotReplacedWhenItsCopyCannotBeMade)
{
    const QByteArray original = DataFileExamples::TwoNotes() + AFTER_THE_NOTES;
    const QString path = WriteFile(original);
    auto doc = OpenChanged(path);
    {
        // The copy cannot be written whole.
        const FileSizeLimit limit(100);
        // When the copy cannot be written, the save stops before the data file is touched.
        EXPECT_FALSE(doc->SaveDocument());
    }
    EXPECT_EQ(doc->ErrorString(),
              QStringLiteral("it holds bytes after its notes, and the copy that keeps them could not be made: File too large"));
    EXPECT_TRUE(doc->HasChanges());
    EXPECT_EQ(ReadFile(path), original);
    // No partial copy or temporary file is left beside the data file.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("kestrin.dat")}));
}

} // namespace

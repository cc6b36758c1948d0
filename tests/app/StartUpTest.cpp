/*
 * Drives the app's start-up and checks what it makes on disk, what it shows, and which message it
 * gives for each way start-up can be refused. Each test prepares files, settings or environment
 * variables, calls Start(), and then inspects Window(), List(), Doc(), App() and m_messages, a
 * list of message text and caption pairs. Tests that loop over cases call Stop() between starts
 * and clear m_messages where one case's message would otherwise carry into the next. The last test
 * claims the data file again from a second thread while this thread's event loop answers that
 * claim.
 */
#include "support/DataFileFixture.h"
#include "support/KestrinAppFixture.h"
#include "support/NotAFile.h"

#include "app/CMainFrame.h"
#include "app/CSingleInstance.h"
#include "view/CNoteListView.h"
#include "store/CKestrinDoc.h"
#include "view/ViewColumns.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <dirent.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class StartUp : public KestrinAppFixture
{
};

// The names in a folder as the file system holds them: Qt's listing
// leaves out names that are not UTF-8.
std::vector<QByteArray> EntriesOf(const QByteArray& folder)
{
    // Raw readdir bytes are kept so that a name holding a non-UTF-8 byte is compared exactly, and
    // the dot entries are dropped so that an empty folder gives an empty vector.
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    // A folder that cannot be opened yields one marker entry, which makes an emptiness check fail
    // instead of passing by accident.
    if (!dir)
        return {"(cannot be read)"};
    while (const dirent* entry = ::readdir(dir)) {
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

TEST_F(StartUp, FirstStartMakesAnEmptyPrivateDataFileAndShowsTheDefaults)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Window().isVisible());
    const QFileInfo file(DefaultDataPath());
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.size(), 0);
    // The mode is masked to its permission bits, which must allow read and write by the owner
    // only.
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(DefaultDataPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(List().model()->rowCount(), 0);
    // A fresh document holds four default categories, with Miscellaneous at index 3.
    EXPECT_EQ(Doc().GetCategoryCount(), 4);
    EXPECT_EQ(Doc().FindCategory(QStringLiteral("Miscellaneous")), 3);
    EXPECT_FALSE(Doc().HasChanges());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(StartUp, AnExistingFileIsShownInDocumentOrderAndLeftUntouched)
{
    WriteDataFile(DataFileExamples::TwoNotes());
    ASSERT_TRUE(Start());
    EXPECT_EQ(ColumnTexts(COLUMN_TIME),
              (QStringList{QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("03/11/1998 09:00:00 AM")}));
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE), (QStringList{QStringLiteral("Hi"), QString()}));
    EXPECT_EQ(ColumnTexts(COLUMN_CATEGORY), (QStringList{QStringLiteral("Meeting"), QString()}));
    EXPECT_EQ(ReadDataFile(), DataFileExamples::TwoNotes());
    EXPECT_FALSE(Doc().HasChanges());
}

TEST_F(StartUp, AMalformedFileEndsStartUpWithWhatAndWhereAndIsLeftAlone)
{
    // Cutting a valid file to 30 bytes leaves a length inside it running past the end; the message
    // must name the file and give the offset, the file must stay byte for byte as written, and no
    // main frame may be made.
    const QByteArray bad = DataFileExamples::TwoNotes().left(30);
    WriteDataFile(bad);
    EXPECT_FALSE(Start());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].first.contains(DefaultDataPath())) << qPrintable(m_messages[0].first);
    EXPECT_TRUE(m_messages[0].first.endsWith(QStringLiteral("is longer than the 9 bytes that follow at byte 17")))
        << qPrintable(m_messages[0].first);
    EXPECT_EQ(ReadDataFile(), bad);
    EXPECT_EQ(App().MainFrame(), nullptr);
}

TEST_F(StartUp, BytesAfterTheNotesAreToldOnceAndKeptInACopyAtTheFirstSave)
{
    // Six extra bytes, among them a zero and a 0xff byte, follow the two notes; the message puts
    // their start at byte 191, the length of TwoNotes().
    const QByteArray original = DataFileExamples::TwoNotes() + QByteArray("\x00more\xff", 6);
    WriteDataFile(original);
    ASSERT_TRUE(Start());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].first, QStringLiteral("In %1, everything from byte 191 to the end of the file comes after the "
                                                  "notes, and Kestrin does not read it. It is not lost: before a save first "
                                                  "replaces the file, Kestrin keeps the file as it is now in a copy beside it "
                                                  "and says where.")
                                       .arg(DefaultDataPath()));
    // Opening alone must not rewrite the file; the trailing bytes stay until a save.
    EXPECT_EQ(ReadDataFile(), original);

    // Two saves show that the copy is made only once: after the first save the file no longer has
    // trailing bytes, so the second adds no copy and no message.
    for (int save = 0; save < 2; ++save)
        PressKey(Qt::CTRL | Qt::Key_S);
    const QDir folder = QFileInfo(DefaultDataPath()).dir();
    // The copy is found by pattern because the app picks its name; exactly one must exist and hold
    // the file as it was at start, while the data file now holds only the notes.
    const QStringList kept = folder.entryList({QStringLiteral("kestrin-kept-*.dat")});
    ASSERT_EQ(kept.size(), 1);
    const QString copy = folder.filePath(kept[0]);
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), original);
    EXPECT_EQ(ReadDataFile(), DataFileExamples::TwoNotes());
    ASSERT_EQ(m_messages.size(), 2u) << "the second save has nothing to tell";
    EXPECT_EQ(m_messages[1].first, QStringLiteral("In %1, everything from byte 191 on came after the notes, and Kestrin "
                                                  "does not read it; the file as it was is kept as %2.")
                                       .arg(DefaultDataPath(), copy));
}

TEST_F(StartUp, TheInstallFolderSettingIsTakenAsWritten)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("odd,name;here"))));
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("notes"))));
    // HOME is pointed at a temporary folder so that ~/notes resolves inside it; the old value is
    // restored after the loop.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    struct Case
    {
        const char* name;
        QString setting;
        QString dataFile;
    };
    // Backslashes act as separators; a trailing one doubles the separator,
    // which the file system takes as one.
    const Case cases[] = {
        {"commas, semicolons and backslashes", folder.path() + QStringLiteral("\\odd,name;here\\"),
         folder.path() + QStringLiteral("/odd,name;here//kestrin.dat")},
        {"the home folder", QStringLiteral("~/notes"), home.path() + QStringLiteral("/notes/kestrin.dat")},
        {"empty, which counts as absent", QString(), DefaultDataPath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the setting afresh, and the Stop() at the end of each pass lets the
        // next Start() read the new value.
        SetSetting(QStringLiteral("Settings"), QStringLiteral("InstlDir"), c.setting);
        ASSERT_TRUE(Start());
        EXPECT_EQ(Doc().GetPathName(), c.dataFile);
        // The data file must actually be created at that exact path, not only named by the
        // document.
        EXPECT_TRUE(QFileInfo::exists(c.dataFile));
        EXPECT_TRUE(m_messages.empty());
        Stop();
    }
    qputenv("HOME", savedHome);
}

TEST_F(StartUp, ARelativeInstallFolderIsRefusedByNameAndNothingIsMade)
{
    // A value starting with neither / nor ~/ is relative; the message quotes it with its backslash
    // as written.
    SetSetting(QStringLiteral("Settings"), QStringLiteral("InstlDir"), QStringLiteral("notes\\here"));
    EXPECT_FALSE(Start());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].first,
              QStringLiteral("The setting InstlDir in section [Settings] of %1 names the relative folder \"notes\\here\"; "
                             "it must begin with / or ~/.")
                  .arg(ConfigPath()));
    EXPECT_EQ(App().ExitCode(), 1);
    // Refusing the setting must create neither the default data folder nor a relative notes folder
    // under the working directory.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(DefaultDataPath()).absolutePath()));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("notes")));
}

TEST_F(StartUp, OnlyRegularFilesAreOpenedAndNothingElseIsWaitedOn)
{
    struct Case
    {
        QString path;
        const char* message;
        std::vector<NotAFile::Kind> kinds;
    };
    // The data file is tried as a FIFO and as a device; the settings file is also tried as a
    // folder.
    const Case cases[] = {
        {DefaultDataPath(), "Cannot open the data file %1: %2", {NotAFile::Fifo, NotAFile::Device}},
        {ConfigPath(), "Cannot read the settings file %1: %2", {NotAFile::Fifo, NotAFile::Device, NotAFile::Folder}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(c.path).absolutePath()));
        for (const NotAFile::Kind kind : c.kinds) {
            SCOPED_TRACE(QStringLiteral("%1 as %2").arg(c.path, QLatin1StringView(NotAFile::Name(kind))).toStdString());
            const NotAFile thing(c.path, kind);
            ASSERT_TRUE(thing.Made());
            EXPECT_FALSE(Start());
            // The whole list is compared, so exactly one message is expected, its reason taken
            // from NotAFile::Refusal for that kind and path.
            EXPECT_EQ(m_messages, (std::vector<std::pair<QString, QString>>{
                                      {QString::fromLatin1(c.message).arg(c.path, NotAFile::Refusal(kind, c.path)),
                                       QStringLiteral("Kestrin")}}));
            EXPECT_EQ(App().ExitCode(), 1);
            // Opening a FIFO for reading blocks until a writer appears, so start-up has to refuse
            // it without opening it.
            EXPECT_FALSE(thing.WaitedOn()) << "start-up waited on the FIFO";
            // Cleared by hand because the next kind's start is compared against a list that holds
            // only its own message.
            m_messages.clear();
            Stop();
        }
    }
}

TEST_F(StartUp, AnInstallFolderSettingThatCannotBeReadIsNamedAndNothingIsMade)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ConfigPath()).absolutePath()));
    QFile settings(ConfigPath());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Settings] ; my notes\nInstlDir=/elsewhere\n");
    settings.close();
    EXPECT_FALSE(Start());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].first, QStringLiteral("The setting InstlDir in section [Settings] of %1 cannot be read: "
                                                  "line 2 holds InstlDir outside section [Settings]")
                                       .arg(ConfigPath()));
    EXPECT_EQ(App().ExitCode(), 1);
    // An unreadable setting must not lead to a data file at the default path either.
    EXPECT_FALSE(QFileInfo::exists(DefaultDataPath()));
}

TEST_F(StartUp, AFolderNamedInOtherBytesThanUtf8IsNamedAndNoLookAlikeIsMade)
{
    QTemporaryDir parent;
    // The last byte of the name is not UTF-8 on its own, so the folder is made with mkdir on raw
    // bytes rather than through Qt.
    const QByteArray folder = QFile::encodeName(parent.path()) + "/caf\xE9";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    // Each variable in turn names the folder and is restored right after Start, so later passes
    // and later tests see its old value.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        SCOPED_TRACE(variable);
        m_messages.clear();
        const QByteArray saved = qgetenv(variable);
        qputenv(variable, folder);
        EXPECT_FALSE(Start());
        qputenv(variable, saved);
        ASSERT_EQ(m_messages.size(), 1u);
        // The message shows the byte in escaped form and names the variable that led to the
        // folder.
        EXPECT_EQ(m_messages[0].first, QStringLiteral("The folder %1/caf\\xE9 in %2 is not named in UTF-8, so Kestrin "
                                                      "cannot reach it. Rename the folder, or set %2 to a folder named in UTF-8.")
                                           .arg(parent.path(), QString::fromLatin1(variable)));
        EXPECT_EQ(App().ExitCode(), 1);
        // The raw listing proves that no folder with a similar UTF-8 name was made beside it and
        // that nothing was made inside it.
        EXPECT_EQ(EntriesOf(QFile::encodeName(parent.path())), std::vector<QByteArray>{"caf\xE9"});
        EXPECT_TRUE(EntriesOf(folder).empty());
    }
    ASSERT_EQ(::rmdir(folder.constData()), 0);
}

TEST_F(StartUp, AnInstallFolderSettingNoFolderCanBeNamedIsRefused)
{
    // A UTF-16 file can hold half of a surrogate pair, which no name holds.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ConfigPath()).absolutePath()));
    QFile settings(ConfigPath());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QByteArray::fromHex("fffe"
                                       "5b00 5300 6500 7400 7400 6900 6e00 6700 7300 5d00 0a00"
                                       "4900 6e00 7300 7400 6c00 4400 6900 7200 3d00 2f00 00d8 0a00"));
    settings.close();
    EXPECT_FALSE(Start());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].first,
              QStringLiteral("The setting InstlDir in section [Settings] of %1 holds characters that no folder name can hold.")
                  .arg(ConfigPath()));
    // Exit code 1 marks a refused start, as in the other refusals.
    EXPECT_EQ(App().ExitCode(), 1);
}

TEST_F(StartUp, AnInstallFolderThatDoesNotExistEndsStartUpWithAMessage)
{
    // The path is absolute, so it passes the relative check; the message must name the data file
    // inside it, and the folder must not be created.
    SetSetting(QStringLiteral("Settings"), QStringLiteral("InstlDir"), QStringLiteral("/nonexistent/kestrin"));
    EXPECT_FALSE(Start());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].first.contains(QStringLiteral("/nonexistent/kestrin/kestrin.dat")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nonexistent/kestrin")));
}

TEST_F(StartUp, WhatCannotServeAsTheLockFileEndsStartUpWithAMessage)
{
    WriteDataFile(DataFileExamples::TwoNotes());
    // The lock file is a hidden name beside the data file; each case puts something other than a
    // regular file at that name.
    const QByteArray lock = QFile::encodeName(QFileInfo(DefaultDataPath()).dir().filePath(QStringLiteral(".kestrin.dat.lock")));
    struct Case
    {
        const char* name;
        std::function<int()> make;
        std::function<int()> remove;
        const char* reason;
    };
    // The folder and link reasons are the system's texts for EISDIR and ELOOP, the latter being
    // what open gives on a symbolic link when told not to follow it.
    const Case cases[] = {
        {"a FIFO", [&] { return ::mkfifo(lock, 0600); }, [&] { return ::unlink(lock); }, "it is a FIFO, not a regular file"},
        {"a folder", [&] { return ::mkdir(lock, 0700); }, [&] { return ::rmdir(lock); }, "Is a directory"},
        {"a symbolic link", [&] { return ::symlink("kestrin.dat", lock); }, [&] { return ::unlink(lock); },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // make must succeed before Start and remove after Stop, so each case begins with nothing
        // at the lock's name.
        ASSERT_EQ(c.make(), 0);
        m_messages.clear();
        EXPECT_FALSE(Start());
        EXPECT_EQ(App().ExitCode(), 1);
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].first, QStringLiteral("Kestrin cannot make sure that it alone has %1 open: %2: %3")
                                           .arg(DefaultDataPath(), QFile::decodeName(lock), QString::fromLatin1(c.reason)));
        Stop();
        ASSERT_EQ(c.remove(), 0);
    }
    // None of the refused starts may alter the data file.
    EXPECT_EQ(ReadDataFile(), DataFileExamples::TwoNotes());
}

TEST_F(StartUp, AReadOnlyFolderLetsItStartAndSaysNoLockFileNamesIt)
{
    // Root writes to any folder, but not to a read-only mount of it.
    const QString folder = QFileInfo(DefaultDataPath()).absolutePath();
    WriteDataFile(DataFileExamples::TwoNotes());
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    QString readOnly = folder;
    const char* reason = "Permission denied";
    // As root the folder is bind-mounted and then remounted read-only, the setting is pointed at
    // the mount, and the expected reason becomes the read-only error instead of a permission
    // error.
    if (::geteuid() == 0) {
        const QByteArray target = QFile::encodeName(mountPoint.path());
        ASSERT_EQ(::mount(QFile::encodeName(folder).constData(), target.constData(), nullptr, MS_BIND, nullptr), 0)
            << std::strerror(errno);
        ASSERT_EQ(::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
        readOnly = mountPoint.path();
        reason = "Read-only file system";
        SetSetting(QStringLiteral("Settings"), QStringLiteral("InstlDir"), readOnly);
    } else {
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    }
    const QString dataFile = readOnly + QStringLiteral("/kestrin.dat");
    // The warning goes to stderr rather than into m_messages, which must stay empty, so stderr is
    // captured around Start.
    testing::internal::CaptureStderr();
    const bool started = Start();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(started);
    // The row count is checked only after a successful start, since there is no list to count
    // otherwise.
    if (started) {
        EXPECT_EQ(List().model()->rowCount(), 2);
    }
    // The platform may add lines of its own.
    EXPECT_EQ(errors.substr(0, errors.find('\n') + 1),
              QStringLiteral("Kestrin: no lock file beside %1 can say that this window has it: %2/.kestrin.dat.lock: %3\n")
                  .arg(dataFile, readOnly, QString::fromLatin1(reason))
                  .toStdString());
    EXPECT_TRUE(m_messages.empty());
    Stop();
    // Clean-up undoes whichever method was used; MNT_DETACH unmounts lazily even while the mount
    // is still in use.
    if (::geteuid() == 0)
        ::umount2(QFile::encodeName(mountPoint.path()).constData(), MNT_DETACH);
    else
        ::chmod(QFile::encodeName(folder).constData(), 0700);
}

} // namespace

namespace {

// A second start on the same file, as the desktop makes it while the first
// window is minimised: the first comes back into view.
TEST_F(StartUp, ASecondStartRestoresAMinimisedWindow)
{
    ASSERT_TRUE(Start());
    Window().showMinimized();
    ASSERT_TRUE(Window().isMinimized());

    // The second start waits for the first's answer, which this thread's
    // event loop gives.
    std::atomic<bool> answered = false;
    CSingleInstance::Claim claim = CSingleInstance::Claim::First;
    // answered is atomic because it is written on the second thread and polled on this one; claim
    // is read only after join, which orders its write before the read.
    std::thread second([&] {
        CSingleInstance instance(DefaultDataPath());
        claim = instance.ClaimFile();
        answered = true;
    });
    // qWaitFor keeps this thread's event loop running for up to ten seconds; join comes before the
    // check so the thread never outlives the locals it refers to.
    const bool inTime = QTest::qWaitFor([&] { return answered.load(); }, 10000);
    second.join();
    ASSERT_TRUE(inTime);
    // HandedOver means the second start passed its request to the window already holding the file;
    // both the minimised flag and the window state must be cleared.
    EXPECT_EQ(claim, CSingleInstance::Claim::HandedOver);
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_FALSE(Window().windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(Window().isVisible());
}

} // namespace

/*
 * Closes Kestrin in every way a user, window manager, signal or session can, from every state a
 * user can leave it in. The data file is then read back with CKestrinDoc to check that confirmed
 * changes are saved, unconfirmed dialog input is dropped, the locked note stays scrambled and an
 * unchanged file is not rewritten. Further tests cover a session save arriving inside a dialog, a
 * file another program changed, and failing saves, where a rescue file keeps the notes. Failing
 * saves come from the rename below through s_failReplacing, which the failed-save fixture clears
 * after each case.
 */
#include "support/NoteCommandsFixture.h"
#include "support/DataFileFixture.h"
#include "support/DialogInput.h"
#include "support/FileSizeLimit.h"

#include "view/CNoteListView.h"
#include "store/CKestrinDoc.h"
#include "store/CUserPassword.h"
#include "store/ScrambleText.h"
#include "view/ViewColumns.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QSessionManager>
#include <QToolButton>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <tuple>

#include <sys/stat.h>

// The test program's rename stands in for the C library's, which Qt calls
// to put a saved file in place: replacing the data file can fail on demand,
// as on a file system that has gone wrong, while new files are still made.
namespace {
// The destination whose replacement fails; while it is empty every rename goes through.
QString s_failReplacing;
} // namespace

extern "C" int rename(const char* from, const char* to)
{
    // Only a rename onto exactly this path fails, so the temporary file a save writes first is
    // still made and only putting it in place fails.
    if (!s_failReplacing.isEmpty() && QFile::decodeName(to) == s_failReplacing) {
        // EIO makes the failure read as a device error to whoever checks errno.
        errno = EIO;
        return -1;
    }
    // renameat relative to the current folder acts as rename does, without calling this function
    // again.
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

enum class ClosePath { WindowClose, Exit, CloseButton, Terminate, HangUp, Interrupt, SessionSave };
// LockedNoteOpen and UnlockCheckOpen are the two states entered inside a dialog; the rest are
// reached outside one.
enum class State {
    Clean,
    Modified,
    LockedNoteOpen,
    InPlaceEdit,
    InPlaceEditFromCategory,
    InPlaceEditFromTime,
    EditedRowDeleted,
    UnlockCheckOpen
};

// Readable names for traces and, through CaseName, for test names; the empty string is reached
// only by a value outside the enumeration.
const char* Name(ClosePath path)
{
    switch (path) {
    case ClosePath::WindowClose: return "window close";
    case ClosePath::Exit: return "Exit";
    case ClosePath::CloseButton: return "the command bar's close button";
    case ClosePath::Terminate: return "SIGTERM";
    case ClosePath::HangUp: return "SIGHUP";
    case ClosePath::Interrupt: return "SIGINT";
    case ClosePath::SessionSave: return "session save request";
    }
    return "";
}

const char* Name(State state)
{
    switch (state) {
    case State::Clean: return "clean";
    case State::Modified: return "modified";
    case State::LockedNoteOpen: return "a locked note open in the note dialog";
    case State::InPlaceEdit: return "an in-place edit open";
    case State::InPlaceEditFromCategory: return "an in-place edit begun on the Category cell";
    case State::InPlaceEditFromTime: return "an in-place edit begun on the Time cell";
    case State::EditedRowDeleted: return "the row under an in-place edit deleted and a note added";
    case State::UnlockCheckOpen: return "the unlock check open to unlock a note";
    }
    return "";
}

// The locked note's body: the data file may hold it only scrambled, never as its UTF-16 text.
const QString SECRET = QStringLiteral("secret words");
// Typed into a dialog before a close and never confirmed, so it must reach no file.
const QString UNCONFIRMED = QStringLiteral("typed but never confirmed");

// A missing or unreadable file reads as empty, which is why the failed-save test asserts a
// non-empty result before comparing.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The string's UTF-16 code units as raw bytes in host order, two per character: "ab" gives four
// bytes, so a search finds text stored that way.
QByteArray Utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Which file is at the path and when it was last written: a save replaces
// the file with a new one, even when its bytes are the same.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};

    static FileIdentity Of(const QString& path)
    {
        struct stat info{};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        return {info.st_dev, info.st_ino, info.st_mtim};
    }
    // Equal only if the same inode on the same device was last written at the same nanosecond, so
    // a save that puts a new file in place differs even with identical bytes.
    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && modified.tv_sec == other.modified.tv_sec
               && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// Every way Kestrin is closed, from every state a user can leave it in.
class Closing : public NoteCommands
{
protected:
    // In the usual folder, or in the one given.
    void StartWithTwoNotes(const QString& folder = QString())
    {
        // Row 0 is a plain note; row 1 is the locked note whose body is SECRET.
        const std::vector<PlainNote> notes{
            {QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("Plain"), QString(), QStringLiteral("visible")},
            {QStringLiteral("03/11/1998 09:00:00 AM"), QStringLiteral("Diary"), QString(), SECRET, NOTE_LOCKED}};
        // With a folder given, InstlDir points the program there and the data file is written
        // inside it before Start reads the setting.
        if (folder.isEmpty()) {
            WriteNotes(notes);
        } else {
            SetSetting(QStringLiteral("Settings"), QStringLiteral("InstlDir"), folder);
            WritePlainNotes(folder + QStringLiteral("/kestrin.dat"), notes);
        }
        ASSERT_TRUE(Start());
        // This is the password PushUnlock and the unlock check type later.
        ASSERT_TRUE(CUserPassword::Store(App().Profile(), QStringLiteral("Kestrel")));
    }

    // Closes the program the given way, as the OS, the window manager, the
    // session manager or the user would.
    void RequestClose(ClosePath path)
    {
        switch (path) {
        case ClosePath::WindowClose:
            Window().close();
            break;
        case ClosePath::Exit:
            ChooseMenuItem(&Actions::exit);
            break;
        case ClosePath::CloseButton:
            QTest::mouseClick(Window().findChild<QToolButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
            break;
        case ClosePath::Terminate:
            RaiseSignal(SIGTERM);
            break;
        case ClosePath::HangUp:
            RaiseSignal(SIGHUP);
            break;
        case ClosePath::Interrupt:
            RaiseSignal(SIGINT);
            break;
        case ClosePath::SessionSave: {
            // Not every platform gives a session manager; without one the case fails rather than
            // passing unchecked.
            QSessionManager* manager = qApp->findChild<QSessionManager*>();
            ASSERT_TRUE(manager) << "the platform gives no session manager";
            // The signal is emitted directly, as a session manager would, with no real session
            // involved.
            emit qApp->commitDataRequest(*manager);
            break;
        }
        }
    }

    static void RaiseSignal(int signal)
    {
        // An ASSERT here ends only this helper, but a failed raise still fails the test.
        ASSERT_EQ(::raise(signal), 0);
        // The signal reaches the program through its event loop.
        QCoreApplication::processEvents();
    }

    // Inside a dialog on the locked note, types what confirming would
    // act on, closes the program and then presses OK: in the note dialog
    // a new text, in the unlock check that unlocks the note the right
    // password. Had the close ended the dialog as OK, the note would
    // change, or be written in the clear.
    void CloseInsideDialog(State state, ClosePath path)
    {
        // The user's OK comes too late: the close has ended the dialog.
        const auto typeAndClose = [this, path](QDialog& dialog, const std::function<void(QDialog&)>& type) {
            // Order matters: text first, then the close while the dialog is still up, then an OK
            // that must no longer count.
            type(dialog);
            RequestClose(path);
            DialogInput::PressOk(dialog);
        };
        SelectRow(1);
        // Choosing lockNote on the locked note brings up the unlock check, whose script types the
        // right password.
        if (state == State::UnlockCheckOpen) {
            Modal().Push([=](QDialog& dialog) {
                typeAndClose(dialog, [](QDialog& d) { DialogInput::Type(d, "password", QStringLiteral("Kestrel")); });
            });
            ChooseMenuItem(&Actions::lockNote);
            return;
        }
        // PushUnlock answers the password for opening the locked note, and the next script types
        // the new body in the note dialog.
        PushUnlock(QStringLiteral("Kestrel"));
        Modal().Push([=](QDialog& dialog) {
            typeAndClose(dialog, [](QDialog& d) { TypeBody(d, UNCONFIRMED); });
        });
        ChooseMenuItem(&Actions::openNote);
    }

};

using CloseCase = std::tuple<ClosePath, State>;

class ClosingFrom : public Closing, public testing::WithParamInterface<CloseCase>
{
};

TEST_P(ClosingFrom, KeepsEveryConfirmedChangeAndNoLockedNoteInTheClear)
{
    const auto [path, state] = GetParam();
    // In these two states the close comes from inside a dialog, so nothing is confirmed and the
    // file must stay as it was.
    const bool inDialog = state == State::LockedNoteOpen || state == State::UnlockCheckOpen;
    StartWithTwoNotes();
    const QByteArray before = ReadDataFile();
    // Its inode and write time show later whether the file was replaced, even by identical bytes.
    const FileIdentity file = FileIdentity::Of(DefaultDataPath());

    // The new note is appended after the two starting ones, at index 2.
    const auto addNote = [this] {
        PushNoteDialog({QStringLiteral("Groceries"), std::nullopt, QStringLiteral("milk")});
        ChooseMenuItem(&Actions::newNote);
    };
    if (state == State::Modified)
        addNote();
    if (state == State::InPlaceEdit)
        EditTitle(0, QStringLiteral("Renamed"), std::nullopt);
    if (state == State::InPlaceEditFromCategory || state == State::EditedRowDeleted)
        EditTitle(0, QStringLiteral("Renamed"), std::nullopt, COLUMN_CATEGORY);
    if (state == State::InPlaceEditFromTime)
        EditTitle(0, QStringLiteral("Renamed"), std::nullopt, COLUMN_TIME);
    // Ctrl+D deletes row 0, the row under the in-place edit, so the locked note moves to index 0
    // and the added note lands at index 1.
    if (state == State::EditedRowDeleted) {
        PressKey(Qt::CTRL | Qt::Key_D);
        addNote();
    }
    if (inDialog)
        CloseInsideDialog(state, path);
    else
        RequestClose(path);

    // Only the session's save request leaves the window up; every other path must hide it within
    // ten seconds.
    const bool closes = path != ClosePath::SessionSave;
    if (closes) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Window().isVisible(); }, 10000)) << "the program did not close";
    }
    EXPECT_EQ(App().ExitCode(), 0);
    EXPECT_TRUE(m_messages.empty());

    const QByteArray after = ReadDataFile();
    CKestrinDoc saved;
    ASSERT_TRUE(saved.OpenDocument(DefaultDataPath())) << qPrintable(saved.ErrorString());
    // Same bytes and same identity: nothing was written at all, not even the loaded content again.
    if (state == State::Clean || inDialog) {
        EXPECT_EQ(after, before) << "nothing confirmed, nothing written";
        EXPECT_TRUE(FileIdentity::Of(DefaultDataPath()) == file) << "the file was written again";
    }
    if (state == State::Modified) {
        ASSERT_EQ(saved.GetNoteCount(), 3);
        EXPECT_EQ(saved.GetNoteAt(2)->m_strTitle, QStringLiteral("Groceries"));
    }
    // An edit still open at the close is saved with its typed title, whichever cell it began on.
    if (state == State::InPlaceEdit || state == State::InPlaceEditFromCategory || state == State::InPlaceEditFromTime) {
        EXPECT_EQ(saved.GetNoteAt(0)->m_strTitle, QStringLiteral("Renamed"));
    }
    if (state == State::EditedRowDeleted) {
        ASSERT_EQ(saved.GetNoteCount(), 2);
        EXPECT_EQ(saved.GetNoteAt(1)->m_strTitle, QStringLiteral("Groceries"));
    }
    // The locked note is at index 0 once row 0 was deleted, otherwise at index 1.
    const CNoteInfo* locked = saved.GetNoteAt(state == State::EditedRowDeleted ? 0 : 1);
    EXPECT_EQ(locked->m_nLockState, NOTE_LOCKED);
    EXPECT_EQ(locked->m_strText, Scrambled(SECRET));
    EXPECT_FALSE(after.contains(Utf16(SECRET))) << "a locked body in the clear";
    EXPECT_FALSE(after.contains(Utf16(UNCONFIRMED)));
    if (!closes) {
        // The session's save request saves and leaves the program running.
        EXPECT_TRUE(Window().isVisible());
        // The save also left the document in memory without changes and its locked text still
        // scrambled.
        EXPECT_FALSE(Doc().HasChanges());
        EXPECT_EQ(Doc().GetNoteAt(state == State::EditedRowDeleted ? 0 : 1)->m_strText, Scrambled(SECRET));
    }
}

// Joins both readable names and turns each character that is not a letter or digit into an
// underscore, as gtest names need: WindowClose with Clean gives window_close_clean.
std::string CaseName(const testing::TestParamInfo<CloseCase>& info)
{
    QString name = QString::fromLatin1(Name(std::get<0>(info.param))) + u'_' + QString::fromLatin1(Name(std::get<1>(info.param)));
    for (QChar& c : name) {
        if (!c.isLetterOrNumber())
            c = u'_';
    }
    return name.toStdString();
}

// Seven ways of closing times six states outside dialogs give 42 cases.
INSTANTIATE_TEST_SUITE_P(
    OutsideDialogs, ClosingFrom,
    testing::Combine(testing::Values(ClosePath::WindowClose, ClosePath::Exit, ClosePath::CloseButton, ClosePath::Terminate,
                                     ClosePath::HangUp, ClosePath::Interrupt, ClosePath::SessionSave),
                     testing::Values(State::Clean, State::Modified, State::InPlaceEdit, State::InPlaceEditFromCategory,
                                     State::InPlaceEditFromTime, State::EditedRowDeleted)),
    CaseName);

// A dialog keeps the mouse and the keys from the menu, but assistive
// technology can still choose Exit there.
INSTANTIATE_TEST_SUITE_P(
    InsideDialogs, ClosingFrom,
    testing::Combine(testing::Values(ClosePath::WindowClose, ClosePath::Exit, ClosePath::Terminate, ClosePath::HangUp,
                                     ClosePath::Interrupt, ClosePath::SessionSave),
                     testing::Values(State::LockedNoteOpen, State::UnlockCheckOpen)),
    CaseName);

TEST_F(Closing, TheSessionsSaveDuringADialogComesOnceTheDialogHasReturned)
{
    StartWithTwoNotes();
    PushNoteDialog({QStringLiteral("Groceries"), std::nullopt, QStringLiteral("milk")});
    ChooseMenuItem(&Actions::newNote);
    const QByteArray before = ReadDataFile();
    // Starts true, so the check below fails if the dialog's script never ran.
    bool savedInside = true;
    Modal().Push([&](QDialog& about) {
        QSessionManager* manager = qApp->findChild<QSessionManager*>();
        ASSERT_TRUE(manager) << "the platform gives no session manager";
        emit qApp->commitDataRequest(*manager);
        // Nothing is written while the dialog's handler is still running.
        savedInside = ReadDataFile() != before || !Doc().HasChanges();
        DialogInput::PressOk(about);
    });
    ChooseMenuItem(&Actions::about);
    EXPECT_FALSE(savedInside);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Doc().HasChanges(); }, 10000)) << "the save never came";
    CKestrinDoc saved;
    ASSERT_TRUE(saved.OpenDocument(DefaultDataPath())) << qPrintable(saved.ErrorString());
    ASSERT_EQ(saved.GetNoteCount(), 3);
    EXPECT_EQ(saved.GetNoteAt(2)->m_strTitle, QStringLiteral("Groceries"));
    EXPECT_TRUE(Window().isVisible()) << "the session's save leaves the program running";
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(Closing, ASignalKeepsBothVersionsOfAFileAnotherProgramChanged)
{
    StartWithTwoNotes();
    PushNoteDialog({QStringLiteral("Groceries"), std::nullopt, QStringLiteral("milk")});
    ChooseMenuItem(&Actions::newNote);
    // Another program writes a different document after Kestrin loaded its own, so the file on
    // disk no longer matches what is being saved.
    const QByteArray theirs = DataFileExamples::NewDocument();
    WriteDataFile(theirs);
    testing::internal::CaptureStderr();
    RaiseSignal(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Window().isVisible(); }, 10000));
    const std::string notice = testing::internal::GetCapturedStderr();
    EXPECT_EQ(App().ExitCode(), 0);
    // Their version stays in the data file; ours goes to exactly one conflict file beside it,
    // named in the stderr notice.
    EXPECT_EQ(ReadDataFile(), theirs);
    const QDir folder = QFileInfo(DefaultDataPath()).dir();
    const QStringList beside = folder.entryList({QStringLiteral("kestrin-conflict-*.dat")});
    ASSERT_EQ(beside.size(), 1);
    CKestrinDoc ours;
    ASSERT_TRUE(ours.OpenDocument(folder.filePath(beside[0])));
    ASSERT_EQ(ours.GetNoteCount(), 3);
    EXPECT_EQ(ours.GetNoteAt(2)->m_strTitle, QStringLiteral("Groceries"));
    EXPECT_NE(notice.find(beside[0].toStdString()), std::string::npos) << notice;
    EXPECT_TRUE(m_messages.empty());
}

enum class SaveFault { CannotReplace, FolderGone, NoRoom };

class ClosingWithAFailedSave : public Closing, public testing::WithParamInterface<SaveFault>
{
protected:
    // s_failReplacing is cleared before the base teardown, so every rename from then on goes
    // through.
    void TearDown() override
    {
        s_failReplacing.clear();
        Closing::TearDown();
    }
};

TEST_P(ClosingWithAFailedSave, ASignalKeepsTheNotesInARescueFileAndTheOldFileAsItWas)
{
    const SaveFault fault = GetParam();
    // A folder of its own for the data file, as on a stick that can be
    // pulled out.
    const QString stick = QDir::cleanPath(QFileInfo(ConfigPath()).absolutePath() + QStringLiteral("/../../stick"));
    if (fault == SaveFault::FolderGone) {
        ASSERT_TRUE(QDir().mkpath(stick));
        StartWithTwoNotes(stick);
    } else {
        StartWithTwoNotes();
    }
    const QString dataPath = Doc().GetPathName();
    const QByteArray before = ReadBytes(dataPath);
    ASSERT_FALSE(before.isEmpty());
    const FileIdentity file = FileIdentity::Of(dataPath);
    // A 1000-character body makes the notes too big for the 1024-byte limit used for NoRoom.
    PushNoteDialog({QStringLiteral("Groceries"), std::nullopt, QString(1000, u'm')});
    ChooseMenuItem(&Actions::newNote);
    // kept is where the old data file should be afterwards and rescueFolder where the rescue
    // should go; an empty rescueFolder means no rescue is expected.
    QString kept = dataPath;
    QString rescueFolder = QFileInfo(dataPath).absolutePath();
    switch (fault) {
    case SaveFault::CannotReplace:
        s_failReplacing = dataPath;
        break;
    case SaveFault::FolderGone:
        // Renaming the folder away keeps the old file under stick-pulled while the save path no
        // longer exists; the rescue then goes to the default data folder.
        ASSERT_TRUE(QDir().rename(stick, stick + QStringLiteral("-pulled")));
        kept = stick + QStringLiteral("-pulled/kestrin.dat");
        rescueFolder = QFileInfo(DefaultDataPath()).absolutePath();
        break;
    case SaveFault::NoRoom:
        rescueFolder.clear();
        break;
    }
    testing::internal::CaptureStderr();
    {
        // Room for the messages, none for the notes.
        FileSizeLimit limit(fault == SaveFault::NoRoom ? 1024 : RLIM_INFINITY);
        RaiseSignal(SIGTERM);
        // A failed save at a signal ends the program with exit code 1 instead of 0.
        EXPECT_TRUE(QTest::qWaitFor([&] { return App().ExitCode() == 1; }, 10000));
    }
    const QString errors = QString::fromStdString(testing::internal::GetCapturedStderr());
    // Only NoRoom's reason is checked; for the others the empty argument leaves just the "Could
    // not save <path>: " start to match.
    const QString reason = fault == SaveFault::NoRoom ? QStringLiteral("cannot write: File too large") : QString();
    EXPECT_TRUE(errors.startsWith(QStringLiteral("Could not save %1: %2").arg(dataPath, reason))) << qPrintable(errors);
    EXPECT_FALSE(errors.contains(QStringLiteral("Your changes are kept"))) << "the program ends: only a file keeps them";
    EXPECT_EQ(ReadBytes(kept), before);
    // Matching identity means the old file was neither rewritten nor replaced.
    EXPECT_TRUE(FileIdentity::Of(kept) == file) << "the old file itself stays in place";
    EXPECT_TRUE(Doc().HasChanges());
    EXPECT_TRUE(m_messages.empty()) << "nobody is there to read a message box";

    // The expected rescue name carries 1998-03-10-140509, the same moment as the first note's time
    // 03/10/1998 02:05:09 PM.
    const QString rescue = rescueFolder + QStringLiteral("/kestrin-rescue-1998-03-10-140509.dat");
    if (rescueFolder.isEmpty()) {
        EXPECT_TRUE(errors.endsWith(QStringLiteral("so your changes are lost.\n"))) << qPrintable(errors);
        // No rescue file, hidden ones included, is left beside the data file when none could be
        // written.
        EXPECT_EQ(QDir(QFileInfo(dataPath).absolutePath()).entryList({QStringLiteral("*rescue*")}, QDir::Files | QDir::Hidden),
                  QStringList());
        return;
    }
    EXPECT_TRUE(errors.endsWith(QStringLiteral("Your notes were saved as %1 instead; %2 is unchanged.\n").arg(rescue, dataPath)))
        << qPrintable(errors);
    CKestrinDoc rescued;
    ASSERT_TRUE(rescued.OpenDocument(rescue)) << qPrintable(rescued.ErrorString());
    ASSERT_EQ(rescued.GetNoteCount(), 3);
    // The rescue holds all three notes in order, the locked body still scrambled and the new body
    // complete.
    EXPECT_EQ(rescued.GetNoteAt(0)->m_strTitle, QStringLiteral("Plain"));
    EXPECT_EQ(rescued.GetNoteAt(1)->m_strText, Scrambled(SECRET));
    EXPECT_EQ(rescued.GetNoteAt(2)->m_strTitle, QStringLiteral("Groceries"));
    EXPECT_EQ(rescued.GetNoteAt(2)->m_strText, QString(1000, u'm'));
}

INSTANTIATE_TEST_SUITE_P(WhenTheSaveFails, ClosingWithAFailedSave,
                         testing::Values(SaveFault::CannotReplace, SaveFault::FolderGone, SaveFault::NoRoom),
                         [](const testing::TestParamInfo<SaveFault>& info) {
                             // Readable suffixes for the three cases; the empty string is reached
                             // only by a value outside SaveFault.
                             switch (info.param) {
                             case SaveFault::CannotReplace: return "TheDataFileCannotBeReplaced";
                             case SaveFault::FolderGone: return "ItsFolderHasGone";
                             case SaveFault::NoRoom: return "NoFileHasRoom";
                             }
                             return "";
                         });

} // namespace

#include "support/NoteCommandsFixture.h"

#include "ui/CBusyIndicator.h"
#include "store/CKestrinDoc.h"
#include "view/ViewColumns.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QProgressDialog>
#include <QSessionManager>
#include <QTimer>

#include <csignal>
#include <functional>

namespace {

// What a user sees while work is under way.
struct Seen
{
    bool waitCursor = false;
    QString progress; // the progress window's words, if one was up
};

Seen Look()
{
    Seen seen;
    seen.waitCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* progress = qobject_cast<QProgressDialog*>(window); progress && progress->isVisible())
            seen.progress = progress->labelText();
    }
    return seen;
}

// Work that takes long on a large notebook, made to count as long at once:
// the cursor and the progress window come from the first step.
class LongWork : public NoteCommands
{
protected:
    void SetUp() override
    {
        NoteCommands::SetUp();
        m_busyDelays = {0, 0};
    }

    void StartWithNotes()
    {
        WriteNotes({{QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("b"), QString(), QStringLiteral("two")},
                    {QStringLiteral("03/11/1998 09:00:00 AM"), QStringLiteral("a"), QString(), QStringLiteral("one")}});
        ASSERT_TRUE(Start());
    }

    // Runs the action, looking at what the user sees whenever the program
    // lets its windows repaint; once the work shows that it is busy, does
    // what is given there (the events of the work's own loop).
    Seen WhileWorking(const std::function<void()>& action, const std::function<void()>& meanwhile = {})
    {
        Seen seen;
        bool didMeanwhile = false;
        QTimer look;
        look.setInterval(0);
        QObject::connect(&look, &QTimer::timeout, [&] {
            const Seen now = Look();
            seen.waitCursor = seen.waitCursor || now.waitCursor;
            if (!now.progress.isEmpty())
                seen.progress = now.progress;
            if (now.waitCursor && meanwhile && !didMeanwhile) {
                didMeanwhile = true;
                meanwhile();
            }
        });
        look.start();
        action();
        look.stop();
        EXPECT_FALSE(Look().waitCursor) << "the cursor came back";
        EXPECT_TRUE(Look().progress.isEmpty()) << "the progress window went";
        return seen;
    }
};

TEST_F(LongWork, ShowsABusyCursorAndAProgressWindowNamingTheWork)
{
    StartWithNotes();
    // Criteria that no note matches, so that Find Next searches them all.
    Modal().Push([](QDialog& dialog) {
        DialogInput::Type(dialog, "findText", QStringLiteral("absent"));
        DialogInput::PressOk(dialog);
    });
    ChooseMenuItem(&Actions::find);
    m_messages.clear();
    struct Case
    {
        const char* name;
        std::function<void()> action;
        QString words;
    };
    const Case cases[] = {
        {"save", [this] { PressKey(Qt::CTRL | Qt::Key_S); }, QStringLiteral("Saving kestrin.dat")},
        {"sort", [this] { ClickHeading(COLUMN_TITLE); }, QStringLiteral("Sorting the notes by Title")},
        {"find next", [this] { PressKey(Qt::CTRL | Qt::Key_4); }, QStringLiteral("Searching the notes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen = WhileWorking(c.action);
        EXPECT_TRUE(seen.waitCursor);
        EXPECT_EQ(seen.progress, c.words);
    }
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].first, QStringLiteral("No matching items found!"));
}

TEST_F(LongWork, OpeningTheFileShowsItsProgressToo)
{
    WriteNotes({{QString(), QStringLiteral("a"), QString(), QString()}});
    const Seen seen = WhileWorking([this] { ASSERT_TRUE(Start()); });
    EXPECT_TRUE(seen.waitCursor);
    EXPECT_EQ(seen.progress, QStringLiteral("Opening kestrin.dat"));
}

TEST_F(LongWork, WhatTheUserDoesMeanwhileIsDropped)
{
    StartWithNotes();
    SelectRow(0);
    // Before the progress window comes, and while it is up: a Delete
    // pressed while the sort runs must not delete a note after it.
    for (int progressMs : {60000, 0}) {
        SCOPED_TRACE(progressMs);
        Modal().SetBusyDelays({0, progressMs});
        const Seen seen = WhileWorking([this] { ClickHeading(COLUMN_TITLE); },
                                       [this] { QTest::keyClick(&List(), Qt::Key_D, Qt::ControlModifier); });
        EXPECT_EQ(seen.progress.isEmpty(), progressMs > 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(Doc().GetNoteCount(), 2);
        EXPECT_FALSE(Doc().HasChanges());
    }
}

TEST_F(LongWork, ALogoutDuringASaveIsRefusedRatherThanSavedInsideIt)
{
    StartWithNotes();
    PushNoteDialog({QStringLiteral("Groceries"), std::nullopt, QStringLiteral("milk")});
    ChooseMenuItem(&Actions::newNote);
    const QByteArray before = ReadDataFile();
    bool changesWhileSaving = false;
    QByteArray fileWhileSaving;
    WhileWorking([this] { PressKey(Qt::CTRL | Qt::Key_S); },
                 [&] {
                     QSessionManager* manager = qApp->findChild<QSessionManager*>();
                     ASSERT_TRUE(manager) << "the platform gives no session manager";
                     emit qApp->commitDataRequest(*manager);
                     changesWhileSaving = Doc().HasChanges();
                     fileWhileSaving = ReadDataFile();
                 });
    EXPECT_TRUE(changesWhileSaving) << "a second save ran inside the first";
    EXPECT_EQ(fileWhileSaving, before);
    EXPECT_FALSE(Doc().HasChanges());
    CKestrinDoc saved;
    ASSERT_TRUE(saved.OpenDocument(DefaultDataPath()));
    EXPECT_EQ(saved.GetNoteCount(), 3);
}

TEST_F(LongWork, ASignalDuringASaveWaitsForItAndThenCloses)
{
    StartWithNotes();
    PushNoteDialog({QStringLiteral("Groceries"), std::nullopt, QStringLiteral("milk")});
    ChooseMenuItem(&Actions::newNote);
    WhileWorking([this] { PressKey(Qt::CTRL | Qt::Key_S); }, [] { ::raise(SIGTERM); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Window().isVisible(); }, 10000));
    EXPECT_EQ(App().ExitCode(), 0);
    CKestrinDoc saved;
    ASSERT_TRUE(saved.OpenDocument(DefaultDataPath()));
    EXPECT_EQ(saved.GetNoteCount(), 3);
}

} // namespace

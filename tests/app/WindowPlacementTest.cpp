/*
 * Checks that closing the main window writes its place, size, maximised state and two column
 * widths as a [Window] section after the user's own settings lines, and that the next start
 * restores them. It also checks that a broken or out-of-range entry is ignored on its own while
 * the other entries still apply. The fixture writes and reads the settings file at ConfigPath
 * directly, and each case starts and stops the program in turn.
 */
#include "support/KestrinAppFixture.h"

#include "view/CNoteListView.h"
#include "view/ViewColumns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>

namespace {

// The user's own lines, which a close must leave as they are.
const QByteArray USER_SETTINGS = "# kept by hand\n"
                                 "[Prefs]\n"
                                 "; the hash of the password\n"
                                 "Password=$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\n";

class WindowPlacement : public KestrinAppFixture
{
protected:
    // The folder is made first so that open cannot fail on a fresh profile; Truncate drops any
    // earlier text.
    void WriteSettings(const QByteArray& text) const
    {
        QDir().mkpath(QFileInfo(ConfigPath()).absolutePath());
        QFile file(ConfigPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QByteArray ReadSettings() const
    {
        QFile file(ConfigPath());
        // A missing file reads as empty, so a comparison fails instead of throwing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteThreeNotes() const
    {
        WriteNotes({{QString(), QStringLiteral("charlie"), QString(), QString()},
                    {QString(), QStringLiteral("alpha"), QString(), QString()},
                    {QString(), QStringLiteral("bravo"), QString(), QString()}});
    }

    std::vector<int> ColumnWidths() const
    {
        // Title first, then category, matching the {250, 90} vectors the tests compare with.
        return {List().columnWidth(COLUMN_TITLE), List().columnWidth(COLUMN_CATEGORY)};
    }
};

TEST_F(WindowPlacement, TheWindowComesBackAsItWasClosedWithTheUsersLinesUntouched)
{
    struct Case
    {
        const char* name;
        bool maximized;
    };
    const Case cases[] = {{"normal", false}, {"maximised", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(USER_SETTINGS);
        WriteThreeNotes();
        ASSERT_TRUE(Start());
        Window().setGeometry(40, 30, 640, 420);
        List().header()->resizeSection(COLUMN_TITLE, 250);
        List().header()->resizeSection(COLUMN_CATEGORY, 90);
        // Sorts by title; the next start must still show the file's order.
        ClickHeading(COLUMN_TITLE);
        if (c.maximized)
            Window().showMaximized();
        ASSERT_TRUE(Window().close());

        // The user's lines come back byte for byte, followed by a blank line and the new section,
        // e.g. "...Maximized=1\nColumnWidths=250,90\n".
        EXPECT_EQ(ReadSettings(), USER_SETTINGS + "\n[Window]\nGeometry=40,30,640,420\nMaximized="
                                      + (c.maximized ? "1" : "0") + "\nColumnWidths=250,90\n");
        Stop();
        ASSERT_TRUE(Start());
        EXPECT_EQ(Window().isMaximized(), c.maximized);
        EXPECT_EQ(Window().normalGeometry(), QRect(40, 30, 640, 420));
        EXPECT_EQ(ColumnWidths(), (std::vector<int>{250, 90}));
        EXPECT_EQ(ColumnTexts(COLUMN_TITLE),
                  (QStringList{QStringLiteral("charlie"), QStringLiteral("alpha"), QStringLiteral("bravo")}))
            << "every start shows the notes in the file's order";
        Stop();
    }
    // No case may have raised a message for the user.
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(WindowPlacement, ABrokenEntryIsIgnoredAndTheOthersStillCount)
{
    // How the window opens when the settings say nothing about it.
    ASSERT_TRUE(Start());
    const QPoint defaultPlace = Window().geometry().topLeft();
    const QSize defaultSize = Window().size();
    const std::vector<int> defaultWidths = ColumnWidths();
    const QRect screen = Window().screen()->availableGeometry();
    Stop();
    // These guards keep a case from passing only because its expected value happens to equal the
    // default.
    ASSERT_NE(defaultSize, QSize(640, 420));
    ASSERT_NE(defaultSize, QSize(800, 400));
    ASSERT_NE(defaultPlace, QPoint(40, 30));
    ASSERT_EQ(defaultWidths, (std::vector<int>{200, 132}));
    // Every expected place and size below assumes this 800 x 800 screen.
    ASSERT_EQ(screen, QRect(0, 0, 800, 800)) << "the rows below are drawn for the offscreen platform's screen";

    struct Case
    {
        const char* geometry;
        const char* columnWidths;
        // The saved place and size where they count; nothing where the
        // window keeps its default.
        std::optional<QPoint> place;
        std::optional<QSize> size;
        bool widthsCount;
    };
    const QPoint saved(40, 30);
    const QSize savedSize(640, 420);
    const Case cases[] = {
        {"40,30,640,420", "250,90", saved, savedSize, true},
        {"wide", "250,90", std::nullopt, std::nullopt, true},
        {"40,30,640", "250,90", std::nullopt, std::nullopt, true},
        {"40,30,640,420,5", "250,90", std::nullopt, std::nullopt, true},
        {"40,30,20,420", "250,90", std::nullopt, std::nullopt, true},
        {"40,30,640,90000", "250,90", std::nullopt, std::nullopt, true},
        // Off every screen: the default place, with the size that fits.
        {"-5000,-5000,640,420", "250,90", std::nullopt, savedSize, true},
        // A corner of the list is on the screen, but not the title bar
        // that moves the window (a monitor unplugged leaves such values).
        {"-700,-300,800,400", "250,90", std::nullopt, QSize(800, 400), true},
        {"40,5,640,420", "250,90", std::nullopt, savedSize, true},
        {"40,30,640,420", "250", saved, savedSize, false},
        {"40,30,640,420", "250,90,148", saved, savedSize, false},
        {"40,30,640,420", "250,ninety", saved, savedSize, false},
        {"40,30,640,420", "250,0", saved, savedSize, false},
        {"40,30,640,420", "250,90000", saved, savedSize, false},
        // Numbers whose sums would not fit: refused, not wrapped around.
        {"2147483647,2147483647,800,500", "250,90", std::nullopt, QSize(800, 500), true},
        {"-2147483648,30,640,420", "250,90", std::nullopt, savedSize, true},
        {"100,100,2147483647,400", "250,90", std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.geometry) + " / " + c.columnWidths);
        WriteSettings(USER_SETTINGS + "[Window]\nGeometry=" + c.geometry + "\nMaximized=yes\nColumnWidths="
                      + c.columnWidths + "\n");
        ASSERT_TRUE(Start());
        EXPECT_FALSE(Window().isMaximized());
        // Where a case leaves place or size empty, the default measured above is expected:
        // "-700,-300,800,400" keeps the size 800 x 400 but not the place.
        EXPECT_EQ(Window().geometry().topLeft(), c.place.value_or(defaultPlace));
        EXPECT_EQ(Window().size(), c.size.value_or(defaultSize));
        const std::vector<int> restored{250, 90};
        // A refused width list such as "250,0" or "250,ninety" leaves both columns at their
        // defaults of 200 and 132.
        EXPECT_EQ(ColumnWidths(), c.widthsCount ? restored : defaultWidths);
        Stop();
    }
    EXPECT_TRUE(m_messages.empty());
}

} // namespace

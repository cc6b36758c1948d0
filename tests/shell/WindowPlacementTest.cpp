/*
 * Checks that closing the main window writes its position, size, maximised state and column widths
 * into a [Window] section after the user's own settings lines, and that the next start restores
 * them. It also checks that each broken entry is ignored on its own while the valid ones still
 * apply. Each case writes the settings file and the notes, starts the application and stops it
 * before the next case, and no message may appear.
 */
#include "support/KestrinAppFixture.h"

#include "platform/ui/CListCtrl.h"
#include "view/ViewColumns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>

namespace {

// The user's own lines, which a close must leave as they are.
const QByteArray USER_SETTINGS = "# kept by hand\n"
                                 "[Prefs]\n"
                                 "; the hash of the password\n"
                                 "Password=$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\n";

class WindowPlacement : public KestrinAppFixture
{
protected:
    void WriteSettings(const QByteArray& text) const
    {
        // The file's folder is created first so the open cannot fail on a missing directory.
        QDir().mkpath(QFileInfo(ConfigPath()).absolutePath());
        QFile file(ConfigPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QByteArray ReadSettings() const
    {
        QFile file(ConfigPath());
        // A file that cannot be opened reads as empty, which then fails the comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteThreeNotes() const
    {
        // The titles are out of alphabetical order, so a sort kept from the heading click would
        // show in the list.
        WriteNotes({{QString(), QStringLiteral("charlie"), QString(), QString()},
                    {QString(), QStringLiteral("alpha"), QString(), QString()},
                    {QString(), QStringLiteral("bravo"), QString(), QString()}});
    }

    std::vector<int> ColumnWidths() const
    {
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
        // The heading click sorts the list, but the expected file and the restart show that the
        // sort is neither saved nor restored.
        ClickHeading(COLUMN_TITLE);
        if (c.maximized)
            Window().showMaximized();
        ASSERT_TRUE(Window().close());

        // The geometry written is the normal one, 40,30,640,420, even when the window closed
        // maximised, and a blank line separates the user's lines from the new section.
        EXPECT_EQ(ReadSettings(), USER_SETTINGS + "\n[Window]\nGeometry=40,30,640,420\nMaximized="
                                      + (c.maximized ? "1" : "0") + "\nColumnWidths=250,90\n");
        Stop();
        ASSERT_TRUE(Start());
        EXPECT_EQ(Window().isMaximized(), c.maximized);
        // normalGeometry holds the restored size even while the window is maximised.
        EXPECT_EQ(Window().normalGeometry(), QRect(40, 30, 640, 420));
        EXPECT_EQ(ColumnWidths(), (std::vector<int>{250, 90}));
        EXPECT_EQ(ColumnTexts(COLUMN_TITLE),
                  (QStringList{QStringLiteral("charlie"), QStringLiteral("alpha"), QStringLiteral("bravo")}))
            << "every start shows the notes in the file's order";
        Stop();
    }
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(WindowPlacement, ABrokenEntryIsIgnoredAndTheOthersStillCount)
{
    // How the window opens when the settings say nothing about it.
    ASSERT_TRUE(Start());
    const QSize defaultSize = Window().size();
    const std::vector<int> defaultWidths = ColumnWidths();
    Stop();
    // The defaults must differ from the values the cases write, or a restored entry could not be
    // told apart from a default one.
    ASSERT_NE(defaultSize, QSize(640, 420));
    ASSERT_EQ(defaultWidths, (std::vector<int>{200, 132}));

    struct Case
    {
        const char* geometry;
        const char* columnWidths;
        bool geometryCounts;
        bool widthsCount;
    };
    // Each case breaks one key. The geometry gets a non-number, three or five fields, width 20,
    // height 90000 or position -5000,-5000; the widths get one or three values, a non-number, 0 or
    // 90000. Maximized=yes is not taken as true, so no case opens maximised.
    const Case cases[] = {
        {"40,30,640,420", "250,90", true, true},
        {"wide", "250,90", false, true},
        {"40,30,640", "250,90", false, true},
        {"40,30,640,420,5", "250,90", false, true},
        {"40,30,20,420", "250,90", false, true},
        {"40,30,640,90000", "250,90", false, true},
        {"-5000,-5000,640,420", "250,90", false, true},
        {"40,30,640,420", "250", true, false},
        {"40,30,640,420", "250,90,148", true, false},
        {"40,30,640,420", "250,ninety", true, false},
        {"40,30,640,420", "250,0", true, false},
        {"40,30,640,420", "250,90000", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.geometry) + " / " + c.columnWidths);
        WriteSettings(USER_SETTINGS + "[Window]\nGeometry=" + c.geometry + "\nMaximized=yes\nColumnWidths="
                      + c.columnWidths + "\n");
        ASSERT_TRUE(Start());
        EXPECT_FALSE(Window().isMaximized());
        if (c.geometryCounts)
            EXPECT_EQ(Window().geometry(), QRect(40, 30, 640, 420));
        else
            EXPECT_EQ(Window().size(), defaultSize);
        const std::vector<int> restored{250, 90};
        EXPECT_EQ(ColumnWidths(), c.widthsCount ? restored : defaultWidths);
        Stop();
    }
    EXPECT_TRUE(m_messages.empty());
}

} // namespace

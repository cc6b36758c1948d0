#include "support/DataFileFixture.h"
#include "support/KestrinAppFixture.h"

#include "platform/ui/CListCtrl.h"
#include "store/CKestrinDoc.h"
#include "view/ViewColumns.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

#include <sys/stat.h>

namespace {

class StartUp : public KestrinAppFixture
{
};

TEST_F(StartUp, FirstStartMakesAnEmptyPrivateDataFileAndShowsTheDefaults)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Window().isVisible());
    const QFileInfo file(DefaultDataPath());
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.size(), 0);
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(DefaultDataPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(List().GetItemCount(), 0);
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
    const QByteArray bad = DataFileExamples::TwoNotes().left(30);
    WriteDataFile(bad);
    EXPECT_FALSE(Start());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].first.contains(DefaultDataPath())) << qPrintable(m_messages[0].first);
    EXPECT_TRUE(m_messages[0].first.endsWith(QStringLiteral("is longer than the 9 bytes that follow at byte 17")))
        << qPrintable(m_messages[0].first);
    EXPECT_EQ(ReadDataFile(), bad);
    EXPECT_EQ(App().m_pMainWnd, nullptr);
}

TEST_F(StartUp, TheInstallFolderSettingNamesWhereTheFileLives)
{
    QTemporaryDir folder;
    // Backslashes act as separators; a trailing one doubles the separator,
    // which the file system takes as one.
    QString setting = folder.path() + QStringLiteral("\\sub\\");
    QDir().mkpath(folder.filePath(QStringLiteral("sub")));
    SetSetting(QStringLiteral("Settings"), QStringLiteral("InstlDir"), setting);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("sub/kestrin.dat"))));
    EXPECT_FALSE(QFileInfo::exists(DefaultDataPath()));
    EXPECT_EQ(Doc().GetPathName(), folder.path() + QStringLiteral("/sub//kestrin.dat"));
}

TEST_F(StartUp, AnInstallFolderThatDoesNotExistEndsStartUpWithAMessage)
{
    SetSetting(QStringLiteral("Settings"), QStringLiteral("InstlDir"), QStringLiteral("/nonexistent/kestrin"));
    EXPECT_FALSE(Start());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].first.contains(QStringLiteral("/nonexistent/kestrin/kestrin.dat")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nonexistent/kestrin")));
}

} // namespace

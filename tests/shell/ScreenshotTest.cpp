/*
 * Saves a picture of the main window showing four notes with one row selected, and one of the
 * About box opened through its menu command. Nothing runs unless the folder variable is set, and
 * the folder is created after the base SetUp.
 */
#include "support/KestrinAppFixture.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/CModalSeam.h"
#include "resources/ResourceIds.h"

#include <QDialog>
#include <QDir>
#include <QMainWindow>

namespace {

// Pictures of the main window and the About box for the README. They are
// written only when KESTRIN_SCREENSHOTS names a folder.
class Screenshots : public KestrinAppFixture
{
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set KESTRIN_SCREENSHOTS to a folder to take the pictures";
        KestrinAppFixture::SetUp();
        // The result is not checked here; a folder that could not be made shows up as a failed
        // save in Save.
        QDir().mkpath(m_folder);
    }

    void Save(QWidget& widget, const QString& name) const
    {
        const QPixmap picture = widget.grab();
        // A null grab or a failed write stops the test at that point.
        ASSERT_FALSE(picture.isNull());
        ASSERT_TRUE(picture.save(QDir(m_folder).filePath(name)));
    }

    QString m_folder;
};

TEST_F(Screenshots, MainWindowAndAboutBox)
{
    WriteNotes({{QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("Call the plumber"), QStringLiteral("Phone Call"), QString()},
                {QStringLiteral("03/11/1998 09:00:00 AM"), QStringLiteral("Quarterly review"), QStringLiteral("Meeting"), QStringLiteral("agenda")},
                {QStringLiteral("04/02/1998 06:45:12 PM"), QStringLiteral("Bank details"), QStringLiteral("Miscellaneous"), QStringLiteral("1234"), 234},
                {QStringLiteral("05/20/1998 11:30:00 AM"), QStringLiteral("Birthday ideas"), QStringLiteral("Quick Note"), QString()}});
    ASSERT_TRUE(Start());
    SelectRow(1);
    Save(Window(), QStringLiteral("main-window.png"));
    // Pushed before the menu command, because the About box's modal run consumes it; the script
    // saves the picture and then closes with OK.
    CModalSeam::Push([this](CDialog& about) {
        Save(*about.GetWindow(), QStringLiteral("about-box.png"));
        about.PressOk();
    });
    ChooseMenuItem(ID_SHOW_ABOUT);
}

} // namespace

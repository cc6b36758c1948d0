/*
 * Writes pictures of the main window and of each command's dialog into the folder named by
 * KESTRIN_SCREENSHOTS, and skips entirely when that variable is empty. The test seeds four notes,
 * one of them locked, starts the app, selects a row and saves the window. For each dialog, Take
 * queues a handler on Modal() and then chooses the menu command, so the handler runs once the
 * dialog is up: it fills fields, grabs the dialog and closes it.
 */
#include "support/DialogInput.h"
#include "support/KestrinAppFixture.h"

#include "store/CNoteInfo.h"

#include <QDialog>
#include <QDir>
#include <QMainWindow>

using namespace DialogInput;

namespace {

// Pictures of the main window and every dialog for the README. They are
// taken only when KESTRIN_SCREENSHOTS names the folder to put them in.
class Screenshots : public KestrinAppFixture
{
protected:
    void SetUp() override
    {
        // The variable is read before the base SetUp, so an unset folder skips the test without
        // starting anything; mkpath also returns true when the folder already exists.
        m_folder = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set KESTRIN_SCREENSHOTS to a folder to take the pictures";
        KestrinAppFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }

    void Save(QWidget& widget, const QString& name) const
    {
        const QString path = QDir(m_folder).filePath(name);
        // EXPECT rather than ASSERT, so one failed save is reported with its path and the
        // remaining pictures are still taken.
        EXPECT_TRUE(widget.grab().save(path)) << qPrintable(path);
    }

    // Runs the command's dialog, lets fill set it up, takes its picture and
    // closes it.
    void Take(Command command, const QString& name, const std::function<void(QDialog&)>& fill = {})
    {
        // The handler is pushed before the menu command runs so it is waiting when the modal
        // dialog opens; name and fill are captured by copy.
        Modal().Push([this, name, fill](QDialog& dialog) {
            if (fill)
                fill(dialog);
            Save(dialog, name);
            DialogInput::PressClose(dialog);
        });
        ChooseMenuItem(command);
    }

    QString m_folder;
};

TEST_F(Screenshots, MainWindowAndDialogs)
{
    WriteNotes({{QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("Call the plumber"), QStringLiteral("Phone Call"), QString()},
                {QStringLiteral("03/11/1998 09:00:00 AM"), QStringLiteral("Budget meeting"), QStringLiteral("Meeting"),
                 QStringLiteral("Agenda:\r\n- travel costs for March\r\n- the new printer\r\n\r\n"
                                "Ask Dana for last year's figures.")},
                {QStringLiteral("04/02/1998 06:45:12 PM"), QStringLiteral("Bank details"), QStringLiteral("Miscellaneous"),
                 QStringLiteral("1234"), NOTE_LOCKED},
                {QStringLiteral("05/20/1998 11:30:00 AM"), QStringLiteral("Birthday ideas"), QStringLiteral("Quick Note"), QString()}});
    ASSERT_TRUE(Start());
    // Row 1 is the second note written, the one whose body spans several lines, and the openNote
    // below shows it.
    SelectRow(1);
    Save(Window(), QStringLiteral("main-window.png"));

    Take(&Actions::about, QStringLiteral("about-box.png"));
    Take(&Actions::openNote, QStringLiteral("note-dialog.png"));
    // Row 2 is the note written with NOTE_LOCKED, so openNote brings up the password prompt
    // instead of the note.
    SelectRow(2);
    Take(&Actions::openNote, QStringLiteral("unlock-dialog.png"),
         [](QDialog& dialog) { Type(dialog, "password", QStringLiteral("kestrel")); });
    Take(&Actions::find, QStringLiteral("find-dialog.png"), [](QDialog& dialog) {
        Type(dialog, "findText", QStringLiteral("budget"));
        SetCheck(dialog, "titlesOnly", true);
    });
    Take(&Actions::editCategories, QStringLiteral("category-dialog.png"), [](QDialog& dialog) {
        Type(dialog, "categoryName", QStringLiteral("Travel"));
        // Selecting item 1 and then handing focus back to the name field shows a list selection
        // and the typed name together.
        Find<QListWidget>(dialog, "categoryList")->item(1)->setSelected(true);
        Find<QWidget>(dialog, "categoryName")->setFocus();
    });
    Take(&Actions::changePassword, QStringLiteral("password-dialog.png"), [](QDialog& dialog) {
        Type(dialog, "newPassword", QStringLiteral("kestrel"));
        Type(dialog, "confirmPassword", QStringLiteral("kes"));
    });
}

} // namespace

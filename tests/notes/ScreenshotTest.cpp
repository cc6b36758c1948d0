#include "notes/NoteCommandsFixture.h"

#include <QDialog>
#include <QDir>

namespace {

// Pictures of the note dialog and the unlock check for the documentation,
// taken only when KESTRIN_SCREENSHOTS names the folder to put them in.
class Screenshots : public NoteCommands
{
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set KESTRIN_SCREENSHOTS to a folder to take the pictures";
        NoteCommands::SetUp();
    }

    // Saves the dialog's picture under the file name, then closes it.
    void TakeAndClose(CDialog& dialog, const QString& file) const
    {
        const QString path = QDir(m_folder).filePath(file);
        EXPECT_TRUE(dialog.GetWindow()->grab().save(path)) << qPrintable(path);
        dialog.PressClose();
    }

    QString m_folder;
};

TEST_F(Screenshots, NoteDialogs)
{
    ASSERT_TRUE(QDir().mkpath(m_folder));
    WriteNotes({{QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("Budget meeting"), QStringLiteral("Meeting"),
                 QStringLiteral("Agenda:\r\n- travel costs for March\r\n- the new printer\r\n\r\n"
                                "Ask Dana for last year's figures.")},
                {QStringLiteral("03/11/1998 09:12:40 AM"), QStringLiteral("Diary"), QStringLiteral("Miscellaneous"),
                 QStringLiteral("dear diary"), NOTE_LOCKED}});
    ASSERT_TRUE(Start());

    SelectRow(0);
    CModalSeam::Push([this](CDialog& dialog) { TakeAndClose(dialog, QStringLiteral("note-dialog.png")); });
    ChooseMenuItem(ID_NOTE_OPEN);

    SelectRow(1);
    CModalSeam::Push([this](CDialog& dialog) {
        QTest::keyClicks(DialogInput::Find<QLineEdit>(dialog, IDC_UNLOCK_PASSWORD), QStringLiteral("kestrel"));
        TakeAndClose(dialog, QStringLiteral("unlock-dialog.png"));
    });
    ChooseMenuItem(ID_NOTE_OPEN);
}

} // namespace

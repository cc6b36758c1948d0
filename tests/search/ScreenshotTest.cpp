/*
 * Takes pictures of the find, category and change-password dialogs for the documentation. Each
 * dialog is opened through its menu command in a started application, with a pushed script that
 * fills it, saves its picture into the folder and closes it. The test is skipped unless the folder
 * variable is set.
 */
#include "search/DialogInput.h"
#include "support/KestrinAppFixture.h"

#include "platform/ui/CModalSeam.h"
#include "resources/ResourceIds.h"

#include <QDialog>
#include <QDir>
#include <QPixmap>

using namespace DialogInput;

namespace {

// Pictures of the dialogs for the documentation, taken only when
// KESTRIN_SCREENSHOTS names the folder to put them in.
class SearchScreenshots : public KestrinAppFixture
{
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
        // Skipping before the base SetUp leaves the application fixture unprepared when no
        // pictures will be taken.
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set KESTRIN_SCREENSHOTS to a folder to take the pictures";
        KestrinAppFixture::SetUp();
    }

    // Runs the command's dialog, lets fill set it up, takes its picture and
    // closes it.
    void Take(quint32 command, const QString& file, std::function<void(CDialog&)> fill)
    {
        // The script must be pushed before the menu command opens the dialog, because that modal
        // run consumes it. The file name and fill are copied into the lambda.
        CModalSeam::Push([this, file, fill](CDialog& dialog) {
            fill(dialog);
            const QString path = QDir(m_folder).filePath(file);
            EXPECT_TRUE(dialog.GetWindow()->grab().save(path)) << qPrintable(path);
            dialog.PressClose();
        });
        ChooseMenuItem(command);
    }

    QString m_folder;
};

TEST_F(SearchScreenshots, OfTheFindCategoryAndPasswordDialogs)
{
    // The folder is made before any dialog opens, so every save has a place to go.
    ASSERT_TRUE(QDir().mkpath(m_folder));
    ASSERT_TRUE(Start());
    Take(ID_NOTE_FIND, QStringLiteral("find-dialog.png"), [](CDialog& dialog) {
        Type(dialog, IDC_FIND_TEXT, QStringLiteral("budget"));
        SetCheck(dialog, IDC_FIND_TITLES_ONLY, true);
    });
    Take(ID_CATEGORY_EDIT, QStringLiteral("category-dialog.png"), [](CDialog& dialog) {
        Type(dialog, IDC_CATEGORY_NAME, QStringLiteral("Travel"));
        QListWidget* list = Find<QListWidget>(dialog, IDC_CATEGORY_LIST);
        // item(1) requires the category list to hold at least two entries when the dialog opens.
        list->item(1)->setSelected(true);
        dialog.GetDlgItem(IDC_CATEGORY_NAME)->setFocus();
    });
    Take(ID_PASSWORD_CHANGE, QStringLiteral("password-dialog.png"), [](CDialog& dialog) {
        Type(dialog, IDC_PASSWORD_NEW, QStringLiteral("kestrel"));
        Type(dialog, IDC_PASSWORD_CONFIRM, QStringLiteral("kes"));
    });
}

} // namespace

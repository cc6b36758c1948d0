/*
 * Drives the category dialog through the Edit Categories menu action, with a pushed script acting
 * as the user. It checks the document's categories in their order, the dialog's case-insensitively
 * sorted list, the modified flag and the notes. Adding trims the typed text and skips blanks and
 * texts already listed with the same case, and the box holds at most 24 characters. Deleting
 * removes each selected entry from both lists, matching a dialog entry to the first equal document
 * category, and leaves notes' categories alone. OK and the close box both keep the changes.
 */
#include "support/DialogInput.h"
#include "support/KestrinAppFixture.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "view/ViewColumns.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace DialogInput;

namespace {

// The categories the document holds after Start() when no data file was written, in document
// order.
const QStringList DEFAULTS{QStringLiteral("Meeting"), QStringLiteral("Quick Note"), QStringLiteral("Phone Call"),
                           QStringLiteral("Miscellaneous")};

class CategoryList : public KestrinAppFixture
{
protected:
    // Reads the categories by index, so the document's own order is compared, not the sorted order
    // the dialog shows.
    QStringList DocumentCategories() const
    {
        QStringList categories;
        for (qsizetype index = 0; index < Doc().GetCategoryCount(); ++index)
            categories << Doc().GetCategoryAt(index);
        return categories;
    }

    static QStringList Entries(const QDialog& dialog)
    {
        QStringList entries;
        const QListWidget* list = Find<QListWidget>(dialog, "categoryList");
        for (int row = 0; row < list->count(); ++row)
            entries << list->item(row)->text();
        return entries;
    }

    // Selects the entries with a click each, as a user of the
    // multiple-selection list does.
    static void SelectEntries(const QDialog& dialog, std::initializer_list<int> rows)
    {
        QListWidget* list = Find<QListWidget>(dialog, "categoryList");
        for (int row : rows) {
            // Scrolling first keeps the centre of visualItemRect inside the viewport; each click
            // adds its entry to those already selected, which the three-row delete relies on.
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(row)).center());
        }
    }

    // Runs the dialog from the menu; the script is the user.
    void EditCategories(std::function<void(QDialog&)> script)
    {
        // The script has to be queued before the menu item opens the modal dialog; a pending count
        // still at one means no dialog took it.
        Modal().Push(std::move(script));
        ChooseMenuItem(&Actions::editCategories);
        EXPECT_EQ(Modal().PendingCount(), 0) << "the dialog did not come up";
    }

    // A data file whose category list is the given one.
    void WriteCategories(const QStringList& categories) const
    {
        QDir().mkpath(QFileInfo(DefaultDataPath()).absolutePath());
        CKestrinDoc doc;
        // The defaults are removed first so the saved file holds exactly the given list,
        // duplicates included.
        while (doc.GetCategoryCount() > 0)
            doc.RemoveCategory(0);
        for (const QString& category : categories)
            doc.AddCategory(category);
        // Saved where Start() loads from, so the next Start() sees this list.
        doc.DataFile().SetPathName(DefaultDataPath());
        ASSERT_TRUE(doc.SaveDocument()) << qPrintable(doc.ErrorString());
    }
};

TEST_F(CategoryList, AddsTheTrimmedTextOnceAndIgnoresBlankAndListedTexts)
{
    struct Case
    {
        QString typed;
        QString added; // empty: nothing is added
    };
    // The cases run in order against one open dialog: the fourth adds "Travel", so the fifth is
    // refused as listed, while "travel" is still added because the check is case-sensitive; 25 z's
    // are cut to 24.
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("  Meeting "), QString()},
        {QStringLiteral("  Travel  "), QStringLiteral("Travel")},
        {QStringLiteral("Travel"), QString()},
        {QStringLiteral("travel"), QStringLiteral("travel")},
        {QString(25, u'z'), QString(24, u'z')},
    };
    ASSERT_TRUE(Start());
    EditCategories([&](QDialog& dialog) {
        EXPECT_EQ(Entries(dialog), (QStringList{QStringLiteral("Meeting"), QStringLiteral("Miscellaneous"),
                                                QStringLiteral("Phone Call"), QStringLiteral("Quick Note")}));
        QStringList expected = DEFAULTS;
        for (const Case& c : cases) {
            SCOPED_TRACE(qPrintable(c.typed));
            const bool modifiedBefore = Doc().HasChanges();
            Type(dialog, "categoryName", c.typed);
            Click(dialog, "addButton");
            if (!c.added.isEmpty())
                expected << c.added;
            EXPECT_EQ(DocumentCategories(), expected);
            // A stable case-insensitive sort keeps equal texts in the order they were added, so
            // the dialog is expected to show Quick Note, Travel, travel, then the z's.
            QStringList sorted = expected;
            std::ranges::stable_sort(sorted, [](const QString& a, const QString& b) {
                return QString::compare(a, b, Qt::CaseInsensitive) < 0;
            });
            EXPECT_EQ(Entries(dialog), sorted);
            // Once something has been added the flag stays set, so later refused texts still see
            // it true.
            EXPECT_EQ(Doc().HasChanges(), modifiedBefore || !c.added.isEmpty());
            // After Add the box keeps what was typed, untrimmed, but never beyond 24 characters.
            EXPECT_EQ(Text(dialog, "categoryName"), c.typed.left(24)) << "the box keeps its text";
        }
        EXPECT_TRUE(Find<QListWidget>(dialog, "categoryList")->selectedItems().isEmpty());
        DialogInput::PressOk(dialog);
    });
    EXPECT_TRUE(m_messages.empty()) << "nothing the dialog refuses is shown";
}

TEST_F(CategoryList, EnterAddsAndKeepsTheDialogOpenAndTheCloseBoxKeepsTheChanges)
{
    ASSERT_TRUE(Start());
    EditCategories([this](QDialog& dialog) {
        Type(dialog, "categoryName", QStringLiteral("Books"));
        // Return in the name box adds, as the Add button does, instead of accepting the dialog.
        QTest::keyClick(Find<QLineEdit>(dialog, "categoryName"), Qt::Key_Return);
        EXPECT_TRUE(IsOpen(dialog));
        EXPECT_EQ(DocumentCategories().last(), QStringLiteral("Books"));
        DialogInput::PressClose(dialog);
    });
    EXPECT_EQ(DocumentCategories(), DEFAULTS + QStringList{QStringLiteral("Books")});
    EXPECT_TRUE(Doc().HasChanges());
}

TEST_F(CategoryList, DeletesEverySelectedEntryFromBothListsAndLeavesNotesAlone)
{
    // A single note filed under Phone Call, a category this test deletes.
    WriteNotes({{QString(), QStringLiteral("call"), QStringLiteral("Phone Call"), QString()}});
    ASSERT_TRUE(Start());
    EditCategories([this](QDialog& dialog) {
        Click(dialog, "deleteButton");
        EXPECT_FALSE(Doc().HasChanges()) << "Delete without a selection does nothing";
        // Sorted: Meeting, Miscellaneous, Phone Call, Quick Note.
        SelectEntries(dialog, {0, 2, 3});
        Click(dialog, "deleteButton");
        EXPECT_EQ(Entries(dialog), QStringList{QStringLiteral("Miscellaneous")});
        DialogInput::PressOk(dialog);
    });
    EXPECT_EQ(DocumentCategories(), QStringList{QStringLiteral("Miscellaneous")});
    EXPECT_TRUE(Doc().HasChanges());
    // The note keeps its category, now no longer listed, both in the document and in the list
    // view's category column.
    EXPECT_EQ(Doc().GetNoteAt(0)->m_strCategory, QStringLiteral("Phone Call"));
    EXPECT_EQ(ColumnTexts(COLUMN_CATEGORY), QStringList{QStringLiteral("Phone Call")});
}

TEST_F(CategoryList, AnEntryIsLinkedToTheFirstEqualTextOfTheDocument)
{
    // With Work, Home, Work in the document the dialog shows Home, Work, Work; deleting the second
    // Work removes the first Work of the document, leaving Home, Work, and deleting the remaining
    // Work leaves Home.
    WriteCategories({QStringLiteral("Work"), QStringLiteral("Home"), QStringLiteral("Work")});
    ASSERT_TRUE(Start());
    EditCategories([this](QDialog& dialog) {
        EXPECT_EQ(Entries(dialog), (QStringList{QStringLiteral("Home"), QStringLiteral("Work"), QStringLiteral("Work")}));
        SelectEntries(dialog, {2});
        Click(dialog, "deleteButton");
        EXPECT_EQ(Entries(dialog), (QStringList{QStringLiteral("Home"), QStringLiteral("Work")}));
        EXPECT_EQ(DocumentCategories(), (QStringList{QStringLiteral("Home"), QStringLiteral("Work")}));
        SelectEntries(dialog, {1});
        Click(dialog, "deleteButton");
        DialogInput::PressOk(dialog);
    });
    EXPECT_EQ(DocumentCategories(), QStringList{QStringLiteral("Home")});
}

TEST_F(CategoryList, AddingAndDeletingTheSameTextLeavesTheListButMarksTheDocument)
{
    ASSERT_TRUE(Start());
    EditCategories([this](QDialog& dialog) {
        // "Aardvark" sorts first, so row 0 is the entry just added; the list ends as it began, yet
        // the test expects the modified flag set.
        Type(dialog, "categoryName", QStringLiteral("Aardvark"));
        Click(dialog, "addButton");
        SelectEntries(dialog, {0});
        Click(dialog, "deleteButton");
        DialogInput::PressOk(dialog);
    });
    EXPECT_EQ(DocumentCategories(), DEFAULTS);
    EXPECT_TRUE(Doc().HasChanges());
}

} // namespace

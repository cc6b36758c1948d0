#include "support/NoteCommandsFixture.h"

#include "store/CKestrinDoc.h"
#include "view/ViewColumns.h"

#include <functional>
#include <iterator>

namespace {

// The rows' order is the list's own: a sort or a new note changes it and
// leaves the document's order as it is. Every command must act on the note
// of the row the user chose, never on the document's note at that place.
class RowOrder : public NoteCommands
{
protected:
    // The document holds charlie, alpha, bravo, in that order.
    void StartWithThreeNotes()
    {
        WriteNotes({{QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("charlie"), QString(), QStringLiteral("c")},
                    {QStringLiteral("03/11/1998 09:00:00 AM"), QStringLiteral("alpha"), QString(), QStringLiteral("a")},
                    {QStringLiteral("03/12/1998 10:00:00 AM"), QStringLiteral("bravo"), QString(), QStringLiteral("b")}});
        ASSERT_TRUE(Start());
    }

    // The document's titles in its order, with the note of that title
    // marked as the action leaves i
    QStringList DocumentTitles() const
    {
        QStringList titles;
        for (qsizetype i = 0; i < Doc().GetNoteCount(); ++i) {
            const CNoteInfo* note = Doc().GetNoteAt(i);
            titles << note->m_strTitle + (note->IsLocked() ? QStringLiteral(" (locked)") : QString());
        }
        return titles;
    }
};

TEST_F(RowOrder, EveryCommandChangesTheNoteOfTheChosenRow)
{
    struct Order
    {
        const char* name;
        std::function<void()> make;
        // The title row 1 shows then.
        const char* rowOneTitle;
    };
    const Order orders[] = {
        {"sorted by title", [this] { ClickHeading(COLUMN_TITLE); }, "bravo"},
        {"after a new note", [this] {
             PushNoteDialog({QStringLiteral("delta"), std::nullopt, QStringLiteral("d")});
             ChooseMenuItem(&Actions::newNote);
         }, "charlie"},
    };
    struct Action
    {
        const char* name;
        std::function<void()> run;
        // The document's titles afterwards, for each order.
        QStringList afterSorted;
        QStringList afterNew;
    };
    const Action actions[] = {
        {"open",
         [this] {
             PushNoteDialog({QStringLiteral("opened"), std::nullopt, std::nullopt});
             ChooseMenuItem(&Actions::openNote);
         },
         {"charlie", "alpha", "opened"}, {"opened", "alpha", "bravo", "delta"}},
        {"delete", [this] { ChooseMenuItem(&Actions::deleteNote); }, {"charlie", "alpha"},
         {"alpha", "bravo", "delta"}},
        {"lock", [this] { ChooseMenuItem(&Actions::lockNote); }, {"charlie", "alpha", "bravo (locked)"},
         {"charlie (locked)", "alpha", "bravo", "delta"}},
        {"retitle", [this] { EditTitle(1, QStringLiteral("renamed"), Qt::Key_Return); },
         {"charlie", "alpha", "renamed"}, {"renamed", "alpha", "bravo", "delta"}},
    };
    for (size_t o = 0; o < std::size(orders); ++o) {
        const Order& order = orders[o];
        for (const Action& action : actions) {
            SCOPED_TRACE(std::string(order.name) + ", " + action.name);
            StartWithThreeNotes();
            order.make();
            ASSERT_EQ(ColumnTexts(COLUMN_TITLE).value(1), QString::fromLatin1(order.rowOneTitle));
            SelectRow(1);
            action.run();
            EXPECT_EQ(DocumentTitles(), o == 0 ? action.afterSorted : action.afterNew);
            Stop();
        }
    }
}

} // namespace

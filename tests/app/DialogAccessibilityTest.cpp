#include "support/DialogInput.h"
#include "support/KestrinAppFixture.h"
#include "support/QStringPrinter.h"
#include "support/RecordingAccessibility.h"

#include "store/CNoteInfo.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>

#include <algorithm>
#include <optional>

using namespace DialogInput;

namespace {

using Event = RecordingAccessibility::Event;

// The dialogs with a screen reader listening, driven by the keyboard.
class DialogAccessibility : public KestrinAppFixture
{
protected:
    void SetUp() override
    {
        KestrinAppFixture::SetUp();
        WriteNotes({{QString(), QStringLiteral("diary"), QString(), QStringLiteral("dear diary"), NOTE_LOCKED}});
        RecordingAccessibility::Instance().Clear();
        RecordingAccessibility::Instance().setActive(true);
        ASSERT_TRUE(Start());
        SelectRow(0);
    }

    void TearDown() override
    {
        RecordingAccessibility::Instance().setActive(false);
        RecordingAccessibility::Instance().Clear();
        KestrinAppFixture::TearDown();
    }

    // Runs the command; the script is the user in its dialog.
    void InDialog(Command command, std::function<void(QDialog&)> script)
    {
        Modal().Push(std::move(script));
        RecordingAccessibility::Instance().Clear();
        ChooseMenuItem(command);
        EXPECT_EQ(Modal().PendingCount(), 0) << "the dialog did not come up";
    }

    // Presses the key where the focus is, and takes the events it caused.
    static std::vector<Event> Press(QKeyCombination keys)
    {
        RecordingAccessibility::Instance().Clear();
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        std::vector<Event> events = RecordingAccessibility::Instance().Events();
        RecordingAccessibility::Instance().Clear();
        return events;
    }
};

QString FocusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The events of these types, in order.
std::vector<Event> OfType(const std::vector<Event>& events, std::initializer_list<QAccessible::Event> types)
{
    std::vector<Event> found;
    std::ranges::copy_if(events, std::back_inserter(found),
                         [&](const Event& e) { return std::ranges::find(types, e.type) != types.end(); });
    return found;
}

// The last focus a screen reader was told of, if any.
std::optional<Event> LastFocus(const std::vector<Event>& events)
{
    const std::vector<Event> focus = OfType(events, {QAccessible::Focus});
    return focus.empty() ? std::nullopt : std::optional<Event>(focus.back());
}

struct DialogCase
{
    const char* caption;
    Command command;
    // The form's tab stops in their order.
    QStringList tabStops;
};

const DialogCase DIALOGS[] = {
    {"Note", &Actions::newNote, {"title", "text", "category"}},
    {"Unlock Note", &Actions::openNote, {"password"}},
    {"Find", &Actions::find, {"findText", "matchCase", "titlesOnly"}},
    {"Edit Category List", &Actions::editCategories, {"categoryName", "categoryList", "addButton", "deleteButton"}},
    {"Change Password", &Actions::changePassword, {"oldPassword", "newPassword", "confirmPassword"}},
    {"About Kestrin", &Actions::about, {}},
};

// Tab goes from the form's last tab stop to the caption's OK and on to the
// form's first; a screen reader hears the OK by its name. A dialog without
// tab stops of its own opens on its OK.
TEST_F(DialogAccessibility, TheCaptionsOkIsTheLastTabStopOfEveryDialogAndSaysItsName)
{
    for (const DialogCase& dialog : DIALOGS) {
        SCOPED_TRACE(dialog.caption);
        QStringList visited;
        std::optional<Event> okFocus;
        InDialog(dialog.command, [&](QDialog& window) {
            EXPECT_EQ(window.windowTitle(), QString::fromLatin1(dialog.caption));
            QAbstractButton* ok = Find<QAbstractButton>(window, "captionOk");
            // Where the dialog opens on the OK, its opening focus tells it.
            okFocus = LastFocus(RecordingAccessibility::Instance().Events());
            if (okFocus && okFocus->object != ok)
                okFocus.reset();
            visited << FocusName();
            for (qsizetype stop = 0; stop <= dialog.tabStops.size(); ++stop) {
                const std::optional<Event> focus = LastFocus(Press(Qt::Key_Tab));
                visited << FocusName();
                if (focus && focus->object == ok)
                    okFocus = focus;
            }
            PressClose(window);
        });
        const QStringList expected = dialog.tabStops + QStringList{"captionOk"}
                                   + QStringList{dialog.tabStops.value(0, QStringLiteral("captionOk"))};
        EXPECT_EQ(visited, expected);
        ASSERT_TRUE(okFocus) << "Tab onto the OK was not heard";
        EXPECT_EQ(okFocus->name, QStringLiteral("OK"));
    }
}

TEST_F(DialogAccessibility, TheAboutBoxOpensOnItsOkWhichEnterPresses)
{
    std::optional<Event> opened;
    InDialog(&Actions::about, [&](QDialog& window) {
        opened = LastFocus(RecordingAccessibility::Instance().Events());
        EXPECT_EQ(FocusName(), QStringLiteral("captionOk"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(IsOpen(window));
    });
    ASSERT_TRUE(opened) << "the About box gave nothing the focus";
    EXPECT_EQ(opened->name, QStringLiteral("OK"));
}

// The combo box is called by its label, whatever is typed into it, and
// holds the typed text as its value.
TEST_F(DialogAccessibility, TheCategoryBoxKeepsItsNameWhileTyping)
{
    InDialog(&Actions::newNote, [&](QDialog& window) {
        auto* category = Find<QComboBox>(window, "category");
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(category);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->role(), QAccessible::ComboBox);
        EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Category"));
        category->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(category->lineEdit(), QStringLiteral("ring"));
        EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Category"));
        EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("ring"));
        // The typing goes into its text box, the child a reader follows.
        QAccessibleInterface* text = box->focusChild();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->object(), category->lineEdit());
        EXPECT_EQ(box->indexOfChild(text), 1);
        EXPECT_EQ(box->child(1)->object(), category->lineEdit());
        EXPECT_EQ(text->textInterface()->text(0, text->textInterface()->characterCount()), QStringLiteral("ring"));
        PressClose(window);
    });
}

// The arrows move the focus through the categories without selecting;
// each focused entry tells whether it is selected, and Space tells its
// new state. Entries sorted: Meeting, Miscellaneous, Phone Call, Quick Note.
TEST_F(DialogAccessibility, TheFocusedCategoryTellsWhetherItIsSelected)
{
    struct Step
    {
        Qt::Key key;
        QAccessible::Event type;
        QString entry;
        bool selected;
    };
    const Step steps[] = {
        {Qt::Key_Tab, QAccessible::Focus, QStringLiteral("Meeting"), false},
        {Qt::Key_Down, QAccessible::Focus, QStringLiteral("Miscellaneous"), false},
        {Qt::Key_Space, QAccessible::SelectionAdd, QStringLiteral("Miscellaneous"), true},
        {Qt::Key_Down, QAccessible::Focus, QStringLiteral("Phone Call"), false},
        {Qt::Key_Up, QAccessible::Focus, QStringLiteral("Miscellaneous"), true},
        {Qt::Key_Space, QAccessible::SelectionRemove, QStringLiteral("Miscellaneous"), false},
    };
    InDialog(&Actions::editCategories, [&](QDialog& window) {
        ASSERT_EQ(FocusName(), QStringLiteral("categoryName"));
        for (const Step& step : steps) {
            SCOPED_TRACE(step.entry.toStdString() + " " + std::to_string(step.key));
            const std::vector<Event> events =
                OfType(Press(step.key), {QAccessible::Focus, QAccessible::SelectionAdd, QAccessible::SelectionRemove});
            // The last word is the entry's: a reader stays on what it
            // heard last.
            ASSERT_FALSE(events.empty());
            const Event& said = events.back();
            EXPECT_EQ(said.type, step.type);
            EXPECT_EQ(said.name, step.entry);
            EXPECT_TRUE(said.state.selectable);
            EXPECT_TRUE(said.state.focused);
            EXPECT_EQ(bool(said.state.selected), step.selected);
        }
        // The multiple selection is as the user left it.
        EXPECT_TRUE(Find<QListWidget>(window, "categoryList")->selectedItems().isEmpty());
        PressClose(window);
    });
}

struct BoxCase
{
    const char* name;
    Command command;
    // The box, and the widget that holds the focus for it.
    const char* focusOwner;
    QLineEdit* (*box)(const QDialog&);
};

const BoxCase BOXES[] = {
    {"a one-line box", &Actions::editCategories, "categoryName",
     [](const QDialog& d) { return Find<QLineEdit>(d, "categoryName"); }},
    {"the category box", &Actions::newNote, "category",
     [](const QDialog& d) { return Find<QComboBox>(d, "category")->lineEdit(); }},
};

// The focus events of the owner and the caret and selection events of the
// box, in order.
std::vector<Event> EnteringEvents(const std::vector<Event>& events, const QWidget* owner, const QLineEdit* box)
{
    std::vector<Event> found;
    for (const Event& e : events) {
        const bool caret = e.type == QAccessible::TextCaretMoved || e.type == QAccessible::TextSelectionChanged;
        if ((e.type == QAccessible::Focus && e.object == owner) || (caret && e.object == box))
            found.push_back(e);
    }
    return found;
}

// Tab into a box tells of its focus first, then of its caret and of the
// text it selected: all of it, when it holds a text.
TEST_F(DialogAccessibility, ABoxEnteredByTabIsFocusedBeforeItsCaretMoves)
{
    for (const BoxCase& entered : BOXES) {
        SCOPED_TRACE(entered.name);
        InDialog(entered.command, [&](QDialog& window) {
            auto* owner = Find<QWidget>(window, entered.focusOwner);
            QLineEdit* box = entered.box(window);
            for (const QString& text : {QString(), QStringLiteral("ring")}) {
                SCOPED_TRACE(text.toStdString());
                box->setText(text);
                // Round once through the dialog back to the box.
                std::vector<Event> events;
                for (int presses = 0; presses < 10 && (presses == 0 || QApplication::focusWidget() != owner); ++presses)
                    events = Press(Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), owner);
                const std::vector<Event> heard = EnteringEvents(events, owner, box);
                ASSERT_GE(heard.size(), 2U) << "no caret or selection was told";
                EXPECT_EQ(heard.front().type, QAccessible::Focus);
                const std::vector<Event> selections = OfType(heard, {QAccessible::TextSelectionChanged});
                ASSERT_FALSE(selections.empty());
                EXPECT_EQ(selections.back().caret, text.size());
                if (!text.isEmpty()) {
                    EXPECT_EQ(selections.back().selectionStart, 0);
                    EXPECT_EQ(selections.back().selectionEnd, text.size());
                }
            }
            PressClose(window);
        });
    }
}

// A second start in the same process installs the program's filters of
// accessibility events again: each event still reaches the bridge once.
TEST_F(DialogAccessibility, FiltersInstalledAgainPassEachEventOnce)
{
    Stop();
    ASSERT_TRUE(Start());
    RecordingAccessibility::Instance().Clear();
    QObject object;
    QAccessibleValueChangeEvent event(&object, QStringLiteral("once"));
    QAccessible::updateAccessibility(&event);
    const auto& heard = RecordingAccessibility::Instance().Heard();
    EXPECT_EQ(std::ranges::count_if(heard, [](const auto& said) { return said.text == u"once"; }), 1);
}

} // namespace

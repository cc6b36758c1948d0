/*
 * Tests the caption dialog base through a small sample form, with CModalRuns running each dialog.
 * A script pushed with Push runs inside Run against the shown dialog, and the recorder collects
 * message texts and captions instead of showing them. Strict mode together with the TearDown
 * checks makes every test use up its scripts and answer every dialog and message. The cases cover
 * tab order around the form and the caption's OK button, validation on OK, cancelling, which key
 * confirms, and runs after CancelAll. The last test uses CModalRuns without the fixture.
 */
#include "support/DialogInput.h"

#include "ui/CCaptionDialog.h"
#include "ui/CModalRuns.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace DialogInput;

namespace {

// The limits Validate enforces; they are the 5 and 3 in the expected messages.
constexpr int FIRST_LIMIT = 5;
constexpr int SECOND_LIMIT = 3;

// A small form on the base: two limited boxes with a multi-line box and a
// check box between them, and, when asked for, a default "Add" button and
// a plain "Remove" button that count their presses.
class CSampleDlg : public CCaptionDialog
{
public:
    // Without buttons the form has exactly four tab stops, which the tab-order test counts on.
    CSampleDlg(CModalRuns& runs, bool withButtons)
        : CCaptionDialog(runs, nullptr)
    {
        Body()->setWindowTitle(QStringLiteral("Sample"));
        auto* layout = new QVBoxLayout(Body());
        m_first = Add<QLineEdit>(layout, "first");
        m_body = Add<QPlainTextEdit>(layout, "body");
        // Without this, Tab would insert a tab character into the box instead of moving to "flag".
        m_body->setTabChangesFocus(true);
        Add<QCheckBox>(layout, "flag");
        m_second = Add<QLineEdit>(layout, "second");
        if (!withButtons)
            return;
        auto* add = Add<QPushButton>(layout, "add");
        add->setDefault(true);
        connect(add, &QPushButton::clicked, this, [this] { ++m_nAdded; });
        auto* remove = Add<QPushButton>(layout, "remove");
        // Not auto-default, so Qt does not make it the default button when it gets the focus; the
        // test still expects Enter on it to press it and not Add.
        remove->setAutoDefault(false);
        connect(remove, &QPushButton::clicked, this, [this] { ++m_nRemoved; });
    }

    // Public so the tests can read them after Run. m_nValidations counts every call to Validate,
    // whether it passes or fails.
    int m_nValidations = 0;
    int m_nAdded = 0;
    int m_nRemoved = 0;

protected:
    bool Validate() override
    {
        ++m_nValidations;
        // With && a failing first box stops the check before the second box is looked at, so only
        // one message comes out; the test expects the focus on the box that failed.
        return FitsLimit(*m_first, m_first->text().size(), FIRST_LIMIT)
            && FitsLimit(*m_second, m_second->text().size(), SECOND_LIMIT);
    }

private:
    template <class Control>
    Control* Add(QVBoxLayout* layout, const char* name)
    {
        // Parented to Body(), which owns the control. Qt's default tab order follows creation
        // order, so the order of the Add calls is the tab order.
        auto* control = new Control(Body());
        control->setObjectName(QString::fromLatin1(name));
        layout->addWidget(control);
        return control;
    }

    QLineEdit* m_first = nullptr;
    QPlainTextEdit* m_body = nullptr;
    QLineEdit* m_second = nullptr;
};

class CaptionDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        QApplication::setApplicationName(QStringLiteral("Test Program"));
        // In strict mode a run or message that no script answers fails at once instead of waiting.
        m_runs.SetStrict(true);
        m_runs.SetRecorder([this](const QString& text, const QString& caption) { m_messages.append({text, caption}); });
    }

    void TearDown() override
    {
        // Run after every test, so an unused Push or an unanswered dialog fails that test.
        EXPECT_EQ(m_runs.PendingCount(), 0) << "a script was left unused";
        EXPECT_EQ(m_runs.UnansweredCount(), 0) << "a dialog or message had no answer";
    }

    // Gives the control the focus and presses the key there, as a user does.
    static void PressKey(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        control->setFocus(Qt::OtherFocusReason);
        // The key goes to whatever actually holds the focus after setFocus, as a real key press
        // would.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    CModalRuns m_runs;
    QList<std::pair<QString, QString>> m_messages;
};

// Tab and Shift+Tab go round the form and the caption's OK, which comes
// after the form's last tab stop.
TEST_F(CaptionDialog, TheFormsTitleIsTheCaptionAndTheFirstTabStopHasTheFocus)
{
    // Six presses from "first": the four form stops, the caption's OK, then back to "first";
    // Backtab goes the other way round.
    const std::pair<Qt::Key, QStringList> cases[] = {
        {Qt::Key_Tab, {"first", "body", "flag", "second", "captionOk", "first"}},
        {Qt::Key_Backtab, {"first", "captionOk", "second", "flag", "body", "first"}},
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key);
        CSampleDlg dialog(m_runs, false);
        QStringList visited;
        // The structured binding is copied into the capture because it cannot be captured
        // directly. visited is captured by reference and filled while Run is going.
        m_runs.Push([&, key = key](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Sample"));
            EXPECT_EQ(Find<QLabel>(d, "caption")->text(), QStringLiteral("Sample"));
            // Records the focus before each press, so six entries come out.
            for (int i = 0; i < 6; ++i) {
                visited << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), key);
            }
            // Ends the run; the result does not matter here.
            PressClose(d);
        });
        m_runs.Run(dialog);
        EXPECT_EQ(visited, expected);
    }
}

TEST_F(CaptionDialog, TheCaptionsOkConfirmsOnlyWhatPassesAndNamesTheFirstBoxThatFails)
{
    CSampleDlg dialog(m_runs, false);
    m_runs.Push([&](QDialog& d) {
        Type(d, "first", QStringLiteral("toolong"));
        Type(d, "second", QStringLiteral("long"));
        PressOk(d);
        // The first failing box stops the check: one message, for it.
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_EQ(m_messages[0].first, QStringLiteral("Please enter no more than 5 characters."));
        EXPECT_EQ(m_messages[0].second, QStringLiteral("Test Program"));
        // A failed check leaves the dialog open.
        EXPECT_TRUE(IsOpen(d));
        EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(d, "first"));

        Type(d, "first", QStringLiteral("short"));
        PressOk(d);
        ASSERT_EQ(m_messages.size(), 2);
        EXPECT_EQ(m_messages[1].first, QStringLiteral("Please enter no more than 3 characters."));
        EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(d, "second"));

        Type(d, "second", QStringLiteral("abc"));
        PressOk(d);
        EXPECT_FALSE(IsOpen(d));
    });
    EXPECT_EQ(m_runs.Run(dialog), QDialog::Accepted);
    // Three presses of OK and one validation for each press.
    EXPECT_EQ(dialog.m_nValidations, 3);
    EXPECT_EQ(m_messages.size(), 2);
}

TEST_F(CaptionDialog, CancellingValidatesNothing)
{
    using Cancel = void (*)(QDialog&);
    // In the third case the script returns with the dialog still open, and the run still ends as
    // Rejected.
    const std::pair<const char*, Cancel> cases[] = {
        {"close box", [](QDialog& d) { PressClose(d); }},
        {"Escape", [](QDialog& d) { PressKey(Find<QWidget>(d, "first"), Qt::Key_Escape); }},
        {"left open by the script", [](QDialog&) {}},
    };
    for (const auto& [name, cancel] : cases) {
        SCOPED_TRACE(name);
        CSampleDlg dialog(m_runs, false);
        m_runs.Push([cancel](QDialog& d) {
            Type(d, "first", QStringLiteral("toolong"));
            cancel(d);
        });
        EXPECT_EQ(m_runs.Run(dialog), QDialog::Rejected);
        // The "toolong" text never gets checked, because cancelling does not validate.
        EXPECT_EQ(dialog.m_nValidations, 0);
    }
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(CaptionDialog, EnterConfirmsExceptInTheMultiLineBoxWhereCtrlEnterDoes)
{
    struct Case
    {
        const char* control;
        Qt::KeyboardModifiers modifiers;
        bool confirms;
    };
    // Plain Enter in the multi-line box breaks the line instead of confirming; Ctrl+Enter there
    // confirms.
    const Case cases[] = {
        {"first", Qt::NoModifier, true},   {"flag", Qt::NoModifier, true},
        {"second", Qt::NoModifier, true},  {"body", Qt::NoModifier, false},
        {"body", Qt::ControlModifier, true}, {"captionOk", Qt::NoModifier, true},
    };
    for (const auto& [control, modifiers, confirms] : cases) {
        SCOPED_TRACE(control);
        CSampleDlg dialog(m_runs, false);
        QString body;
        m_runs.Push([&, control = control, modifiers = modifiers](QDialog& d) {
            PressKey(Find<QWidget>(d, control), Qt::Key_Return, modifiers);
            body = Find<QPlainTextEdit>(d, "body")->toPlainText();
            // Closes the dialog when Enter did not confirm; when it did, the result stays
            // Accepted.
            PressClose(d);
        });
        EXPECT_EQ(m_runs.Run(dialog), confirms ? QDialog::Accepted : QDialog::Rejected);
        // The wanted Enter broke the line.
        EXPECT_EQ(body, confirms ? QString() : QStringLiteral("\n"));
    }
}

TEST_F(CaptionDialog, EnterPressesTheFocusedOrElseTheDefaultButtonAndTheFocusedOkConfirms)
{
    CSampleDlg dialog(m_runs, true);
    m_runs.Push([&](QDialog& d) {
        // Enter in a line edit presses the default Add, not the caption's OK.
        PressKey(Find<QWidget>(d, "first"), Qt::Key_Return);
        EXPECT_EQ(dialog.m_nAdded, 1);
        PressKey(Find<QWidget>(d, "remove"), Qt::Key_Return);
        EXPECT_EQ(dialog.m_nRemoved, 1);
        EXPECT_EQ(dialog.m_nAdded, 1);
        EXPECT_TRUE(IsOpen(d));
        // The focused OK confirms, not the default button.
        PressKey(Find<QWidget>(d, "captionOk"), Qt::Key_Return);
        EXPECT_EQ(dialog.m_nAdded, 1);
    });
    EXPECT_EQ(m_runs.Run(dialog), QDialog::Accepted);
    // Only the final OK press was validated.
    EXPECT_EQ(dialog.m_nValidations, 1);
}

TEST_F(CaptionDialog, ACancelOfEveryRunAfterAnOkKeepsTheOk)
{
    CSampleDlg dialog(m_runs, false);
    m_runs.Push([this](QDialog& d) {
        PressOk(d);
        // Cancelled during a run that OK has already accepted; the Accepted result stands.
        m_runs.CancelAll();
    });
    EXPECT_EQ(m_runs.Run(dialog), QDialog::Accepted);
    // While closing, a new run ends at once as cancelled and takes no script.
    m_runs.Push([](QDialog& d) { PressOk(d); });
    CSampleDlg another(m_runs, false);
    // The pushed script is not used here. CloseFinished ends the closing state, so the next Run
    // takes the script and accepts, which also leaves nothing for TearDown to flag.
    EXPECT_EQ(m_runs.Run(another), QDialog::Rejected);
    m_runs.CloseFinished();
    EXPECT_EQ(m_runs.Run(another), QDialog::Accepted);
}

TEST(ModalRuns, InStrictModeWhatNothingAnswersFailsAtOnce)
{
    CModalRuns runs;
    runs.SetStrict(true);
    CSampleDlg dialog(runs, false);
    // Nothing was pushed, so the run returns -1 and the dialog is never left shown.
    EXPECT_EQ(runs.Run(dialog), -1);
    EXPECT_FALSE(dialog.isVisible());
    runs.Show(QStringLiteral("unanswered"), QStringLiteral("caption"));
    EXPECT_EQ(runs.Ask(QStringLiteral("sure?"), QStringLiteral("caption"), {QStringLiteral("Yes"), QStringLiteral("No")}, 1, 1), 1);
    // The run, the message and the question each count as one unanswered item.
    EXPECT_EQ(runs.UnansweredCount(), 3);
}

} // namespace

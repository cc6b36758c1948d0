/*
 * Runs the exchange dialog through scripted modal runs and checks how its fields move between the
 * members and the controls. Loading fills the controls and saving reads them back; length rules
 * stop a save at the first failing field; and the multiline body converts line breaks in both
 * directions. Each test sets members, pushes a script that inspects and edits the open dialog
 * through real key events, and checks the members once DoModal returns. Message boxes are not
 * shown but collected by the fixture in m_messages.
 */
#include "DialogFixture.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace TestDialogs;

namespace {

QPlainTextEdit* Body(const CDialog& dialog)
{
    // qobject_cast gives null when the body is not a QPlainTextEdit, and every caller uses the
    // result without a check.
    return qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(IDC_BODY));
}

// Puts the cursor at the end of the body, as a click behind the text does.
void TypeAtEndOfBody(CDialog& dialog, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QPlainTextEdit* body = Body(dialog);
    body->setFocus();
    // Focusing does not place the cursor, so it is moved to the end explicitly; the tests expect
    // typed text to follow the loaded body.
    body->moveCursor(QTextCursor::End);
    // A line break goes in as Return with the given modifiers, so Shift+Enter can be tested. ASCII
    // goes in as ordinary key clicks, and any other character as a key event that carries only its
    // text. The modifiers apply to Return alone.
    for (QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(body, Qt::Key_Return, modifiers);
        else if (c.unicode() < 0x80)
            QTest::keyClicks(body, QString(c));
        else // a character no key is named after
            QTest::sendKeyEvent(QTest::Click, body, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

TEST_F(DialogTest, LoadingFillsTheControlsAndSavingReadsThemBack)
{
    CExchangeDlg dialog;
    dialog.m_strCategory = QStringLiteral("Me");
    dialog.m_choices = {QStringLiteral("Meeting"), QStringLiteral("Home"), QStringLiteral("apple")};
    dialog.m_strBody = QStringLiteral("one\r\ntwo");
    dialog.m_strTitle = QStringLiteral("Title");
    dialog.m_bFlag = true;
    dialog.m_strSecret = QStringLiteral("pw");
    // The script runs while the dialog is open, after loading and before saving, so it sees the
    // loaded controls and makes the edits the save reads back.
    CModalSeam::Push([](CDialog& d) {
        auto* combo = qobject_cast<QComboBox*>(d.GetDlgItem(IDC_CATEGORY));
        // The category stays as stored although a listed one begins with it.
        EXPECT_EQ(CComboBox(combo).GetWindowText(), QStringLiteral("Me"));
        EXPECT_EQ(combo->currentIndex(), -1);
        // The stored CRLF shows as a plain line break, and saving turns the breaks back into CRLF.
        EXPECT_EQ(Body(d)->toPlainText(), QStringLiteral("one\ntwo"));
        EXPECT_EQ(CEdit(&d, IDC_TITLE).GetWindowText(), QStringLiteral("Title"));
        EXPECT_TRUE(CButton(&d, IDC_FLAG).GetCheck());
        auto* secret = qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_SECRET));
        EXPECT_EQ(secret->text(), QStringLiteral("pw"));
        EXPECT_EQ(secret->echoMode(), QLineEdit::Password);

        combo->setCurrentIndex(combo->findText(QStringLiteral("Home")));
        TypeAtEndOfBody(d, QStringLiteral("\nthree"));
        Type(d.GetDlgItem(IDC_TITLE), QStringLiteral("!"));
        // Space toggles the check box, so the flag loaded as true saves as false.
        QTest::keyClick(d.GetDlgItem(IDC_FLAG), Qt::Key_Space);
        Type(secret, QStringLiteral("x"));
        d.PressOk();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strCategory, QStringLiteral("Home"));
    EXPECT_EQ(dialog.m_strBody, QStringLiteral("one\r\ntwo\r\nthree"));
    EXPECT_EQ(dialog.m_strTitle, QStringLiteral("Title!"));
    EXPECT_FALSE(dialog.m_bFlag);
    EXPECT_EQ(dialog.m_strSecret, QStringLiteral("pwx"));
    // A save that passes every rule shows no message.
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(DialogTest, ATooLongTextIsRefusedAndTheExchangeStopsThere)
{
    CExchangeDlg dialog;
    // BODY_LIMIT + 5 is 25 characters, five over the limit of 20.
    const QString longBody(BODY_LIMIT + 5, u'b');
    dialog.m_strBody = longBody;
    CModalSeam::Push([&dialog, &longBody, this](CDialog& d) {
        // Put in by the program, the text is not cut, and no more goes in.
        TypeAtEndOfBody(d, QStringLiteral("more"));
        EXPECT_EQ(CEdit(&d, IDC_BODY).GetWindowText(), longBody);

        Type(d.GetDlgItem(IDC_CATEGORY), QStringLiteral("Work"));
        Type(d.GetDlgItem(IDC_TITLE), QStringLiteral("Hi"));
        QTest::keyClick(d.GetDlgItem(IDC_FLAG), Qt::Key_Space);
        d.PressOk();

        // The failing rule shows exactly one message, captioned with the application name set in
        // SetUp. It leaves the dialog open, with the focus on the control that broke the rule.
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_EQ(m_messages[0].text, QStringLiteral("Please enter no more than %1 characters.").arg(BODY_LIMIT));
        EXPECT_EQ(m_messages[0].caption, QStringLiteral("Test Program"));
        EXPECT_TRUE(d.GetWindow()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(IDC_BODY));
        // The category came before the body; the title and flag after it.
        EXPECT_EQ(dialog.m_strCategory, QStringLiteral("Work"));
        EXPECT_TRUE(dialog.m_strTitle.isEmpty());
        EXPECT_FALSE(dialog.m_bFlag);

        // Replacing the whole body with five characters lets the second save pass.
        Body(d)->selectAll();
        QTest::keyClicks(Body(d), QStringLiteral("short"));
        d.PressOk();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strBody, QStringLiteral("short"));
    EXPECT_EQ(dialog.m_strTitle, QStringLiteral("Hi"));
    EXPECT_TRUE(dialog.m_bFlag);
    // Only the second save reached the end of DoDataExchange; the failed one stopped at the body's
    // rule before the counter.
    EXPECT_EQ(dialog.m_nCompleted, 1);
}

TEST_F(DialogTest, LoadingLimitsWhatCanBeTyped)
{
    struct Case
    {
        int control;
        int limit;
    };
    const Case cases[] = {{IDC_CATEGORY, CATEGORY_LIMIT}, {IDC_BODY, BODY_LIMIT}, {IDC_TITLE, TITLE_LIMIT}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.control);
        CExchangeDlg dialog;
        CModalSeam::Push([&test](CDialog& d) {
            // Three more characters than the limit are typed, but the control takes only the
            // limit, so the save passes and stores exactly that many.
            Type(d.GetDlgItem(test.control), QString(test.limit + 3, u'x'));
            d.PressOk();
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const QString saved[] = {dialog.m_strCategory, dialog.m_strBody, dialog.m_strTitle};
        // &test - cases is the index of the case, which lines up with saved only because both
        // arrays run category, body, title.
        EXPECT_EQ(saved[&test - cases], QString(test.limit, u'x'));
    }
}

TEST_F(DialogTest, ALineBreakCountsTwoAgainstTheLimit)
{
    struct Case
    {
        const char16_t* body;
        bool passes;
    };
    // Against BODY_LIMIT of 20: 10 + 2 + 8 is exactly 20 and passes, 10 + 2 + 9 is 21 and fails,
    // and 10 + 1 + 9 is 20 and passes.
    const Case cases[] = {
        {u"0123456789\r\n01234567", true},
        {u"0123456789\r\n012345678", false},
        {u"0123456789\n012345678", true}, // a lone LF is one character
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QString::fromUtf16(test.body).toStdString());
        CExchangeDlg dialog;
        dialog.m_strBody = QString::fromUtf16(test.body);
        CModalSeam::Push([](CDialog& d) { d.PressOk(); });
        // The script presses OK once; when the rule fails, the dialog stays open and the run ends
        // with IDCANCEL.
        EXPECT_EQ(dialog.DoModal(), test.passes ? IDOK : IDCANCEL);
        EXPECT_EQ(m_messages.size(), test.passes ? 0 : 1);
        // Cleared so that each case counts only its own messages.
        m_messages.clear();
    }

    // Typed: 18 characters and a line break fill the box; a second break
    // does not fit.
    CExchangeDlg dialog;
    CModalSeam::Push([](CDialog& d) {
        TypeAtEndOfBody(d, QString(BODY_LIMIT - 2, u'x') + QStringLiteral("\n\n"));
        d.PressOk();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The one typed break is stored as CRLF and fills the box exactly: 18 + 2 = 20.
    EXPECT_EQ(dialog.m_strBody, QString(BODY_LIMIT - 2, u'x') + QStringLiteral("\r\n"));
}

TEST_F(DialogTest, ABodySavesBackAsItWasLoaded)
{
    struct Case
    {
        const char16_t* stored;
        const char16_t* shown;
    };
    // Only CRLF shows as a line break. A lone LF shows as U+2193, a lone CR as U+2190, U+2028 as
    // U+21B5 and U+2029 as U+00B6, and saving turns each mark back. In "a\r\r\nb\n\r" the first CR
    // is lone and the CR LF after it is one break.
    const Case cases[] = {
        {u"", u""},
        {u"a\r\nb\r\n", u"a\nb\n"},
        {u"a\nb", u"a\u2193b"},
        {u"a\rb", u"a\u2190b"},
        {u"a\r\r\nb\n\r", u"a\u2190\nb\u2193\u2190"},
        {u"x\u2028y\u2029z", u"x\u21B5y\u00B6z"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QString::fromUtf16(test.stored).toStdString());
        CExchangeDlg dialog;
        dialog.m_strBody = QString::fromUtf16(test.stored);
        QString shown;
        CModalSeam::Push([&shown](CDialog& d) {
            shown = Body(d)->toPlainText();
            d.PressOk();
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, QString::fromUtf16(test.shown));
        // Saving text that was not edited must give back exactly the stored string, marks
        // included.
        EXPECT_EQ(dialog.m_strBody, QString::fromUtf16(test.stored));
    }
}

TEST_F(DialogTest, LoneBreaksSurviveAnEditElsewhere)
{
    struct Case
    {
        const char16_t* stored;
        const char16_t* typed;
        Qt::KeyboardModifiers modifiers;
        const char16_t* saved;
    };
    // A loaded lone LF is still saved as LF after text is typed behind it. A typed break saves as
    // CRLF while the loaded lone CR stays. A U+2193 typed by the user stays that character, so
    // saving does not turn every such mark into LF.
    const Case cases[] = {
        {u"a\nb", u"c", Qt::NoModifier, u"a\nbc"},
        {u"a\rb", u"\n", Qt::NoModifier, u"a\rb\r\n"},
        // The mark typed by the user is a character like any other.
        {u"a\nb", u"\u2193", Qt::NoModifier, u"a\nb\u2193"},
        // Shift+Enter breaks the line too.
        {u"a", u"\n", Qt::ShiftModifier, u"a\r\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QString::fromUtf16(test.saved).toStdString());
        CExchangeDlg dialog;
        dialog.m_strBody = QString::fromUtf16(test.stored);
        CModalSeam::Push([&test](CDialog& d) {
            TypeAtEndOfBody(d, QString::fromUtf16(test.typed), test.modifiers);
            d.PressOk();
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_strBody, QString::fromUtf16(test.saved));
    }
}

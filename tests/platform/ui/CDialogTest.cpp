/*
 * Tests the CDialog layer on the test dialogs CExchangeDlg and CButtonsDlg. CExchangeDlg copies
 * its fields to and from its controls, and CButtonsDlg counts the handler calls of its push
 * buttons. Each test pushes a script on CModalSeam, DoModal runs the dialog and hands it to the
 * next script, and the return value and the dialog's members show what was saved. The tests cover
 * OK and cancel, Enter and Tab handling, running a kept dialog again, dialog units, and a missing
 * template or script.
 */
#include "DialogFixture.h"

#include "platform/ui/CEdit.h"
#include "platform/ui/CMessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QTest>

using namespace TestDialogs;

namespace {

using CloseAction = void (*)(CDialog&);

struct CancelCase
{
    const char* name;
    CloseAction close;
};

// Both ways of cancelling are run by CancellingRunsNoExchange, so each must leave the fields
// untouched.
const CancelCase kCancelCases[] = {
    {"close box", [](CDialog& dialog) { dialog.PressClose(); }},
    {"Escape", [](CDialog& dialog) { QTest::keyClick(dialog.GetDlgItem(IDC_TITLE), Qt::Key_Escape); }},
};

} // namespace

TEST_F(DialogTest, TheCaptionOkSavesAndEndsWithIdOk)
{
    CExchangeDlg dialog;
    CModalSeam::Push([](CDialog& d) {
        Type(d.GetDlgItem(IDC_TITLE), QStringLiteral("Hello"));
        d.PressOk();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strTitle, QStringLiteral("Hello"));
    // m_nCompleted counts completed exchanges, so one OK gives 1.
    EXPECT_EQ(dialog.m_nCompleted, 1);
    EXPECT_EQ(dialog.GetWindow(), nullptr) << "the window lives only for the modal run";
}

TEST_F(DialogTest, CancellingRunsNoExchange)
{
    for (const CancelCase& test : kCancelCases) {
        SCOPED_TRACE(test.name);
        CExchangeDlg dialog;
        dialog.m_strTitle = QStringLiteral("kept");
        CModalSeam::Push([&test](CDialog& d) {
            // Typing and toggling the check box change only the controls; since a cancel runs no
            // exchange, the members keep "kept" and false.
            Type(d.GetDlgItem(IDC_TITLE), QStringLiteral(" typed"));
            d.GetDlgItem(IDC_FLAG)->setFocus();
            QTest::keyClick(d.GetDlgItem(IDC_FLAG), Qt::Key_Space);
            test.close(d);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_strTitle, QStringLiteral("kept"));
        EXPECT_FALSE(dialog.m_bFlag);
        EXPECT_EQ(dialog.m_nCompleted, 0);
    }
}

TEST_F(DialogTest, EnterConfirmsExceptInABoxThatWantsIt)
{
    struct Case
    {
        int control;
        bool confirms;
    };
    // Enter confirms from every control except IDC_BODY, which takes Enter as a line break.
    const Case cases[] = {
        {IDC_TITLE, true},  {IDC_CATEGORY, true}, {IDC_FLAG, true},
        {IDC_SECRET, true}, {IDC_NOTE, true},     {IDC_BODY, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.control);
        CExchangeDlg dialog;
        bool open = false;
        CModalSeam::Push([&](CDialog& d) {
            Type(d.GetDlgItem(IDC_BODY), QStringLiteral("a"));
            PressKey(d.GetDlgItem(test.control), Qt::Key_Return);
            // A confirming Enter has closed the dialog by now; otherwise the script types "b" and
            // presses OK, so every case still ends with IDOK.
            open = d.GetWindow()->isVisible();
            if (open) {
                Type(d.GetDlgItem(IDC_BODY), QStringLiteral("b"));
                d.PressOk();
            }
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(open, !test.confirms);
        // A confirming Enter saved "a"; the wanted one broke the line.
        EXPECT_EQ(dialog.m_strBody, test.confirms ? QStringLiteral("a") : QStringLiteral("a\r\nb"));
    }
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndTheDialogStaysOpen)
{
    CButtonsDlg dialog;
    CModalSeam::Push([&dialog](CDialog& d) {
        Type(d.GetDlgItem(IDC_NAME), QStringLiteral("Work"));
        // Enter in the name box presses the default button, so the add handler runs once while the
        // dialog stays open.
        PressKey(d.GetDlgItem(IDC_NAME), Qt::Key_Return);
        EXPECT_EQ(dialog.m_nAdded, 1);
        EXPECT_TRUE(d.GetWindow()->isVisible());
        // A push button with the focus takes Enter itself.
        PressKey(d.GetDlgItem(IDC_DELETE), Qt::Key_Return);
        EXPECT_EQ(dialog.m_nDeleted, 1);
        EXPECT_EQ(dialog.m_nAdded, 1);
        d.PressOk();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(DialogTest, PushButtonsRunTheirMessageMapHandlers)
{
    CButtonsDlg dialog;
    CModalSeam::Push([&dialog](CDialog& d) {
        QTest::mouseClick(d.GetDlgItem(IDC_ADD), Qt::LeftButton);
        QTest::mouseClick(d.GetDlgItem(IDC_DELETE), Qt::LeftButton);
        QTest::mouseClick(d.GetDlgItem(IDC_DELETE), Qt::LeftButton);
        EXPECT_EQ(dialog.m_nAdded, 1);
        EXPECT_EQ(dialog.m_nDeleted, 2);
        d.PressClose();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, TabStopsFollowTheTemplateFromTheFirstOne)
{
    CExchangeDlg dialog;
    QList<QWidget*> visited;
    QList<QWidget*> expected;
    CModalSeam::Push([&](CDialog& d) {
        // The template's Tab order starting from IDC_TITLE, which holds the focus at the start,
        // and wrapping back to it after the last stop.
        for (int id : {IDC_TITLE, IDC_BODY, IDC_CATEGORY, IDC_FLAG, IDC_SECRET, IDC_NOTE, IDC_TITLE})
            expected.append(d.GetDlgItem(id));
        for (int i = 0; i < expected.size(); ++i) {
            visited.append(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        d.PressClose();
    });
    dialog.DoModal();
    EXPECT_EQ(visited, expected);
}

TEST_F(DialogTest, AKeptDialogShowsItsFieldsWhenRunAgain)
{
    CExchangeDlg dialog;
    CModalSeam::Push([](CDialog& d) {
        Type(d.GetDlgItem(IDC_TITLE), QStringLiteral("One"));
        d.PressOk();
    });
    QString shown;
    CModalSeam::Push([&shown](CDialog& d) {
        // The second run's script reads the title before typing anything, so it sees what the
        // first run saved into the dialog's member.
        shown = CEdit(&d, IDC_TITLE).GetWindowText();
        d.PressClose();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, QStringLiteral("One"));
}

TEST_F(DialogTest, AScriptThatLeavesTheDialogOpenCancelsIt)
{
    CExchangeDlg dialog;
    // The script returns without closing the dialog, so DoModal ends the run as a cancel and the
    // typed title is not saved.
    CModalSeam::Push([](CDialog& d) { Type(d.GetDlgItem(IDC_TITLE), QStringLiteral("typed")); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_strTitle.isEmpty());
}

TEST_F(DialogTest, DialogUnitsFollowTheFont)
{
    const QFontMetrics metrics(QApplication::font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average letter width is the width of the 52 letters divided by 52 and rounded; letters
    // 364 pixels wide give 7, so 40 units across becomes 10 * 7 = 70 pixels.
    const int width = qRound(metrics.horizontalAdvance(letters) / 52.0);
    const int height = metrics.height();
    CDialog dialog(IDD_PLACEMENT);
    QRect placed;
    CModalSeam::Push([&placed](CDialog& d) {
        placed = d.GetDlgItem(IDC_PLACED)->geometry();
        d.PressClose();
    });
    dialog.DoModal();
    // The control sits at 40,16 and is 80 x 24 units: 10 and 20 average
    // letters across, 2 and 3 character heights down.
    EXPECT_EQ(placed, QRect(10 * width, 2 * height, 20 * width, 3 * height));
}

TEST_F(DialogTest, AMissingTemplateGivesMinusOneAndTakesNoScript)
{
    CDialog dialog(IDD_MISSING);
    bool ran = false;
    CModalSeam::Push([&ran](CDialog&) { ran = true; });
    // With no template, DoModal returns -1 before taking a script, so the pushed script stays
    // pending and is taken here to leave the seam empty.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(CModalSeam::PendingCount(), 1);
    CModalSeam::TakeNext();
}

TEST_F(DialogTest, InStrictModeWhatNothingAnswersFailsAtOnce)
{
    CExchangeDlg dialog;
    // No script is pushed, so DoModal fails at once with -1, and a message box shown with no
    // recorder goes unanswered as well, two in all; Reset clears the counts for the next test.
    EXPECT_EQ(dialog.DoModal(), -1);
    CMessageBox::SetRecorder({});
    CMessageBox::Show(QStringLiteral("unanswered"), QStringLiteral("caption"));
    EXPECT_EQ(CModalSeam::UnansweredCount(), 2);
    CModalSeam::Reset();
}

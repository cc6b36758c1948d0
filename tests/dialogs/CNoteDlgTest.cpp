/*
 * Tests the note dialog by running it through a CModalRuns object in strict mode. Each test pushes
 * a script that acts on the open dialog, and Run then shows the dialog so the script can answer
 * it. Values go in through SetText and SetCategory before the run and come out through Text
 * afterwards, so a test can compare what the body shows with what is saved. Messages the dialog
 * would show go into m_messages through the recorder instead of a window, and TearDown checks that
 * every pushed script was used and every dialog got an answer.
 */
#include "support/DialogInput.h"

#include "dialogs/CNoteDlg.h"
#include "store/CKestrinDoc.h"
#include "ui/CModalRuns.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace DialogInput;

namespace {

// The note dialog on its own: a document for its categories, values given
// through its setters, its user a script.
class NoteDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        m_runs.SetStrict(true);
        // The recorder keeps only each message's text and ignores its second argument, so a test
        // can compare the list of messages shown without any message box opening.
        m_runs.SetRecorder([this](const QString& text, const QString&) { m_messages << text; });
    }

    void TearDown() override
    {
        // Runs after each test, because a pushed script that no dialog took, or a dialog that ran
        // with none, would otherwise pass unnoticed.
        EXPECT_EQ(m_runs.PendingCount(), 0) << "a script was left unused";
        EXPECT_EQ(m_runs.UnansweredCount(), 0) << "a dialog had no answer";
    }

    static QPlainTextEdit* Body(const QDialog& dialog) { return Find<QPlainTextEdit>(dialog, "text"); }

    // Puts the cursor at the end of the body, as a click behind the text
    // does, and types; "\n" is the Enter key.
    static void TypeAtEndOfBody(const QDialog& dialog, const QString& text,
                                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QPlainTextEdit* body = Body(dialog);
        // The focus comes first so the key clicks reach the body, and moving to End makes typing
        // append instead of inserting wherever SetText left the cursor.
        body->setFocus();
        body->moveCursor(QTextCursor::End);
        for (QChar c : text) {
            // Enter is sent as a key with the given modifiers so Shift+Enter can be tested. ASCII
            // goes through keyClicks, and any other character is sent as an unknown key that
            // carries the character as its text.
            if (c == u'\n')
                QTest::keyClick(body, Qt::Key_Return, modifiers);
            else if (c.unicode() < 0x80)
                QTest::keyClicks(body, QString(c));
            else // a character no key is named after
                QTest::sendKeyEvent(QTest::Click, body, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    CKestrinDoc m_doc;
    CModalRuns m_runs;
    QStringList m_messages;
};

TEST_F(NoteDialog, ABodySavesBackAsItWasGiven)
{
    struct Case
    {
        const char16_t* stored;
        const char16_t* shown;
    };
    // Each pair is a stored text and what the body shows. CR LF shows as a plain line break, while
    // a lone LF, a lone CR and the Unicode line and paragraph separators each show as a visible
    // mark. Take "a\r\r\nb\n\r": the first CR is lone and becomes a mark, CR LF becomes a break,
    // and the final LF and CR each become a mark.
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
        CNoteDlg dialog(m_doc, m_runs, nullptr);
        dialog.SetText(QString::fromUtf16(test.stored));
        QString shown;
        m_runs.Push([&shown](QDialog& d) {
            shown = Body(d)->toPlainText();
            PressOk(d);
        });
        ASSERT_EQ(m_runs.Run(dialog), QDialog::Accepted);
        EXPECT_EQ(shown, QString::fromUtf16(test.shown));
        // Pressing OK without an edit must give back the exact stored text, not the text the body
        // shows.
        EXPECT_EQ(dialog.Text(), QString::fromUtf16(test.stored));
    }
}

TEST_F(NoteDialog, LoneBreaksSurviveAnEditElsewhere)
{
    struct Case
    {
        const char16_t* stored;
        const char16_t* typed;
        Qt::KeyboardModifiers modifiers;
        const char16_t* saved;
    };
    // An edit after a mark must leave the marks alone: typed text keeps a lone LF or CR as it was,
    // while a typed Enter is saved as CR LF.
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
        CNoteDlg dialog(m_doc, m_runs, nullptr);
        dialog.SetText(QString::fromUtf16(test.stored));
        m_runs.Push([&test](QDialog& d) {
            TypeAtEndOfBody(d, QString::fromUtf16(test.typed), test.modifiers);
            PressOk(d);
        });
        ASSERT_EQ(m_runs.Run(dialog), QDialog::Accepted);
        EXPECT_EQ(dialog.Text(), QString::fromUtf16(test.saved));
    }
}

TEST_F(NoteDialog, ALongerBodyGivenIsNotCutAndTakesNothingMore)
{
    CNoteDlg dialog(m_doc, m_runs, nullptr);
    // Five characters over the 2048 limit that the dialog enforces; SetText still takes all of it.
    const QString longBody(2048 + 5, u'b');
    dialog.SetText(longBody);
    m_runs.Push([&](QDialog& d) {
        TypeAtEndOfBody(d, QStringLiteral("more"));
        // The body is already past the limit, so the typed "more" is not taken.
        EXPECT_EQ(Body(d)->toPlainText(), longBody);
        PressOk(d);
        // OK with an over-long body shows the limit message once, keeps the dialog open and puts
        // the focus back in the body, so the only ways out are cutting the text or closing.
        EXPECT_EQ(m_messages, QStringList{QStringLiteral("Please enter no more than 2048 characters.")});
        EXPECT_TRUE(IsOpen(d));
        EXPECT_EQ(QApplication::focusWidget(), Body(d));
        PressClose(d);
    });
    EXPECT_EQ(m_runs.Run(dialog), QDialog::Rejected);
    EXPECT_EQ(dialog.Text(), longBody) << "the body given stays until one is confirmed";
}

TEST_F(NoteDialog, TheCategoryShowsAsGivenAmongTheSortedList)
{
    // Clears the document's own categories so the list holds exactly the six added here, given
    // unsorted and with two entries that differ only in case.
    while (m_doc.GetCategoryCount() > 0)
        m_doc.RemoveCategory(0);
    for (const char* category : {"Personal", "meeting", "Business", "apple", "Meeting", "zoo"})
        m_doc.AddCategory(QString::fromLatin1(category));
    CNoteDlg dialog(m_doc, m_runs, nullptr);
    // "Me" begins "meeting" and "Meeting" but is not an entry itself, so it must stay as typed
    // text and not be completed to a listed entry.
    dialog.SetCategory(QStringLiteral("Me"));
    QStringList entries;
    m_runs.Push([&entries](QDialog& d) {
        QComboBox* combo = Find<QComboBox>(d, "category");
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        // Nothing is picked, though a listed entry begins with the text.
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Me"));
        PressClose(d);
    });
    m_runs.Run(dialog);
    // Letter case ignored; equal entries in the order they came.
    EXPECT_EQ(entries, (QStringList{"apple", "Business", "meeting", "Meeting", "Personal", "zoo"}));
    EXPECT_EQ(m_doc.GetCategoryCount(), 6) << "a cancelled dialog adds no category";
}

} // namespace

/*
 * Pastes text with Ctrl+V into the program's one-line boxes and the note body and checks what each
 * keeps: only the first line in a one-line box, and never half of a two-unit character at a box's
 * limit. PasteInto reaches a box through the dialog its command opens, by a handler pushed on
 * Modal before the command runs, or through the in-place title editor of row 0. The one-line boxes
 * are closed without OK or left with Escape, so the document must end with no changes; the body
 * test presses OK and reads the saved note.
 */
#include "support/NoteCommandsFixture.h"

#include "view/CNoteListView.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/CUserPassword.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

namespace {

// An emoji: one character, two code units.
const QString FACE = QStringLiteral("\U0001F600");

// What the user pastes with Ctrl+V.
void Paste(QWidget* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

struct Box
{
    const char* name;
    // The box's length limit in UTF-16 code units: at 64, 63 x's and the emoji make 65 and the
    // emoji is dropped whole; 62 x's, the emoji and y make 65, and the first 64 are kept.
    int limit;
    Command command;
    // The box in the dialog the command opens; nullptr for the in-place
    // title editor, which no dialog holds.
    std::function<QLineEdit*(const QDialog&)> find;
};

class Pasting : public NoteCommands
{
protected:
    // Pastes into the box and gives back what it holds then.
    QString PasteInto(const Box& box, const QString& text)
    {
        QString held;
        if (!box.find) {
            // Opens the editor on row 0; with no editor, the empty result makes the comparison
            // fail instead of using a null editor.
            EditTitle(0, QString(), std::nullopt);
            QLineEdit* editor = TitleEditor();
            if (!editor)
                return QString();
            Paste(editor, text);
            held = editor->text();
            // Escape ends the edit without keeping it, so the title stays as written.
            QTest::keyClick(editor, Qt::Key_Escape);
            return held;
        }
        // held is captured by reference and filled while the dialog is up, so it is read only
        // after ChooseMenuItem returns.
        Modal().Push([&](QDialog& dialog) {
            QLineEdit* edit = box.find(dialog);
            Paste(edit, text);
            held = edit->text();
            DialogInput::PressClose(dialog);
        });
        if (SelectedRow() != 0)
            SelectRow(0);
        ChooseMenuItem(box.command);
        return held;
    }
};

TEST_F(Pasting, AOneLineBoxKeepsTheFirstLineAndNoHalfCharacter)
{
    WriteNotes({{QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("Plain"), QString(), QString()}});
    ASSERT_TRUE(Start());
    const auto line = [](const char* id) {
        return [id](const QDialog& dialog) { return DialogInput::Find<QLineEdit>(dialog, id); };
    };
    const Box boxes[] = {
        {"note title", 64, &Actions::newNote, line("title")},
        {"note category", 24, &Actions::newNote, [](const QDialog& d) { return Category(d)->lineEdit(); }},
        {"category list", 24, &Actions::editCategories, line("categoryName")},
        {"find", 64, &Actions::find, line("findText")},
        {"new password", 32, &Actions::changePassword, line("newPassword")},
        {"title in place", 64, 0, nullptr},
    };
    struct Case
    {
        const char* name;
        std::function<QString(int limit)> pasted;
        std::function<QString(int limit)> kept;
    };
    const Case cases[] = {
        {"a line break", [](int) { return QStringLiteral("Groceries\nMilk"); },
         [](int) { return QStringLiteral("Groceries"); }},
        {"CR LF", [](int) { return QStringLiteral("Groceries\r\nMilk\r\n"); },
         [](int) { return QStringLiteral("Groceries"); }},
        {"a tab inside the line", [](int) { return QStringLiteral("a\tb\nc"); }, [](int) { return QStringLiteral("a\tb"); }},
        {"an emoji at the limit", [](int limit) { return QString(limit - 1, u'x') + FACE; },
         [](int limit) { return QString(limit - 1, u'x'); }},
        {"an emoji that fits", [](int limit) { return QString(limit - 2, u'x') + FACE + u'y'; },
         [](int limit) { return QString(limit - 2, u'x') + FACE; }},
    };
    for (const Box& box : boxes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(box.name) + ": " + c.name);
            EXPECT_EQ(PasteInto(box, c.pasted(box.limit)), c.kept(box.limit));
        }
    }
    EXPECT_FALSE(Doc().HasChanges());
}

TEST_F(Pasting, TheBodyTakesLineBreaksButNoHalfCharacterAtItsLimit)
{
    ASSERT_TRUE(Start());
    struct Case
    {
        QString pasted;
        QString saved;
    };
    // A line break counts two, as the CR LF it is saved as.
    const Case cases[] = {
        {QString(2047, u'x') + FACE, QString(2047, u'x')},
        {QStringLiteral("a\nb") + QString(2042, u'x') + FACE, QStringLiteral("a\r\nb") + QString(2042, u'x') + FACE},
    };
    // The cases fit a limit of 2048 saved code units: 2047 x's and the emoji make 2049, so the
    // emoji goes; a, CR LF, b, 2042 x's and the emoji make exactly 2048.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.size());
        QString saved;
        Modal().Push([&](QDialog& dialog) {
            Paste(Body(dialog), c.pasted);
            DialogInput::PressOk(dialog);
        });
        ChooseMenuItem(&Actions::newNote);
        // &c - cases is the case's index, and each case adds one note through OK.
        ASSERT_EQ(Doc().GetNoteCount(), qsizetype(&c - cases + 1));
        EXPECT_EQ(Doc().GetNoteAt(Doc().GetNoteCount() - 1)->m_strText, c.saved);
    }
}

} // namespace

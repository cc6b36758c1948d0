#include "support/DialogInput.h"
#include "support/KestrinAppFixture.h"
#include "support/RecordingAccessibility.h"

#include "store/CNoteInfo.h"

#include <QAccessible>

#include <vector>

namespace {

// What a user types into one box of a dialog.
struct Typed
{
    const char* box;
    QString text;
};

struct DialogCase
{
    const char* name;
    Command command;
    std::vector<Typed> typed;
    bool hidesText;
};

// No mask is made of these characters.
const DialogCase DIALOGS[] = {
    {"Unlock Note", &Actions::openNote, {{"password", QStringLiteral("Qx7#")}}, true},
    {"Change Password",
     &Actions::changePassword,
     {{"oldPassword", QStringLiteral("Vw9%")},
      {"newPassword", QStringLiteral("Jk3&")},
      {"confirmPassword", QStringLiteral("Jk3&")}},
     true},
    {"Find, an ordinary box", &Actions::find, {{"findText", QStringLiteral("Zebra")}}, false},
};

QStringList HeardTexts()
{
    QStringList texts;
    for (const RecordingAccessibility::Said& said : RecordingAccessibility::Instance().Heard())
        texts << said.text;
    return texts;
}

// Whether any of the texts holds a character of what was typed.
bool HoldsTyped(const QStringList& texts, const std::vector<Typed>& typed)
{
    for (const Typed& entry : typed) {
        for (const QChar c : entry.text) {
            if (texts.join(QString()).contains(c))
                return true;
        }
    }
    return false;
}

// With a screen reader listening: the platform's accessibility layer is
// on, and records what reaches it.
class PasswordBoxAccessibility : public KestrinAppFixture
{
protected:
    void SetUp() override
    {
        KestrinAppFixture::SetUp();
        QAccessible::installUpdateHandler(nullptr);
        RecordingAccessibility::Instance().Clear();
        RecordingAccessibility::Instance().setActive(true);
        ASSERT_TRUE(QAccessible::isActive());
        WriteNotes({{QString(), QStringLiteral("diary"), QString(), QStringLiteral("dear diary"), NOTE_LOCKED}});
    }

    void TearDown() override
    {
        RecordingAccessibility::Instance().setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        KestrinAppFixture::TearDown();
    }

    // Runs the dialog's command, types into its boxes and closes it. What
    // each box gave a screen reader that asked for its value and its text
    // while it held what was typed.
    QStringList TypeInto(const DialogCase& dialog)
    {
        QStringList asked;
        Modal().Push([&](QDialog& window) {
            for (const Typed& entry : dialog.typed) {
                DialogInput::Type(window, entry.box, entry.text);
                QAccessibleInterface* box = QAccessible::queryAccessibleInterface(DialogInput::Find<QWidget>(window, entry.box));
                QAccessibleTextInterface* text = box->textInterface();
                asked << box->text(QAccessible::Value) << text->text(0, text->characterCount());
            }
            DialogInput::PressClose(window);
        });
        ChooseMenuItem(dialog.command);
        return asked;
    }
};

TEST_F(PasswordBoxAccessibility, NoEventOrAnswerOfAPasswordBoxCarriesATypedCharacter)
{
    ASSERT_TRUE(Start());
    SelectRow(0);
    for (const DialogCase& dialog : DIALOGS) {
        SCOPED_TRACE(dialog.name);
        RecordingAccessibility::Instance().Clear();
        const QStringList asked = TypeInto(dialog);
        const QStringList heard = HeardTexts();
        EXPECT_EQ(HoldsTyped(heard, dialog.typed), !dialog.hidesText) << qPrintable(heard.join(u'|'));
        EXPECT_EQ(HoldsTyped(asked, dialog.typed), !dialog.hidesText) << qPrintable(asked.join(u'|'));
        if (dialog.hidesText) {
            // That something was typed, and how much, still comes through.
            EXPECT_TRUE(heard.contains(QStringLiteral("*")));
            EXPECT_TRUE(asked.contains(QStringLiteral("****")));
        }
    }
}

// A handler that an earlier part of the program installed.
QStringList g_handlerHeard;
void RecordingHandler(QAccessibleEvent* event)
{
    g_handlerHeard << RecordingAccessibility::TextsOf(event);
}

TEST_F(PasswordBoxAccessibility, AHandlerInstalledEarlierHearsTheEventsMasked)
{
    g_handlerHeard.clear();
    QAccessible::installUpdateHandler(&RecordingHandler);
    ASSERT_TRUE(Start());
    SelectRow(0);
    TypeInto(DIALOGS[0]);
    EXPECT_TRUE(g_handlerHeard.contains(QStringLiteral("*")));
    EXPECT_FALSE(HoldsTyped(g_handlerHeard, DIALOGS[0].typed)) << qPrintable(g_handlerHeard.join(u'|'));
}

} // namespace

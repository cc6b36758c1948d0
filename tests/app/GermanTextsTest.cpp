/*
 * Runs the program in German and holds what the user meets against the English reference lists of
 * the WindowTexts fixture. Every menu and dialog text must differ from the English one at the same
 * place, except those SameInEveryLanguage accepts, while shortcuts stay as they are. Each menu's
 * items, and the menu titles among themselves, must have distinct accelerator letters, and no
 * dialog may report a cut-off text. Messages and the first item of Qt's own line-edit menu are
 * compared word for word.
 */
#include "support/WindowTexts.h"

#include "app/CMainFrame.h"
#include "ui/CCommandBar.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

// The program as a user whose language is German meets it (LANGUAGE=de;
// the test also runs at twice the scale).
using GermanTexts = WindowTexts;

// Texts that are the same in German: the caption's OK button and the
// maker's line.
bool SameInEveryLanguage(const QString& text)
{
    return text == QStringLiteral("OK") || text.startsWith(u'\u00a9');
}

TEST_F(GermanTexts, EveryMenuTextIsGermanWithItsKeysUnchanged)
{
    ASSERT_TRUE(Start());
    const QStringList menus = MenuTexts();
    // Sizes are asserted equal first, so indexing the English list at a German position stays in
    // range.
    ASSERT_EQ(menus.size(), ENGLISH_MENUS.size());
    for (qsizetype i = 0; i < menus.size(); ++i)
        EXPECT_NE(menus[i], ENGLISH_MENUS[i]);
    EXPECT_EQ(menus.mid(0, 5), (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Neue Notiz..."),
                                            QStringLiteral("Notiz ö&ffnen..."), QStringLiteral("&Speichern"),
                                            QStringLiteral("&Beenden")}));
    // The keys are the same in every language.
    EXPECT_EQ(Action(&Actions::lockNote)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(Action(&Actions::findNext)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_4));
}

TEST_F(GermanTexts, EachMenuHasOneItemPerAcceleratorLetter)
{
    ASSERT_TRUE(Start());
    const QList<QAction*> menus = Window().commandBar().GetMenuBar()->actions();
    const auto letter = [](const QAction* action) {
        const qsizetype at = action->text().indexOf(u'&');
        // The lowered character after the first ampersand: "Notiz ö&ffnen..." gives "f"; no
        // ampersand, or one at the very end, gives an empty string.
        return at < 0 ? QString() : action->text().mid(at + 1, 1).toLower();
    };
    QStringList titles;
    for (QAction* menu : menus) {
        titles << letter(menu);
        QStringList items;
        for (QAction* item : menu->menu()->actions()) {
            // Separators carry no text and so no letter.
            if (!item->isSeparator())
                items << letter(item);
        }
        SCOPED_TRACE(menu->text().toStdString());
        EXPECT_FALSE(items.contains(QString())) << "an item without a letter";
        // A repeated letter shrinks the set: items with letters s, b, s give a set of two against
        // a list of three.
        EXPECT_EQ(QSet<QString>(items.begin(), items.end()).size(), items.size()) << items.join(u' ').toStdString();
    }
    EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());
}

TEST_F(GermanTexts, EveryDialogIsGermanAndNoTextIsCutOff)
{
    StartOnALockedNote();
    const std::vector<DialogTexts> dialogs = OpenEveryDialog();
    ASSERT_EQ(dialogs.size(), ENGLISH_DIALOGS.size());
    for (size_t d = 0; d < dialogs.size(); ++d) {
        SCOPED_TRACE(dialogs[d].command.toStdString());
        const QStringList& texts = dialogs[d].texts;
        ASSERT_EQ(texts.size(), ENGLISH_DIALOGS[d].size()) << texts.join(u'|').toStdString();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (!SameInEveryLanguage(ENGLISH_DIALOGS[d][i])) {
                EXPECT_NE(texts[i], ENGLISH_DIALOGS[d][i]);
            }
        }
        EXPECT_TRUE(dialogs[d].cutOff.isEmpty()) << dialogs[d].cutOff.join(u'|').toStdString();
    }
    EXPECT_EQ(dialogs[1].texts.mid(0, 2), (QStringList{QStringLiteral("Suchen"), QStringLiteral("Suchen nach:")}));
}

TEST_F(GermanTexts, MessagesAreGerman)
{
    StartOnALockedNote();
    EXPECT_EQ(FirstMessages(), (std::vector<std::pair<QString, QString>>{
                                   {QStringLiteral("Autorisierung fehlgeschlagen!"), QStringLiteral("Fehler")},
                                   {QStringLiteral("Keine passenden Einträge gefunden!"), QStringLiteral("Suchen")},
                               }));
}

TEST_F(GermanTexts, QtsOwnTextsAreGermanToo)
{
    ASSERT_TRUE(Start());
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text().section(u'\t', 0, 0), QStringLiteral("&Rückgängig"));
}

} // namespace

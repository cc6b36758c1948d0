/*
 * Checks that the program, started with a German or French LANGUAGE, shows translated menus, list
 * headings, dialogs, messages and Qt's own context menu texts. Each test starts it through the
 * WindowTexts fixture (Start or StartOnALockedNote) and reads back what the window shows. It then
 * compares each text either with the fixture's English texts, where it must differ, or with the
 * LanguageTexts that Expected picks from LANGUAGE. The shortcuts and the accelerator letters are
 * checked as well, since translating a text must not change a key or make two items share a
 * letter.
 */
#include "support/WindowTexts.h"

#include "app/CMainFrame.h"
#include "ui/CCommandBar.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <cstdlib>

namespace {

// What a user whose language is German or French meets first, written out
// here as a translator would expect to see it.
struct LanguageTexts
{
    // Compared with the first five texts of MenuTexts, in menu order.
    QStringList fileMenu;
    QStringList headings;
    // Compared with the first two texts of the second dialog opened.
    QStringList findDialog;
    // Compared as a whole, pair by pair and in order, with FirstMessages.
    std::vector<std::pair<QString, QString>> messages;
    // The first item of a QLineEdit's context menu, without its shortcut.
    QString qtsUndo;
    // Texts of the dialogs that the language writes as English does.
    QStringList sameAsEnglish;
};

// Used for every LANGUAGE other than exactly "fr", unset included.
const LanguageTexts GERMAN{
    {QStringLiteral("&Datei"), QStringLiteral("&Neue Notiz..."), QStringLiteral("Notiz ö&ffnen..."),
     QStringLiteral("&Speichern"), QStringLiteral("&Beenden")},
    {QStringLiteral("Titel"), QStringLiteral("Kategorie"), QStringLiteral("Zeit")},
    {QStringLiteral("Suchen"), QStringLiteral("Suchen nach:")},
    {{QStringLiteral("Autorisierung fehlgeschlagen!"), QStringLiteral("Fehler")},
     {QStringLiteral("Keine passenden Einträge gefunden!"), QStringLiteral("Suchen")}},
    QStringLiteral("&Rückgängig"),
    {QStringLiteral("OK")},
};

const LanguageTexts FRENCH{
    {QStringLiteral("&Fichier"), QStringLiteral("&Nouvelle note..."), QStringLiteral("&Ouvrir une note..."),
     QStringLiteral("&Enregistrer"), QStringLiteral("&Quitter")},
    {QStringLiteral("Titre"), QStringLiteral("Catégorie"), QStringLiteral("Date")},
    {QStringLiteral("Rechercher"), QStringLiteral("Rechercher\u00a0:")},
    {{QStringLiteral("Échec de l'autorisation\u00a0!"), QStringLiteral("Erreur")},
     {QStringLiteral("Aucun élément correspondant trouvé\u00a0!"), QStringLiteral("Rechercher")}},
    QStringLiteral("&Annuler"),
    {QStringLiteral("OK"), QStringLiteral("Note")},
};

// The program as a user whose language is German or French meets it
// (LANGUAGE=de, also at twice the scale, and LANGUAGE=fr).
class TranslatedTexts : public WindowTexts
{
protected:
    static const LanguageTexts& Expected()
    {
        const char* language = std::getenv("LANGUAGE");
        // Only the exact value "fr" picks French; "fr_FR" or "fr:en" get GERMAN.
        return language && QByteArrayView(language) == "fr" ? FRENCH : GERMAN;
    }
};

TEST_F(TranslatedTexts, EveryMenuTextIsTranslatedWithItsKeysUnchanged)
{
    ASSERT_TRUE(Start());
    const QStringList menus = MenuTexts();
    // Positions must match before texts can be compared pairwise below.
    ASSERT_EQ(menus.size(), ENGLISH_MENUS.size());
    for (qsizetype i = 0; i < menus.size(); ++i)
        EXPECT_NE(menus[i], ENGLISH_MENUS[i]);
    EXPECT_EQ(menus.mid(0, 5), Expected().fileMenu);
    // The keys are the same in every language.
    EXPECT_EQ(Action(&Actions::lockNote)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(Action(&Actions::findNext)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_4));
}

TEST_F(TranslatedTexts, TheListsHeadingsAreTranslated)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(HeadingTexts(), Expected().headings);
}

TEST_F(TranslatedTexts, EachMenuHasOneItemPerAcceleratorLetter)
{
    ASSERT_TRUE(Start());
    const QList<QAction*> menus = Window().commandBar().GetMenuBar()->actions();
    // Takes the character after the first '&', lowercased: "&Datei" gives "d", "Notiz ö&ffnen..."
    // gives "f"; no '&' gives an empty string.
    const auto letter = [](const QAction* action) {
        const qsizetype at = action->text().indexOf(u'&');
        return at < 0 ? QString() : action->text().mid(at + 1, 1).toLower();
    };
    QStringList titles;
    for (QAction* menu : menus) {
        titles << letter(menu);
        QStringList items;
        for (QAction* item : menu->menu()->actions()) {
            if (!item->isSeparator())
                items << letter(item);
        }
        SCOPED_TRACE(menu->text().toStdString());
        EXPECT_FALSE(items.contains(QString())) << "an item without a letter";
        // A duplicate letter makes the set smaller than the list: "s b s" gives a set of 2 against
        // 3 items.
        EXPECT_EQ(QSet<QString>(items.begin(), items.end()).size(), items.size()) << items.join(u' ').toStdString();
    }
    // The menu titles' letters must be distinct among themselves too, because all titles share the
    // menu bar.
    EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());
}

TEST_F(TranslatedTexts, EveryDialogIsTranslatedAndNoTextIsCutOff)
{
    StartOnALockedNote();
    const std::vector<DialogTexts> dialogs = OpenEveryDialog();
    ASSERT_EQ(dialogs.size(), ENGLISH_DIALOGS.size());
    for (size_t d = 0; d < dialogs.size(); ++d) {
        SCOPED_TRACE(dialogs[d].command.toStdString());
        const QStringList& texts = dialogs[d].texts;
        ASSERT_EQ(texts.size(), ENGLISH_DIALOGS[d].size()) << texts.join(u'|').toStdString();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Texts listed in sameAsEnglish, such as "OK", may equal English without failing.
            if (!Expected().sameAsEnglish.contains(ENGLISH_DIALOGS[d][i])) {
                EXPECT_NE(texts[i], ENGLISH_DIALOGS[d][i]);
            }
        }
        EXPECT_TRUE(dialogs[d].cutOff.isEmpty()) << dialogs[d].cutOff.join(u'|').toStdString();
    }
    EXPECT_EQ(dialogs[1].texts.mid(0, 2), Expected().findDialog);
}

TEST_F(TranslatedTexts, MessagesAreTranslated)
{
    StartOnALockedNote();
    EXPECT_EQ(FirstMessages(), Expected().messages);
}

TEST_F(TranslatedTexts, QtsOwnTextsAreTranslatedToo)
{
    ASSERT_TRUE(Start());
    QLineEdit box;
    // createStandardContextMenu returns a menu with no parent, so the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    // section keeps what comes before the first tab, dropping the shortcut text that may follow
    // it.
    EXPECT_EQ(menu->actions().first()->text().section(u'\t', 0, 0), Expected().qtsUndo);
}

} // namespace

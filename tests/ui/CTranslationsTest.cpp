/*
 * Checks that CTranslations picks the first listed language that is English or has a translation,
 * installs the program's texts and Qt's texts for it, and removes both when it is destroyed. Each
 * CTranslations lives only for one loop pass or one block, so every case starts from the
 * untranslated texts.
 */
#include "ui/CTranslations.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A text of Kestrin's own and one of Qt's, as the user reads them.
QString FileMenu()
{
    // The context and source text must match the program's own catalogue for the lookup to find a
    // translation.
    return QCoreApplication::translate("CMainFrame", "&File");
}

QString QtCancel()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

TEST(Translations, TheFirstLanguageThatIsEnglishOrTranslatedWins)
{
    struct Case
    {
        QStringList languages;
        const char* language;
        const char* fileMenu;
        const char* cancel;
    };
    // "de-AT" falls back to "de". Language() is compared by its first two letters, and it is empty
    // when English is used.
    const Case cases[] = {
        {{QStringLiteral("de")}, "de", "&Datei", "Abbrechen"},
        {{QStringLiteral("de-AT")}, "de", "&Datei", "Abbrechen"},
        {{QStringLiteral("fr-CA"), QStringLiteral("en")}, "fr", "&Fichier", "Annuler"},
        // English first: the texts stay as written, though German follows.
        {{QStringLiteral("en-GB"), QStringLiteral("de")}, "", "&File", "Cancel"},
        // Languages without a translation are passed over.
        {{QStringLiteral("pt-BR"), QStringLiteral("de")}, "de", "&Datei", "Abbrechen"},
        {{QStringLiteral("xx"), QStringLiteral("fr")}, "fr", "&Fichier", "Annuler"},
        {{QStringLiteral("xx")}, "", "&File", "Cancel"},
        {{QStringLiteral("C")}, "", "&File", "Cancel"},
        {{}, "", "&File", "Cancel"},
    };
    for (const Case& c : cases) {
        // The list is joined with ":" so a failure names the case.
        SCOPED_TRACE(c.languages.join(u':').toStdString());
        const CTranslations translations(c.languages);
        EXPECT_EQ(translations.Language().left(2).toStdString(), c.language);
        EXPECT_EQ(FileMenu(), QString::fromUtf8(c.fileMenu));
        EXPECT_EQ(QtCancel(), QString::fromUtf8(c.cancel));
    }
}

TEST(Translations, TheTextsAreEnglishAgainOnceTheyGo)
{
    {
        const CTranslations translations({QStringLiteral("fr")});
        ASSERT_EQ(FileMenu(), QStringLiteral("&Fichier"));
    }
    // The translator is gone once the block closes, so the English source texts come back.
    EXPECT_EQ(FileMenu(), QStringLiteral("&File"));
    EXPECT_EQ(QtCancel(), QStringLiteral("Cancel"));
}

} // namespace

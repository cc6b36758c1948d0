#pragma once

#include <QStringList>
#include <QTranslator>

// Kestrin's texts and Qt's own (the standard buttons) in the user's
// language, for as long as the object lives. The languages are taken in
// the user's order: the first that is English, or that Kestrin has a
// translation for, wins; with none, the texts stay English. The data
// file, the time texts and the settings file never follow the language.
class CTranslations
{
public:
    // The languages in the order the user prefers them, as
    // QLocale::uiLanguages() gives them (LANGUAGE, LC_ALL, LC_MESSAGES,
    // LANG).
    explicit CTranslations(const QStringList& uiLanguages);
    ~CTranslations();
    CTranslations(const CTranslations&) = delete;
    CTranslations& operator=(const CTranslations&) = delete;

    // The language the texts are in, as its code ("de"); empty for
    // English.
    QString Language() const { return m_language; }

private:
    QTranslator m_kestrin;
    QTranslator m_qtBase;
    QString m_language;
};

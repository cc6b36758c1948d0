#include "ui/CTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace {
// Where the build puts the program's translations, among its resources.
const QString FOLDER = QStringLiteral(":/i18n");
} // namespace

CTranslations::CTranslations(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        const QLocale locale(name);
        // English is the language of the texts themselves; an unknown name
        // reads as the C locale and is passed over.
        if (locale.language() == QLocale::English)
            return;
        if (locale.language() == QLocale::C
            || !m_kestrin.load(locale, QStringLiteral("kestrin"), QStringLiteral("_"), FOLDER))
            continue;
        m_language = m_kestrin.language();
        QCoreApplication::installTranslator(&m_kestrin);
        // Without Qt's own catalogue the standard buttons stay English.
        if (m_qtBase.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qtBase);
        return;
    }
}

CTranslations::~CTranslations()
{
    QCoreApplication::removeTranslator(&m_qtBase);
    QCoreApplication::removeTranslator(&m_kestrin);
}

#include "view/CNoteTextKey.h"

#include "platform/core/TextCompare.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(NoteTextKey, OrdersAsCompareNoCase)
{
    // Case pairs, texts alike in their first eight units and longer, a text
    // and its longer forms, a zero unit, marks that fold below and above
    // letters, letters outside ASCII, a surrogate pair and the empty text.
    const QStringList texts = {
        QStringLiteral("apple"),           QStringLiteral("Apple"),
        QStringLiteral("APPLES"),          QStringLiteral("meeting notes a"),
        QStringLiteral("Meeting Notes B"), QStringLiteral("meeting notes"),
        QStringLiteral("meeting"),         QString(QStringLiteral("ab")) + QChar(0) + u'c',
        QString(QStringLiteral("ab")) + QChar(0) + u'd', QStringLiteral("ab"),
        QStringLiteral("_under"),
        QStringLiteral("[bracket"),        QStringLiteral("Zebra"),
        QStringLiteral("\u00c4rger"),      QStringLiteral("\u00e4rger"),
        QStringLiteral("\U0001F600 face"), QString(),
    };
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            SCOPED_TRACE(qPrintable(a + QStringLiteral(" | ") + b));
            const int expected = CompareNoCase(a, b);
            EXPECT_EQ(CNoteTextKey(a) < CNoteTextKey(b), expected < 0);
            EXPECT_EQ(CNoteTextKey(b) < CNoteTextKey(a), expected > 0);
        }
    }
    EXPECT_LT(CompareNoCase(u"_under", u"apple"), 0) << "'_' folds below the letters";
    // What follows a NUL never counts, as in a zero-terminated text.
    EXPECT_EQ(CompareNoCase(QString(QStringLiteral("ab")) + QChar(0) + u'c', QStringLiteral("AB")), 0);
    EXPECT_EQ(CompareNoCase(QString(QStringLiteral("ab")) + QChar(0) + u'c',
                            QString(QStringLiteral("ab")) + QChar(0) + u'd'), 0);
}

} // namespace

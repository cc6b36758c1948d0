#include "platform/core/TextCompare.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(TextCompare, FoldedTextsInPlainOrderAreInTheOrderOfCompareNoCase)
{
    // Case pairs, a prefix, marks that fold below and above letters, a
    // letter outside ASCII, the halves of a surrogate pair and the empty text.
    const QStringList texts = {
        QStringLiteral("apple"), QStringLiteral("Apple"), QStringLiteral("APPLES"), QStringLiteral("_under"),
        QStringLiteral("[bracket"), QStringLiteral("Zebra"), QStringLiteral("\u00c4rger"), QStringLiteral("\u00e4rger"),
        QStringLiteral("\U0001F600 face"), QString(), QStringLiteral("a"),
    };
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            SCOPED_TRACE(qPrintable(a + QStringLiteral(" | ") + b));
            EXPECT_EQ(Sign(FoldedForCompare(a).compare(FoldedForCompare(b))), Sign(CompareNoCase(a, b)));
        }
    }
    EXPECT_EQ(CompareNoCase(u"apple", u"APPLE"), 0);
    EXPECT_LT(CompareNoCase(u"_under", u"apple"), 0) << "'_' folds below the letters";
    EXPECT_LT(CompareNoCase(u"apple", u"APPLES"), 0) << "a text before its longer forms";
}

} // namespace

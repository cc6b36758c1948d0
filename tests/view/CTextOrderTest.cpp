#include "view/CTextOrder.h"

#include "core/TextCompare.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// The texts in the order CTextOrder gives, after checking that it gives
// every place once.
QStringList Ordered(const QStringList& texts)
{
    const std::vector<QStringView> views(texts.begin(), texts.end());
    const std::vector<int> order = CTextOrder::Of(views);
    std::vector<int> places = order;
    std::sort(places.begin(), places.end());
    std::vector<int> every(size_t(texts.size()));
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(places, every) << "every text exactly once";
    QStringList ordered;
    for (int place : order)
        ordered << texts[place];
    return ordered;
}

// Where two neighbours are out of order, or nothing.
QString Disorder(const QStringList& ordered)
{
    for (qsizetype i = 1; i < ordered.size(); ++i) {
        if (CompareNoCase(ordered[i - 1], ordered[i]) > 0)
            return ordered[i - 1] + QStringLiteral(" | ") + ordered[i];
    }
    return QString();
}

TEST(TextOrder, OrdersAsCompareNoCase)
{
    // Case pairs, texts alike in their first eight or sixteen units and
    // longer, exactly eight units, a text and its longer forms, zero units
    // early and late, marks that fold below and above letters, letters
    // outside ASCII, a surrogate pair and the empty text.
    const QStringList texts = {
        QStringLiteral("apple"),
        QStringLiteral("Apple"),
        QStringLiteral("APPLES"),
        QStringLiteral("meeting notes a"),
        QStringLiteral("Meeting Notes B"),
        QStringLiteral("meeting notes"),
        QStringLiteral("meeting "),
        QStringLiteral("meeting"),
        QStringLiteral("Meeting notes 2026 q1"),
        QStringLiteral("meeting notes 2026 Q2"),
        QStringLiteral("meeting notes 2026"),
        QString(QStringLiteral("ab")) + QChar(0) + u'c',
        QString(QStringLiteral("ab")) + QChar(0) + u'd',
        QStringLiteral("ab"),
        QString(QStringLiteral("meeting notes x")) + QChar(0) + u'b',
        QString(QStringLiteral("meeting notes x")) + QChar(0) + u'a',
        QStringLiteral("_under"),
        QStringLiteral("[bracket"),
        QStringLiteral("Zebra"),
        QStringLiteral("\u00c4rger"),
        QStringLiteral("\u00e4rger"),
        QStringLiteral("\U0001F600 face"),
        QString(),
    };
    // Whatever order they come in.
    QStringList given = texts;
    std::mt19937 random(7);
    for (int shuffle = 0; shuffle < 20; ++shuffle) {
        std::shuffle(given.begin(), given.end(), random);
        const QStringList ordered = Ordered(given);
        EXPECT_EQ(Disorder(ordered), QString());
        EXPECT_EQ(ordered.first(), QString());
        EXPECT_EQ(ordered.last(), QStringLiteral("\U0001F600 face"));
    }
    EXPECT_LT(CompareNoCase(u"_under", u"apple"), 0) << "'_' folds below the letters";
    // What follows a NUL never counts, as in a zero-terminated text.
    EXPECT_EQ(CompareNoCase(QString(QStringLiteral("ab")) + QChar(0) + u'c', QStringLiteral("AB")), 0);
}

// Many texts from few words, so that long runs agree in their first eight
// and sixteen units, and some texts are long: the order is the one a plain
// sort with CompareNoCase gives.
TEST(TextOrder, ManyTextsThatBeginAlikeComeInThePlainSortsOrder)
{
    const QString words[] = {QStringLiteral("meeting "), QStringLiteral("Meeting "), QStringLiteral("notes "),
                             QStringLiteral("NOTE "),    QStringLiteral("a"),        QStringLiteral("ab")};
    std::mt19937 random(11);
    QStringList texts;
    for (int n = 0; n < 5000; ++n) {
        QString text;
        const int count = std::uniform_int_distribution<int>(0, n % 50 == 0 ? 40 : 6)(random);
        for (int w = 0; w < count; ++w)
            text += words[std::uniform_int_distribution<int>(0, 5)(random)];
        texts << text;
    }
    QStringList expected = texts;
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return CompareNoCase(a, b) < 0; });
    QStringList ordered = Ordered(texts);
    EXPECT_EQ(Disorder(ordered), QString());
    // Equal texts may differ in case: compare the folded forms.
    for (QString& text : expected)
        text = text.toLower();
    for (QString& text : ordered)
        text = text.toLower();
    EXPECT_EQ(ordered, expected);
}

TEST(TextOrder, NoTextsAndOneText)
{
    EXPECT_TRUE(CTextOrder::Of({}).empty());
    EXPECT_EQ(CTextOrder::Of({u"only"}), std::vector<int>{0});
}

} // namespace

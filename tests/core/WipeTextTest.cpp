#include "support/FreedBufferWatch.h"

#include "core/WipeText.h"

#include <gtest/gtest.h>

namespace {

using Fate = FreedBufferWatch::Fate;

class WipeTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!FreedBufferWatch::Available())
            GTEST_SKIP() << "seeing what a freed buffer held needs AddressSanitizer's allocator hooks";
    }
    FreedBufferWatch m_watch;
};

TEST_F(WipeTextTest, TheBufferItselfHoldsOnlyZerosWhenItIsFreed)
{
    // A text that was cut short still holds its old end in the room after it.
    QString text = QString::fromLatin1("correct horse battery staple");
    const void* textData = text.constData();
    ASSERT_TRUE(m_watch.Watch(textData, text.size() * qsizetype(sizeof(QChar))));
    text.chop(7);
    QByteArray bytes("Tr0ub4dor&3 as UTF-16", 21);
    const void* bytesData = bytes.constData();
    ASSERT_TRUE(m_watch.Watch(bytesData, bytes.size()));

    WipeText(text);
    WipeText(bytes);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(m_watch.FateOf(textData), Fate::FreedWiped);
    EXPECT_EQ(m_watch.FateOf(bytesData), Fate::FreedWiped);

    // What the watch sees of a text let go without the wipe.
    QString plain = QString::fromLatin1("let go as it is");
    const void* plainData = plain.constData();
    ASSERT_TRUE(m_watch.Watch(plainData, plain.size() * qsizetype(sizeof(QChar))));
    plain.clear();
    EXPECT_EQ(m_watch.FateOf(plainData), Fate::FreedWithData);
}

TEST_F(WipeTextTest, ASharedBufferIsNeitherCopiedNorTakenFromItsOtherHolder)
{
    QString first = QString::fromLatin1("shared secret");
    QString second = first;
    const void* data = first.constData();
    ASSERT_TRUE(m_watch.Watch(data, first.size() * qsizetype(sizeof(QChar))));

    WipeText(first);
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(second, QStringLiteral("shared secret"));
    EXPECT_EQ(second.constData(), data) << "the other holder keeps its own buffer";
    EXPECT_EQ(m_watch.FateOf(data), Fate::NotFreed);
    // The last holder's wipe is the one that clears it.
    WipeText(second);
    EXPECT_EQ(m_watch.FateOf(data), Fate::FreedWiped);
}

} // namespace

#include "support/HexBytes.h"

#include "core/CArchive.h"
#include "core/CArena.h"
#include "core/CCompactText.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr quint64 NO_LIMIT = std::numeric_limits<quint64>::max();

QByteArray Store(const std::function<void(CArchive&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(buffer, CArchive::Store);
    write(ar);
    ar.Flush();
    return bytes;
}

template <class Result>
Result Load(const QByteArray& bytes, const std::function<Result(CArchive&)>& read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(buffer, CArchive::Load);
    return read(ar);
}

struct CountCase
{
    quint64 count;
    const char* bytes;
};

class CountEncoding : public testing::TestWithParam<CountCase>
{
};

TEST_P(CountEncoding, WritesTheShortestFormAndReadsItBack)
{
    const CountCase& c = GetParam();
    const QByteArray bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
    EXPECT_EQ(bytes.toHex(' '), HexBytes(c.bytes).toHex(' '));
    // Room for the entries, so the count is not refused as implausible.
    const QByteArray withRoom = bytes + QByteArray(qsizetype(std::min<quint64>(c.count, 1 << 20)), '\0');
    EXPECT_EQ(Load<quint64>(withRoom, [](CArchive& ar) { return ar.ReadCount(1, NO_LIMIT); }), c.count);
}

INSTANTIATE_TEST_SUITE_P(Counts, CountEncoding,
    testing::Values(CountCase{0, "00 00"},
                    CountCase{4, "04 00"},
                    CountCase{0xFFFE, "fe ff"},
                    CountCase{0xFFFF, "ff ff ff ff 00 00"},
                    CountCase{70000, "ff ff 70 11 01 00"}));

struct LengthCase
{
    qsizetype length;
    const char* header;
};

class TextEncoding : public testing::TestWithParam<LengthCase>
{
};

TEST_P(TextEncoding, WritesWideMarkAndLengthThenReadsTheSameUnits)
{
    const LengthCase& c = GetParam();
    QString text(c.length, Qt::Uninitialized);
    for (qsizetype i = 0; i < c.length; ++i)
        text[i] = QChar(char16_t(0x41 + i % 0xD000)); // no surrogates needed here
    const QByteArray bytes = Store([&](CArchive& ar) { ar.WriteString(text); });
    const QByteArray header = HexBytes(c.header);
    EXPECT_EQ(bytes.left(header.size()).toHex(' '), header.toHex(' '));
    EXPECT_EQ(bytes.size(), header.size() + 2 * c.length);
    EXPECT_EQ(Load<QString>(bytes, [](CArchive& ar) { return ar.ReadString(); }), text);
}

INSTANTIATE_TEST_SUITE_P(Lengths, TextEncoding,
    testing::Values(LengthCase{0, "ff fe ff 00"},
                    LengthCase{254, "ff fe ff fe"},
                    LengthCase{255, "ff fe ff ff ff 00"},
                    LengthCase{300, "ff fe ff ff 2c 01"},
                    LengthCase{0xFFFD, "ff fe ff ff fd ff"},
                    LengthCase{0xFFFE, "ff fe ff ff ff ff fe ff 00 00"},
                    LengthCase{70000, "ff fe ff ff ff ff 70 11 01 00"}));

TEST(CArchiveText, KeepsEveryCodeUnitIncludingLoneSurrogatesAndZero)
{
    const QString text = QString::fromUtf16(u"a\xD800" u"b\xDFFF\x0000\xFFFF", 6);
    const QByteArray bytes = Store([&](CArchive& ar) { ar.WriteString(text); });
    EXPECT_EQ(Load<QString>(bytes, [](CArchive& ar) { return ar.ReadString(); }), text);
}

TEST(CArchiveText, ReadsTextsWithoutTheWideMarkAsWindows1252)
{
    struct Case
    {
        const char* bytes;
        QString expected;
    };
    const Case cases[] = {
        {"03 61 62 63", QStringLiteral("abc")},
        {"00", QString()},
        {"04 80 e9 9f 81", QString::fromUtf16(u"\x20AC\x00E9\x0178\x0081")},
        // A long 8-bit text: BYTE ff, then WORD length.
        {"ff 02 00 41 42", QStringLiteral("AB")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Load<QString>(HexBytes(c.bytes), [](CArchive& ar) { return ar.ReadString(); }), c.expected);
        // The same into a compact text in an arena, as a note's texts load.
        CArena arena;
        const QString compact = Load<QString>(HexBytes(c.bytes), [&arena](CArchive& ar) {
            CCompactText text;
            ar.SetArena(&arena);
            ar.ReadString(text);
            return QString(text);
        });
        EXPECT_EQ(compact, c.expected);
    }
}

// The bytes of a wide text as a data file holds them: the wide mark, the
// length in its shortest form, then the units, low byte first.
QByteArray WideTextBytes(const QString& text)
{
    const qsizetype length = text.size();
    QByteArray bytes = HexBytes("ff fe ff");
    const auto append = [&bytes](quint64 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += char((value >> (8 * i)) & 0xFF);
    };
    if (length < 0xFF) {
        append(quint64(length), 1);
    } else if (length < 0xFFFE) {
        append(0xFF, 1);
        append(quint64(length), 2);
    } else {
        append(0xFFFFFF, 3);
        append(quint64(length), 4);
    }
    for (QChar unit : text)
        append(unit.unicode(), 2);
    return bytes;
}

// Text number `index` of `length` units, every one different from its
// neighbours' so that a text read from the wrong place shows.
QString NumberedText(int index, qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QChar(char16_t(0x21 + (index * 131 + i) % 0xD7D0));
    return text;
}

// Many texts, over several of the buffers a file is read in, loaded into
// compact texts in an arena as a note's texts load: every one comes back
// unit for unit, wherever it starts in the file and whatever its length,
// and changing one in place changes no other.
TEST(CArchiveText, ManyTextsReadIntoAnArenaComeBackUnitForUnit)
{
    struct Shape
    {
        const char* name;
        // 8-bit texts of two characters put before a wide text move every
        // text after them to the other parity of offset.
        bool oddStart;
        bool narrowBetween;
    };
    const Shape shapes[] = {
        {"wide texts from an even offset", false, false},
        {"wide texts from an odd offset", true, false},
        {"an odd-length 8-bit text before every wide text", false, true},
    };
    const qsizetype lengths[] = {0, 1, 7, 254, 255, 300, 2048, 40, 3};
    constexpr int TEXTS = 1500;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        QByteArray bytes = shape.oddStart ? HexBytes("02 4b 4c") : QByteArray();
        std::vector<QString> expected;
        for (int i = 0; i < TEXTS; ++i) {
            if (shape.narrowBetween) {
                bytes += HexBytes("02 4b 4c");
                expected.push_back(QStringLiteral("KL"));
            }
            // One text longer than any buffer and one with the longest
            // header, among the short ones.
            const qsizetype length = i == 700 ? 300000 : i == 900 ? 0xFFFE : lengths[i % std::size(lengths)];
            expected.push_back(NumberedText(i, length));
            bytes += WideTextBytes(expected.back());
        }
        ASSERT_GT(bytes.size(), 3 * 256 * 1024);

        CArena arena;
        std::vector<CCompactText> texts(expected.size() + (shape.oddStart ? 1 : 0));
        Load<int>(bytes, [&](CArchive& ar) {
            ar.SetArena(&arena);
            for (CCompactText& text : texts)
                ar.ReadString(text);
            return 0;
        });
        if (shape.oddStart) {
            EXPECT_EQ(texts.front(), QStringLiteral("KL"));
            texts.erase(texts.begin());
        }
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(texts[i].size(), expected[i].size()) << "text " << i;
            ASSERT_TRUE(texts[i] == expected[i]) << "text " << i;
        }

        // Overwrite two texts in place, the way a locked body is scrambled.
        for (const size_t changed : {size_t(5), expected.size() - 2}) {
            std::fill(texts[changed].data(), texts[changed].data() + texts[changed].size(), u'#');
            expected[changed].fill(u'#');
        }
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_TRUE(texts[i] == expected[i]) << "text " << i << " after the change";
    }
}

TEST(CArchiveText, RefusesALengthLongerThanTheBytesThatFollowBeforeAllocating)
{
    // Claims 2^62 wide characters in a file of a dozen bytes.
    const QByteArray bytes = HexBytes("ff fe ff ff ff ff ff ff ff ff 00 00 00 00 00 00 00 40 41 00");
    try {
        Load<QString>(bytes, [](CArchive& ar) { return ar.ReadString(); });
        FAIL() << "an impossible length was accepted";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.Offset(), 0);
        EXPECT_TRUE(error.Reason().contains(QStringLiteral("longer than the 2 bytes that follow"))) << error.what();
    }
}

TEST(CArchiveCount, RefusesACountOverItsLimitOrMoreThanTheRestOfTheFileCanHold)
{
    struct Case
    {
        const char* bytes;
        quint64 limit;
        const char* reason;
    };
    const Case cases[] = {
        // 2^63 entries of two bytes in a file of fifteen.
        {"ff ff ff ff ff ff ff ff ff ff ff ff ff 7f 00", NO_LIMIT, "is more than the 1 bytes that follow can hold"},
        // Five entries with room for them, against a limit of four.
        {"05 00 00 00 00 00 00 00 00 00 00 00", 4, "count of 5 entries is more than the 4 a list may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        try {
            Load<quint64>(HexBytes(c.bytes), [&](CArchive& ar) { return ar.ReadCount(2, c.limit); });
            ADD_FAILURE() << "the count was accepted";
        } catch (const CArchiveException& error) {
            EXPECT_EQ(error.Offset(), 0);
            EXPECT_TRUE(error.Reason().contains(QString::fromLatin1(c.reason))) << error.what();
        }
    }
}

// A device whose reads fail, as a disk with a bad sector does, once the
// first bytes have been read.
class FailingReadDevice : public QIODevice
{
public:
    FailingReadDevice(QByteArray bytes, qint64 goodBytes)
        : m_bytes(std::move(bytes))
        , m_goodBytes(goodBytes)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_bytes.size(); }
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 position = pos();
        if (position >= m_goodBytes) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 take = std::min(maxSize, m_goodBytes - position);
        std::memcpy(data, m_bytes.constData() + position, size_t(take));
        return take;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_goodBytes;
};

TEST(CArchiveRead, ReportsAReadErrorAsSuchWithTheSystemsReason)
{
    // A text of 100,000 wide characters goes straight from the device.
    QByteArray bytes = HexBytes("ff fe ff ff ff ff a0 86 01 00");
    bytes += QByteArray(200000, 'a');
    FailingReadDevice device(bytes, 10);
    CArchive ar(device, CArchive::Load);
    try {
        ar.ReadString();
        FAIL() << "the failed read was not noticed";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.Offset(), 0);
        EXPECT_EQ(error.Reason(), QStringLiteral("read error: Input/output error"));
    }
}

TEST(CArchiveWrite, ReportsADeviceThatRefusesTheBytes)
{
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    CArchive ar(readOnly, CArchive::Store);
    ar.WriteString(QStringLiteral("text"));
    EXPECT_THROW(ar.Flush(), CArchiveException);
}

} // namespace

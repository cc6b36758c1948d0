#include "core/CArchive.h"

#include "core/CArena.h"
#include "core/CCompactText.h"

#include <QIODevice>
#include <QtEndian>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Large enough that reading a big file takes few calls to the system, small
// enough to stay in the processor's cache while its entries are read.
constexpr qint64 BUFFER_SIZE = 256 * 1024;
// Spare bytes after a loading buffer: one to start it at an odd address,
// the rest for ShiftUnread.
constexpr qint64 SHIFT_ROOM = 4;
constexpr qint64 BUFFER_CAPACITY = BUFFER_SIZE + SHIFT_ROOM;

constexpr quint16 MAX_CLASS_NAME = 64;

// Characters 0x80 to 0x9F of Windows-1252; the five it leaves undefined keep
// their Latin-1 meaning. Every other byte is the same in both.
constexpr char16_t WINDOWS_1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t FromWindows1252(unsigned char byte)
{
    return (byte >= 0x80 && byte < 0xA0) ? WINDOWS_1252_HIGH[byte - 0x80] : char16_t(byte);
}

// Makes the pages of a new buffer present in one call before a read fills
// them, which costs far less than the system faulting them in one at a
// time as it copies into them. A buffer whose first page is present
// already, such as memory the program had before, is left as it is, and
// where the system cannot do this the read faults the pages in as usual.
void MakePagesPresent(char* start, qint64 size)
{
    static const quintptr page = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr first = (reinterpret_cast<quintptr>(start) + page - 1) & ~(page - 1);
    const quintptr end = (reinterpret_cast<quintptr>(start) + quintptr(size)) & ~(page - 1);
    unsigned char present = 0;
    if (first >= end || (::mincore(reinterpret_cast<void*>(first), page, &present) == 0 && (present & 1)))
        return;
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

// A class name from a damaged file, made safe to print.
QString PrintableName(const QByteArray& name)
{
    QString printable;
    for (char c : name)
        printable += (c >= 0x20 && c < 0x7F) ? QChar::fromLatin1(c) : QChar(u'?');
    return printable;
}

} // namespace

CArchive::CArchive(QIODevice& device, Mode mode)
    : m_device(device)
    , m_mode(mode)
    , m_ownBuffer(new char[BUFFER_CAPACITY])
    , m_buffer(m_ownBuffer.get())
    , m_data(m_buffer)
    , m_deviceSize(mode == Load ? device.size() - device.pos() : 0)
{
}

qint64 CArchive::Position() const
{
    if (IsStoring())
        return m_deviceBytes + m_bufferPos;
    return m_deviceBytes - (m_bufferEnd - m_bufferPos);
}

void CArchive::Fail(const QString& reason, qint64 offset) const
{
    throw CArchiveException(reason, offset);
}

void CArchive::FailRead(qint64 got, qint64 offset) const
{
    // A device that fails says so with -1; fewer bytes than its size
    // promised means the file shrank under us.
    if (got < 0)
        Fail(QStringLiteral("read error: %1").arg(m_device.errorString()), offset);
    Fail(QStringLiteral("file ends early"), offset);
}

// ---- storing ----

void CArchive::WriteToDevice(const char* data, qint64 size)
{
    // A device may take fewer bytes than offered (a file at its size
    // limit); offer the rest again, which then reports the reason.
    while (size > 0) {
        const qint64 written = m_device.write(data, size);
        if (written <= 0)
            Fail(QStringLiteral("cannot write: %1").arg(m_device.errorString()), -1);
        data += written;
        size -= written;
        m_deviceBytes += written;
    }
    if (m_progress)
        m_progress(m_deviceBytes, 0);
}

void CArchive::WriteBytes(const void* data, qint64 size)
{
    if (size > BUFFER_SIZE - m_bufferPos) {
        Flush();
        if (size >= BUFFER_SIZE) {
            WriteToDevice(static_cast<const char*>(data), size);
            return;
        }
    }
    std::memcpy(m_data + m_bufferPos, data, size_t(size));
    m_bufferPos += size;
}

void CArchive::WriteByte(quint8 value)
{
    WriteBytes(&value, 1);
}

void CArchive::WriteWord(quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    WriteBytes(&le, sizeof le);
}

void CArchive::WriteDWord(quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    WriteBytes(&le, sizeof le);
}

void CArchive::WriteQWord(quint64 value)
{
    const quint64 le = qToLittleEndian(value);
    WriteBytes(&le, sizeof le);
}

void CArchive::WriteCount(quint64 count, quint64 maxCount)
{
    if (count > maxCount) {
        Fail(QStringLiteral("%1 entries are more than the %2 a list may hold, so the file could not be read back")
                 .arg(count).arg(maxCount),
             -1);
    }
    if (count < 0xFFFF) {
        WriteWord(quint16(count));
        return;
    }
    WriteWord(0xFFFF);
    if (count < 0xFFFFFFFF) {
        WriteDWord(quint32(count));
        return;
    }
    WriteDWord(0xFFFFFFFF);
    WriteQWord(count);
}

void CArchive::WriteString(QStringView text)
{
    const quint64 length = quint64(text.size());
    // The wide-text mark, then the length in the shortest form that holds it.
    WriteByte(0xFF);
    WriteWord(0xFFFE);
    if (length < 0xFF) {
        WriteByte(quint8(length));
    } else {
        WriteByte(0xFF);
        if (length < 0xFFFE) {
            WriteWord(quint16(length));
        } else {
            WriteWord(0xFFFF);
            if (length < 0xFFFFFFFF) {
                WriteDWord(quint32(length));
            } else {
                WriteDWord(0xFFFFFFFF);
                WriteQWord(length);
            }
        }
    }
    if (length == 0)
        return;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        WriteBytes(text.utf16(), qint64(length) * 2);
    } else {
        for (QChar unit : text)
            WriteWord(unit.unicode());
    }
}

void CArchive::WriteTag(quint32 index, bool isClass)
{
    if (index < BIG_OBJECT_TAG) {
        WriteWord(quint16(isClass ? (CLASS_TAG | index) : index));
        return;
    }
    WriteWord(BIG_OBJECT_TAG);
    WriteDWord(isClass ? (BIG_CLASS_TAG | index) : index);
}

void CArchive::WriteObjectTag(const ObjectClass& objectClass)
{
    const auto known = m_storedClasses.constFind(&objectClass);
    if (known != m_storedClasses.constEnd()) {
        WriteTag(*known, true);
    } else {
        const qint64 nameLength = qint64(std::strlen(objectClass.name));
        WriteWord(NEW_CLASS_TAG);
        WriteWord(objectClass.schema);
        WriteWord(quint16(nameLength));
        WriteBytes(objectClass.name, nameLength);
        m_storedClasses.insert(&objectClass, m_mapCount++);
    }
    ++m_mapCount;
}

void CArchive::Flush()
{
    if (m_bufferPos == 0)
        return;
    const qint64 pending = m_bufferPos;
    m_bufferPos = 0;
    WriteToDevice(m_data, pending);
}

// ---- loading ----

void CArchive::ShareBuffer()
{
    m_arena->Adopt(std::move(m_ownBuffer));
    m_bufferShared = true;
}

void CArchive::Refill(qint64 itemOffset)
{
    // The arena keeps a buffer that texts use; the next bytes go to a new one.
    const bool newBuffer = m_bufferShared;
    if (m_bufferShared) {
        m_ownBuffer.reset(new char[BUFFER_CAPACITY]);
        m_buffer = m_ownBuffer.get();
        m_bufferShared = false;
    }
    m_data = m_buffer + ((m_deviceBytes + m_offsetParity) & 1);
    m_bufferPos = 0;
    m_bufferEnd = 0;
    // Never past the size taken at the start, so that every byte in the
    // buffer is one the checks against BytesLeft counted.
    const qint64 wanted = std::min(BUFFER_SIZE, m_deviceSize - m_deviceBytes);
    if (newBuffer)
        MakePagesPresent(m_data, wanted);
    const qint64 got = wanted > 0 ? m_device.read(m_data, wanted) : 0;
    if (got <= 0)
        FailRead(got, itemOffset);
    m_bufferEnd = got;
    m_deviceBytes += got;
    if (m_progress)
        m_progress(m_deviceBytes, m_deviceSize);
}

void CArchive::ReadBytes(void* data, qint64 size, qint64 itemOffset)
{
    if (size > BytesLeft())
        Fail(QStringLiteral("file ends early"), itemOffset);
    char* out = static_cast<char*>(data);
    while (size > 0) {
        qint64 available = m_bufferEnd - m_bufferPos;
        if (available == 0) {
            if (size >= BUFFER_SIZE) {
                // Large texts go straight from the device to their place.
                const qint64 got = m_device.read(out, size);
                if (got != size)
                    FailRead(got, itemOffset);
                m_deviceBytes += got;
                if (m_progress)
                    m_progress(m_deviceBytes, m_deviceSize);
                return;
            }
            Refill(itemOffset);
            available = m_bufferEnd - m_bufferPos;
        }
        const qint64 take = std::min(available, size);
        std::memcpy(out, m_data + m_bufferPos, size_t(take));
        m_bufferPos += take;
        out += take;
        size -= take;
    }
}

quint64 CArchive::ReadCount(qint64 smallestEntry, quint64 maxCount)
{
    const qint64 offset = Position();
    quint64 count = ReadWord();
    if (count == 0xFFFF) {
        count = ReadDWord();
        if (count == 0xFFFFFFFF)
            count = ReadQWord();
    }
    if (count > maxCount)
        Fail(QStringLiteral("count of %1 entries is more than the %2 a list may hold").arg(count).arg(maxCount), offset);
    if (count > quint64(BytesLeft() / smallestEntry)) {
        Fail(QStringLiteral("count of %1 entries is more than the %2 bytes that follow can hold")
                 .arg(count).arg(BytesLeft()),
             offset);
    }
    return count;
}

quint64 CArchive::ReadStringLength(bool* isWide)
{
    *isWide = false;
    const quint8 first = ReadByte();
    if (first < 0xFF)
        return first;
    quint16 word = ReadWord();
    if (word == 0xFFFE) {
        *isWide = true;
        const quint8 shortLength = ReadByte();
        if (shortLength < 0xFF)
            return shortLength;
        word = ReadWord();
    }
    if (word < 0xFFFF)
        return word;
    const quint32 dword = ReadDWord();
    if (dword < 0xFFFFFFFF)
        return dword;
    return ReadQWord();
}

CArchive::TextHeader CArchive::ReadTextHeader()
{
    TextHeader header;
    header.offset = Position();
    header.length = ReadStringLength(&header.isWide);
    const quint64 left = quint64(BytesLeft());
    if (header.length > left || (header.isWide && header.length > left / 2)) {
        Fail(QStringLiteral("text of %1 characters is longer than the %2 bytes that follow")
                 .arg(header.length).arg(left),
             header.offset);
    }
    return header;
}

void CArchive::ReadUnits(char16_t* units, const TextHeader& header)
{
    const qint64 length = qint64(header.length);
    if (!header.isWide) {
        ReadNarrowUnits(units, length, header.offset);
        return;
    }
    // Copied byte by byte into place: in the file a text may start at any
    // byte, where its units cannot be read as 16-bit values.
    ReadBytes(units, length * 2, header.offset);
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        for (qint64 i = 0; i < length; ++i)
            units[i] = qFromLittleEndian(units[i]);
    }
}

void CArchive::ReadNarrowUnits(char16_t* units, qint64 length, qint64 itemOffset)
{
    while (length > 0) {
        if (m_bufferPos == m_bufferEnd)
            Refill(itemOffset);
        const qint64 take = std::min(m_bufferEnd - m_bufferPos, length);
        const char* const bytes = m_data + m_bufferPos;
        for (qint64 i = 0; i < take; ++i)
            *units++ = FromWindows1252(static_cast<unsigned char>(bytes[i]));
        m_bufferPos += take;
        length -= take;
    }
}

QString CArchive::ReadString()
{
    const TextHeader header = ReadTextHeader();
    if (header.length == 0)
        return QString();
    QString text(qsizetype(header.length), Qt::Uninitialized);
    ReadUnits(reinterpret_cast<char16_t*>(text.data()), header);
    return text;
}

bool CArchive::ShiftUnread()
{
    if (m_data + m_bufferEnd == m_buffer + BUFFER_CAPACITY)
        return false;
    // The bytes already read are not read again, and texts that use them
    // lie below m_bufferPos, which this leaves alone.
    std::memmove(m_data + m_bufferPos + 1, m_data + m_bufferPos, size_t(m_bufferEnd - m_bufferPos));
    ++m_data;
    m_offsetParity ^= 1;
    return true;
}

void CArchive::ReadStringCopy(CCompactText& text)
{
    const TextHeader header = ReadTextHeader();
    if (header.length > quint64(CCompactText::MAX_LENGTH)) {
        Fail(QStringLiteral("text of %1 characters is longer than the %2 a text may hold")
                 .arg(header.length).arg(CCompactText::MAX_LENGTH),
             header.offset);
    }
    char16_t* const units = text.SetLength(qsizetype(header.length), m_arena);
    if (units)
        ReadUnits(units, header);
}

quint32 CArchive::NextMapIndex(qint64 offset)
{
    // Indexes with bit 31 set would read back as class tags.
    if (m_mapCount >= BIG_CLASS_TAG)
        Fail(QStringLiteral("too many objects"), offset);
    return m_mapCount++;
}

const CArchive::ObjectClass* CArchive::LoadedClassAt(quint32 index) const
{
    // Indexes go up in the order the classes were read.
    const auto found = std::lower_bound(m_loadedClasses.begin(), m_loadedClasses.end(), index,
                                        [](const LoadedClass& loaded, quint32 wanted) { return loaded.index < wanted; });
    return found != m_loadedClasses.end() && found->index == index ? found->record : nullptr;
}

quint32 CArchive::ReadClassRecord(const ObjectClass& expected, qint64 tagOffset)
{
    const quint16 schema = ReadWord();
    const quint16 nameLength = ReadWord();
    if (nameLength >= MAX_CLASS_NAME)
        Fail(QStringLiteral("class name of %1 bytes is too long").arg(nameLength), tagOffset);
    QByteArray name(nameLength, Qt::Uninitialized);
    ReadBytes(name.data(), nameLength, tagOffset);
    if (name != QByteArrayView(expected.name))
        Fail(QStringLiteral("unknown class \"%1\"").arg(PrintableName(name)), tagOffset);
    if (schema != expected.schema) {
        Fail(QStringLiteral("class %1 has schema %2, not %3")
                 .arg(QLatin1StringView(expected.name)).arg(schema).arg(expected.schema),
             tagOffset);
    }
    const quint32 index = NextMapIndex(tagOffset);
    m_loadedClasses.push_back({index, &expected});
    return index;
}

bool CArchive::ReadAnyObjectTag(const ObjectClass& expected)
{
    const qint64 tagOffset = Position();
    const quint16 word = ReadWord();
    const quint32 tag = (word == BIG_OBJECT_TAG)
                            ? ReadDWord()
                            : ((quint32(word) & CLASS_TAG) << 16) | (word & BIG_OBJECT_TAG);
    const bool isClassTag = (tag & BIG_CLASS_TAG) != 0;
    if (!isClassTag) {
        if (tag == 0)
            return false;
        if (tag >= m_mapCount)
            Fail(QStringLiteral("object reference %1 names nothing").arg(tag), tagOffset);
        if (LoadedClassAt(tag))
            Fail(QStringLiteral("object reference %1 names a class").arg(tag), tagOffset);
        // Every object read so far is already in the list being read.
        Fail(QStringLiteral("entry refers back to object %1, which is already in the list").arg(tag),
             tagOffset);
    }

    const ObjectClass* record = &expected;
    quint32 index;
    if (word == NEW_CLASS_TAG) {
        index = ReadClassRecord(expected, tagOffset);
    } else {
        index = tag & ~BIG_CLASS_TAG;
        if (index == 0 || index >= m_mapCount)
            Fail(QStringLiteral("class index %1 names nothing").arg(index), tagOffset);
        record = LoadedClassAt(index);
        if (!record)
            Fail(QStringLiteral("class index %1 names an object").arg(index), tagOffset);
    }
    if (record != &expected) {
        Fail(QStringLiteral("class %1 where %2 was expected")
                 .arg(QLatin1StringView(record->name), QLatin1StringView(expected.name)),
             tagOffset);
    }

    NextMapIndex(tagOffset);
    // The short tag the next entries of this class are likely to have.
    m_expectedClass = record;
    m_expectedClassTag = index < BIG_OBJECT_TAG ? quint16(CLASS_TAG | index) : NEW_CLASS_TAG;
    return true;
}

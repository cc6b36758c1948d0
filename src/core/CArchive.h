#pragma once

#include "core/CArchiveException.h"
#include "core/CCompactText.h"

#include <QHash>
#include <QString>
#include <QtEndian>
#include <QtGlobal>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class CArena;
class QIODevice;

// Reads or writes the data file's archive format on a device: counts, wide
// and 8-bit texts, 32-bit words and the tags in front of objects, which
// name the object's class by a class record (its name and schema) the
// first time and by the record's index after that. All integers are
// little-endian.
//
// Every failure throws CArchiveException with the byte it was found at. A
// loading archive knows how many bytes are left in the file and refuses any
// count or length that those bytes cannot hold before it allocates for it,
// so a damaged file can never make it allocate more than the file's size.
class CArchive
{
public:
    enum Mode { Load, Store };

    // A class record as the format writes it in front of the first object
    // of the class: data of the file, not a class of the program.
    struct ObjectClass
    {
        const char* name;
        quint16 schema;
    };

    // How far the bytes have moved: done of total, or of 0 while storing,
    // when the total is not known. Called as each buffer is filled or
    // written out.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    CArchive(QIODevice& device, Mode mode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    void SetProgress(Progress progress) { m_progress = std::move(progress); }

    bool IsStoring() const { return m_mode == Store; }
    bool IsLoading() const { return m_mode == Load; }

    // Bytes read or written so far.
    qint64 Position() const;

    // Storing.
    // A count over maxCount, which loading would refuse, is refused here
    // too, so that no file is written that cannot be read back.
    void WriteCount(quint64 count, quint64 maxCount = std::numeric_limits<quint64>::max());
    void WriteString(QStringView text);
    void WriteDWord(quint32 value);
    // The tag in front of a new object of the class; the object takes the
    // next map index, and the caller writes its fields after the tag.
    void WriteObjectTag(const ObjectClass& objectClass);
    // Writes out whatever the buffer still holds. Call once at the end.
    void Flush();

    // Loading.
    // A count of entries, each of which takes at least smallestEntry bytes;
    // a count over maxCount, or one the rest of the file cannot hold, is
    // refused.
    quint64 ReadCount(qint64 smallestEntry, quint64 maxCount);
    QString ReadString();
    // A text read into a compact text, placed in the arena when the archive
    // has one (SetArena). There a wide text that lies whole in the buffer
    // the file is read into stays where it was read, and the arena keeps
    // that buffer.
    void ReadString(CCompactText& text)
    {
        if (!ReadStringInPlace(text))
            ReadStringCopy(text);
    }
    quint32 ReadDWord() { return ReadValue<quint32>(); }
    // The tag in front of an object of class `expected`: true when an
    // object follows, false for a null entry. Any other class is refused.
    // The object takes the next map index; the caller reads its fields.
    bool ReadObjectTag(const ObjectClass& expected)
    {
        // Nearly every entry in a list names its class as the one before.
        if (&expected == m_expectedClass && m_bufferEnd - m_bufferPos >= 2 && m_mapCount < BIG_CLASS_TAG
            && qFromLittleEndian<quint16>(m_data + m_bufferPos) == m_expectedClassTag) {
            m_bufferPos += 2;
            ++m_mapCount;
            return true;
        }
        return ReadAnyObjectTag(expected);
    }
    // Where compact texts read from now on are placed; nullptr (the start)
    // puts each on the heap. The arena must outlive the texts read into it.
    void SetArena(CArena* arena) { m_arena = arena; }
    qint64 BytesLeft() const { return m_deviceSize - Position(); }

    [[noreturn]] void Fail(const QString& reason, qint64 offset) const;

private:
    // A class record read so far, with its index in the map that numbers
    // classes and objects in order of appearance (index 0 is the null
    // pointer, and every other index below m_mapCount is an object).
    struct LoadedClass
    {
        quint32 index;
        const ObjectClass* record;
    };

    // Tags in front of an object in a list.
    static constexpr quint16 BIG_OBJECT_TAG = 0x7FFF;
    static constexpr quint16 CLASS_TAG = 0x8000;
    static constexpr quint16 NEW_CLASS_TAG = 0xFFFF;
    static constexpr quint32 BIG_CLASS_TAG = 0x80000000;

    void WriteToDevice(const char* data, qint64 size);
    void WriteBytes(const void* data, qint64 size);
    void WriteByte(quint8 value);
    void WriteWord(quint16 value);
    void WriteQWord(quint64 value);
    void WriteTag(quint32 index, bool isClass);

    void ReadBytes(void* data, qint64 size, qint64 itemOffset);
    // A read that gave got bytes, fewer than asked for.
    [[noreturn]] void FailRead(qint64 got, qint64 offset) const;
    template <typename T>
    T ReadValue()
    {
        // The bytes of a small value are nearly always in the buffer
        // already; taking them from there directly, without the
        // bookkeeping of ReadBytes, is much of the speed of loading a file.
        T value;
        if (m_bufferEnd - m_bufferPos >= qint64(sizeof value)) {
            std::memcpy(&value, m_data + m_bufferPos, sizeof value);
            m_bufferPos += qint64(sizeof value);
        } else {
            ReadBytes(&value, sizeof value, Position());
        }
        return qFromLittleEndian(value);
    }
    quint8 ReadByte() { return ReadValue<quint8>(); }
    quint16 ReadWord() { return ReadValue<quint16>(); }
    quint64 ReadQWord() { return ReadValue<quint64>(); }
    // The length and form of a text, checked against the bytes that follow.
    struct TextHeader
    {
        qint64 offset;
        quint64 length;
        bool isWide;
    };
    TextHeader ReadTextHeader();
    // Takes a wide text of fewer than 0xFFFF units that lies whole in the
    // buffer as it lies there; false, with nothing read, for any other.
    bool ReadStringInPlace(CCompactText& text)
    {
        // The wide-text mark, a length below 0xFF in one byte or else below
        // 0xFFFF in two more, then the units.
        constexpr qint64 SHORT_HEADER = 4;
        constexpr qint64 LONG_HEADER = 6;
        const qint64 available = m_bufferEnd - m_bufferPos;
        if (!m_arena || available < LONG_HEADER || QSysInfo::ByteOrder != QSysInfo::LittleEndian)
            return false;
        const char* const start = m_data + m_bufferPos;
        const quint32 mark = qFromLittleEndian<quint32>(start);
        if ((mark & 0x00FFFFFF) != 0x00FFFEFF)
            return false;
        qint64 headerSize = SHORT_HEADER;
        qint64 length = mark >> 24;
        if (length == 0xFF) {
            headerSize = LONG_HEADER;
            length = qFromLittleEndian<quint16>(start + SHORT_HEADER);
            if (length == 0xFFFF)
                return false;
        }
        const qint64 size = headerSize + 2 * length;
        if (size > available)
            return false;
        if (length == 0) {
            text.clear();
        } else {
            if ((reinterpret_cast<quintptr>(start + headerSize) & 1) != 0 && !ShiftUnread())
                return false;
            if (!m_bufferShared)
                ShareBuffer();
            text.SetInArena(reinterpret_cast<char16_t*>(m_data + m_bufferPos + headerSize), length);
        }
        m_bufferPos += size;
        return true;
    }
    void ReadStringCopy(CCompactText& text);
    bool ReadAnyObjectTag(const ObjectClass& expected);
    // Moves the bytes not yet read one byte up in the buffer, which flips
    // which of the file's texts start at even addresses; false when the
    // buffer has no room left for that.
    bool ShiftUnread();
    quint64 ReadStringLength(bool* isWide);
    // The text's units, widened from 8 bits when it was written so.
    void ReadUnits(char16_t* units, const TextHeader& header);
    void ReadNarrowUnits(char16_t* units, qint64 length, qint64 itemOffset);
    // Reads a class record, which must be the expected one; its index.
    quint32 ReadClassRecord(const ObjectClass& expected, qint64 tagOffset);
    quint32 NextMapIndex(qint64 offset);
    // The class record read with this index, or nullptr.
    const ObjectClass* LoadedClassAt(quint32 index) const;
    void Refill(qint64 itemOffset);
    // Gives the buffer to the arena, for texts to use its bytes in place.
    void ShareBuffer();

    QIODevice& m_device;
    Mode m_mode;
    Progress m_progress;
    // The buffer, owned by the archive until it is shared with the arena.
    std::unique_ptr<char[]> m_ownBuffer;
    char* m_buffer;
    // Where the buffer's bytes start: its first or second byte while
    // loading, chosen so that the file's texts fall on even addresses.
    char* m_data;
    // Whether the arena has the buffer and texts use its bytes in place.
    bool m_bufferShared = false;
    // Which parity of file offset lands on even addresses: flipped by
    // ShiftUnread, kept by each refill.
    qint64 m_offsetParity = 0;
    qint64 m_bufferPos = 0;     // next byte to read from, or to write to
    qint64 m_bufferEnd = 0;     // loading: end of the valid bytes
    qint64 m_deviceBytes = 0;   // bytes moved to or from the device so far
    qint64 m_deviceSize = 0;    // loading: the device's size

    // Storing: the classes already written, with their map index. A
    // document holds each object once, so no object is written twice.
    QHash<const ObjectClass*, quint32> m_storedClasses;
    // Loading: the classes already read; the objects need no entry, since
    // none may be referred to again.
    std::vector<LoadedClass> m_loadedClasses;
    quint32 m_mapCount = 1;
    // The class of the entry read last and the short tag that names it.
    const ObjectClass* m_expectedClass = nullptr;
    quint16 m_expectedClassTag = NEW_CLASS_TAG;
    CArena* m_arena = nullptr;
};

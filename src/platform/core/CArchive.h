#pragma once

#include "platform/core/CArchiveException.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <limits>
#include <functional>
#include <vector>

class CArena;
class CCompactText;
class CObject;
class QIODevice;
struct CRuntimeClass;

// Reads or writes the framework's archive format on a device: counts, wide
// and 8-bit texts, 32-bit words and tagged objects with class records.
// All integers are little-endian.
//
// Every failure throws CArchiveException with the byte it was found at. A
// loading archive knows how many bytes are left in the file and refuses any
// count or length that those bytes cannot hold before it allocates for it,
// so a damaged file can never make it allocate more than the file's size.
class CArchive
{
public:
    enum Mode { Load, Store };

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
    void WriteObject(const CObject* object);
    // Writes out whatever the buffer still holds. Call once at the end.
    void Flush();

    // Loading.
    // A count of entries, each of which takes at least smallestEntry bytes;
    // a count over maxCount, or one the rest of the file cannot hold, is
    // refused.
    quint64 ReadCount(qint64 smallestEntry, quint64 maxCount);
    QString ReadString();
    // A text read into a compact text, placed in the arena when the archive
    // has one (SetArena).
    void ReadString(CCompactText& text);
    quint32 ReadDWord();
    // The tag in front of an object of class `expected`: its class record,
    // or nullptr for a null entry. The object takes the next map index; the
    // caller makes it and loads it through its Persist.
    const CRuntimeClass* ReadObjectClass(const CRuntimeClass& expected);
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
        const CRuntimeClass* record;
    };

    void WriteToDevice(const char* data, qint64 size);
    void WriteBytes(const void* data, qint64 size);
    void WriteByte(quint8 value);
    void WriteWord(quint16 value);
    void WriteQWord(quint64 value);
    void WriteClass(const CRuntimeClass& record);
    void WriteTag(quint32 index, bool isClass);

    void ReadBytes(void* data, qint64 size, qint64 itemOffset);
    // A read that gave got bytes, fewer than asked for.
    [[noreturn]] void FailRead(qint64 got, qint64 offset) const;
    template <typename T>
    T ReadValue();
    quint8 ReadByte();
    quint16 ReadWord();
    quint64 ReadQWord();
    // The length and form of a text, checked against the bytes that follow.
    struct TextHeader
    {
        qint64 offset;
        quint64 length;
        bool isWide;
    };
    TextHeader ReadTextHeader();
    quint64 ReadStringLength(bool* isWide);
    // The text's units, widened from 8 bits when it was written so.
    void ReadUnits(char16_t* units, const TextHeader& header);
    void ReadNarrowUnits(char16_t* units, qint64 length, qint64 itemOffset);
    const CRuntimeClass& ReadClassRecord(qint64 tagOffset);
    quint32 NextMapIndex(qint64 offset);
    // The class record read with this index, or nullptr.
    const CRuntimeClass* LoadedClassAt(quint32 index) const;
    void Refill(qint64 itemOffset);

    QIODevice& m_device;
    Mode m_mode;
    Progress m_progress;
    std::vector<char> m_buffer;
    qint64 m_bufferPos = 0;     // next byte to read from, or to write to
    qint64 m_bufferEnd = 0;     // loading: end of the valid bytes
    qint64 m_deviceBytes = 0;   // bytes moved to or from the device so far
    qint64 m_deviceSize = 0;    // loading: the device's size

    // Storing: classes and objects already written, by their map index.
    QHash<const void*, quint32> m_storedMap;
    // Loading: the classes already read; the objects need no entry, since
    // none may be referred to again.
    std::vector<LoadedClass> m_loadedClasses;
    quint32 m_mapCount = 1;
    CArena* m_arena = nullptr;
};

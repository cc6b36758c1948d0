/*
 * Builds data files that are valid yet cost the most memory for their size. The two empty shapes
 * are assembled byte by byte with little-endian helpers in the archive's count and record layout.
 * The longest-texts shape goes through CKestrinDoc's own save. Write picks the builder by shape
 * and reports failures through error, which must not be null. Name gives each shape a fixed text
 * that StoreBench uses in file and benchmark names.
 */
#include "CHostileDataFile.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QByteArray>
#include <QFile>

namespace {

// The length the clock gives a note's time text ("03/10/1998 02:05:09 PM").
constexpr qsizetype TIME_LENGTH = 22;

void AppendWord(QByteArray& bytes, quint16 value)
{
    // Low byte first: 0x1234 becomes 0x34 then 0x12.
    bytes.append(char(value & 0xFF)).append(char(value >> 8));
}

void AppendDWord(QByteArray& bytes, quint32 value)
{
    // Low word first, so the four bytes run from least to most significant.
    AppendWord(bytes, quint16(value & 0xFFFF));
    AppendWord(bytes, quint16(value >> 16));
}

// A count as the archive writes it; the counts here are all under 2^32.
void AppendCount(QByteArray& bytes, quint64 count)
{
    // Below 0xFFFF a count takes two bytes. 65,535 and above take the marker word 0xFFFF and four
    // more, so 70,000 is written as FF FF 70 11 01 00.
    if (count < 0xFFFF) {
        AppendWord(bytes, quint16(count));
        return;
    }
    AppendWord(bytes, 0xFFFF);
    AppendDWord(bytes, quint32(count));
}

QByteArray EmptyNotesBytes()
{
    // Four one-byte empty texts, then the lock state as four bytes, low byte first. With a
    // two-byte tag in front, each later note takes 10 bytes.
    constexpr char EMPTY_TEXTS_AND_LOCK[] = {0, 0, 0, 0, char(NOTE_UNLOCKED), 0, 0, 0};
    const qsizetype count = qsizetype(CKestrinDoc::MAX_NOTES);
    QByteArray bytes;
    // Ten bytes a note plus room for both counts and the longer first note, so appending stays
    // within the reservation.
    bytes.reserve(count * 10 + 32);
    AppendCount(bytes, quint64(count));
    // The first note brings the class record, every later one refers to it.
    bytes.append("\xFF\xFF\x01\x00\x09\x00" "CNoteInfo", 15);
    bytes.append(EMPTY_TEXTS_AND_LOCK, sizeof EMPTY_TEXTS_AND_LOCK);
    // Starts at 1 because the first note was written with the full class record.
    for (qsizetype i = 1; i < count; ++i) {
        bytes.append("\x01\x80", 2);
        bytes.append(EMPTY_TEXTS_AND_LOCK, sizeof EMPTY_TEXTS_AND_LOCK);
    }
    // A zero category count ends the file, so the notes are the only load.
    AppendCount(bytes, 0);
    return bytes;
}

QByteArray EmptyCategoriesBytes()
{
    const qsizetype count = qsizetype(CKestrinDoc::MAX_CATEGORIES);
    QByteArray bytes;
    // Zero notes first, in the same order as EmptyNotesBytes: the notes' count, then the
    // categories'.
    AppendCount(bytes, 0);
    AppendCount(bytes, quint64(count));
    // Each empty category is a single zero byte.
    bytes.append(count, '\0');
    return bytes;
}

bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile file(path);
    // Truncate drops any longer earlier content, and a short write counts as failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Through the document's own save, so the bytes are the real format.
bool WriteLongestTexts(const QString& path, qsizetype noteCount, QString* error)
{
    CKestrinDoc doc;
    for (qsizetype i = 0; i < noteCount; ++i) {
        // Every text is at its limit. The time is only 22 ones, the length of a real time text,
        // not a readable time.
        doc.AddNote(CNoteInfo(QString(TIME_LENGTH, u'1'), QString(CNoteInfo::TITLE_LIMIT, u't'),
                              QString(CNoteInfo::CATEGORY_LIMIT, u'c'), QString(CNoteInfo::TEXT_LIMIT, u'b')));
    }
    doc.DataFile().SetPathName(path);
    if (!doc.SaveDocument()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, doc.ErrorString());
        return false;
    }
    return true;
}

} // namespace

bool CHostileDataFile::Write(const QString& path, Shape shape, qsizetype noteCount, QString* error)
{
    switch (shape) {
    case EmptyNotes:
        return WriteBytes(path, EmptyNotesBytes(), error);
    case EmptyCategories:
        return WriteBytes(path, EmptyCategoriesBytes(), error);
    // noteCount reaches only this case; the empty shapes use the document maxima.
    case LongestTexts:
        return WriteLongestTexts(path, noteCount, error);
    }
    // Reached only for a value outside Shape; nothing is written.
    return false;
}

const char* CHostileDataFile::Name(Shape shape)
{
    switch (shape) {
    case EmptyNotes:
        return "empty-notes";
    case EmptyCategories:
        return "empty-categories";
    case LongestTexts:
        return "longest-texts";
    }
    return "unknown";
}

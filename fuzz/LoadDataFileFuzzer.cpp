// Feeds any bytes to the data-file reader as a data file. A refused file
// must say where it went wrong; an accepted one must save, and the saved
// file must load back to the same notes and categories. Anything else
// aborts, so the fuzzer keeps the input.

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// In memory where the system has a shared-memory folder, so that the many
// runs a second cost no disk writes.
QString FuzzFile(const char* role)
{
    const QString folder = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return QStringLiteral("%1/kestrin-fuzz-%2-%3.dat").arg(folder).arg(::getpid()).arg(QLatin1StringView(role));
}

const QString& InputFile()
{
    static const QString path = FuzzFile("input");
    return path;
}

const QString& SavedFile()
{
    static const QString path = FuzzFile("saved");
    return path;
}

void RemoveFuzzFiles()
{
    QFile::remove(InputFile());
    QFile::remove(SavedFile());
}

[[noreturn]] void Broken(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

bool WriteInput(const uint8_t* data, size_t size)
{
    QFile file(InputFile());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

// A malformed file's message ends with the byte it was found at, which must
// be inside the file or just past its end.
void CheckRefusal(const CKestrinDoc& doc, size_t size)
{
    static const QRegularExpression atByte(QStringLiteral(" at byte (\\d+)$"));
    const QString& error = doc.ErrorString();
    const QRegularExpressionMatch match = atByte.match(error);
    if (!match.hasMatch())
        Broken("a refused file's message does not say where", error);
    if (match.captured(1).toULongLong() > size)
        Broken("a refused file's message points past its end", error);
}

bool SameNote(const CNoteInfo& a, const CNoteInfo& b)
{
    return a.m_strTime == b.m_strTime && a.m_strTitle == b.m_strTitle && a.m_strCategory == b.m_strCategory
           && a.m_strText == b.m_strText && a.m_nLockState == b.m_nLockState;
}

bool SameDocument(const CKestrinDoc& a, const CKestrinDoc& b)
{
    if (a.GetNoteCount() != b.GetNoteCount() || a.GetCategoryCount() != b.GetCategoryCount())
        return false;
    for (qsizetype i = 0; i < a.GetNoteCount(); ++i) {
        if (!SameNote(*a.GetNoteAt(i), *b.GetNoteAt(i)))
            return false;
    }
    for (qsizetype i = 0; i < a.GetCategoryCount(); ++i) {
        if (a.GetCategoryAt(i) != b.GetCategoryAt(i))
            return false;
    }
    return true;
}

void CheckRoundTrip(CKestrinDoc& loaded)
{
    loaded.DataFile().SetPathName(SavedFile());
    if (!loaded.SaveDocument())
        Broken("an accepted file does not save", loaded.ErrorString());
    CKestrinDoc reloaded;
    if (!reloaded.OpenDocument(SavedFile()))
        Broken("a saved file does not load", reloaded.ErrorString());
    if (!SameDocument(loaded, reloaded)) {
        Broken("a saved file loads to other notes or categories",
               QStringLiteral("%1 notes and %2 categories became %3 and %4")
                   .arg(loaded.GetNoteCount()).arg(loaded.GetCategoryCount())
                   .arg(reloaded.GetNoteCount()).arg(reloaded.GetCategoryCount()));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(&RemoveFuzzFiles);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!WriteInput(data, size))
        Broken("cannot write the input to", InputFile());
    CKestrinDoc doc;
    if (doc.OpenDocument(InputFile()))
        CheckRoundTrip(doc);
    else
        CheckRefusal(doc, size);
    return 0;
}

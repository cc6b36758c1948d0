/*
 * Imports a JSON file into a data file. It checks the target path, takes the data file's lock, and
 * refuses an existing file unless force is given. It then reads and parses the JSON into a new
 * document and saves that document with SaveAs. Every refusal returns through Console::Fail before
 * SaveAs.
 */
#include "kestrin-file/JsonImportCommand.h"

#include "kestrin-file/Console.h"
#include "kestrin-file/DataFileAccess.h"
#include "kestrin-file/ExitStatus.h"
#include "kestrin-file/JsonDocumentReader.h"

#include "core/CDataFileLock.h"
#include "core/RegularFile.h"
#include "store/CKestrinDoc.h"

#include <QFile>
#include <QFileInfo>

JsonImportCommand::JsonImportCommand(Console& console)
    : m_console(console)
{
}

int JsonImportCommand::Run(const QString& jsonFile, const QString& dataFile, bool force)
{
    // A device or a FIFO in OUT's place is refused before a lock file is
    // made beside it.
    std::optional<struct stat> existing;
    QString problem;
    if (!RegularFile::CheckReplaceable(dataFile, &existing, &problem))
        return m_console.Fail(dataFile, problem);

    DataFileAccess access(m_console);
    CDataFileLock lock(dataFile);
    // The lock is taken before the existence check, so the check and the later save both happen
    // under it.
    if (!access.LockForWriting(lock, dataFile))
        return EXIT_FAILED;
    // Notes kept before are replaced only on request.
    if (!force && QFileInfo(dataFile).exists())
        return m_console.Fail(dataFile, QStringLiteral("already exists; give --force to replace it with the imported notes"));

    QFile file;
    QString openError;
    if (!RegularFile::OpenForReading(jsonFile, file, &openError))
        return m_console.Fail(jsonFile, openError);
    const QByteArray json = file.readAll();
    // readAll does not report its own failure, so the device's error is checked after it.
    if (file.error() != QFileDevice::NoError)
        return m_console.Fail(jsonFile, file.errorString());

    // A new, empty document: a refused read leaves only partial notes in this local copy, which is
    // dropped when the method returns.
    CKestrinDoc doc;
    JsonDocumentReader reader;
    if (!reader.Read(json, doc))
        return m_console.Fail(jsonFile, reader.ErrorString());
    // SaveAs gets the same lock object that has been held since the check above.
    return access.SaveAs(doc, dataFile, lock) ? EXIT_DONE : EXIT_FAILED;
}

#include "kestrin-file/JsonImportCommand.h"

#include "kestrin-file/Console.h"
#include "kestrin-file/DataFileAccess.h"
#include "kestrin-file/ExitStatus.h"
#include "kestrin-file/JsonDocumentReader.h"

#include "platform/core/CDataFileLock.h"
#include "store/CKestrinDoc.h"

#include <QFile>

JsonImportCommand::JsonImportCommand(Console& console)
    : m_console(console)
{
}

int JsonImportCommand::Run(const QString& jsonFile, const QString& dataFile)
{
    QFile file(jsonFile);
    if (!file.open(QIODevice::ReadOnly))
        return m_console.Fail(jsonFile, file.errorString());
    const QByteArray json = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return m_console.Fail(jsonFile, file.errorString());

    CKestrinDoc doc;
    JsonDocumentReader reader;
    if (!reader.Read(json, doc))
        return m_console.Fail(jsonFile, reader.ErrorString());
    DataFileAccess access(m_console);
    CDataFileLock lock(dataFile);
    if (!access.LockForWriting(lock, dataFile) || !access.SaveAs(doc, dataFile))
        return EXIT_FAILED;
    return EXIT_DONE;
}

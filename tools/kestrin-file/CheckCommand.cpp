#include "kestrin-file/CheckCommand.h"

#include "kestrin-file/Console.h"
#include "kestrin-file/DataFileAccess.h"
#include "kestrin-file/ExitStatus.h"

#include "store/CKestrinDoc.h"

CheckCommand::CheckCommand(Console& console)
    : m_console(console)
{
}

int CheckCommand::Run(const QString& dataFile)
{
    CKestrinDoc doc;
    if (!DataFileAccess(m_console).Open(doc, dataFile))
        return EXIT_FAILED;
    // One fixed form, so scripts can read it whatever the counts.
    const QString summary = QStringLiteral("%1 notes, %2 categories\n").arg(doc.GetNoteCount()).arg(doc.GetCategoryCount());
    if (!m_console.Print(summary.toLatin1()))
        return EXIT_FAILED;
    // Kestrin opens such a file, but a save would not write those bytes
    // again: the check says so and fails, after the counts.
    const CDataFile::UnreadBytes& unread = doc.DataFile().GetUnreadBytes();
    if (unread.count == 0)
        return EXIT_DONE;
    return m_console.Fail(dataFile, QStringLiteral("%1 %2 after the category list, from byte %3 on, %4 not part of the notes; "
                                                   "Kestrin keeps the file as it is in a copy beside it before a save replaces it")
                                        .arg(unread.count)
                                        .arg(unread.count == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"))
                                        .arg(unread.offset)
                                        .arg(unread.count == 1 ? QStringLiteral("is") : QStringLiteral("are")));
}

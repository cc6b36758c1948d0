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
    return m_console.Print(summary.toLatin1()) ? EXIT_DONE : EXIT_FAILED;
}

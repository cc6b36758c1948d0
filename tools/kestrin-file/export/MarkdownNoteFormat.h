#pragma once

#include "kestrin-file/export/NoteFileFormat.h"

// A note as Markdown: a YAML header block with the category and the time
// (and "locked: true" for a locked note), the title as a heading, then the
// body as it is.
class MarkdownNoteFormat : public NoteFileFormat
{
public:
    QString Extension() const override;
    QByteArray Contents(const ExportedNote& note) const override;
};

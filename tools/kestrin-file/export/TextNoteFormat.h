#pragma once

#include "kestrin-file/export/NoteFileFormat.h"

// A note as plain text: the title on the first line, a blank line, then
// the body.
class TextNoteFormat : public NoteFileFormat
{
public:
    QString Extension() const override;
    QByteArray Contents(const ExportedNote& note) const override;
};

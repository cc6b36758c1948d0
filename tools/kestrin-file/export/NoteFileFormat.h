#pragma once

#include <QByteArray>
#include <QString>

struct ExportedNote;

// How an export writes one note as one file.
class NoteFileFormat
{
public:
    virtual ~NoteFileFormat() = default;

    // The file name's ending, without the dot.
    virtual QString Extension() const = 0;
    // The file's bytes, UTF-8 with LF line ends.
    virtual QByteArray Contents(const ExportedNote& note) const = 0;
};

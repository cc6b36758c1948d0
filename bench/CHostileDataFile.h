#pragma once

#include <QString>

// Valid data files of the shapes that cost the most memory for their size,
// written byte by byte so that each is as small as the format allows:
//
// - EmptyNotes: the most notes a document takes, each with four empty
//   8-bit texts (10 bytes a note), and no categories;
// - EmptyCategories: no notes and the most categories a document takes,
//   each an empty 8-bit text (1 byte);
// - LongestTexts: notes whose four texts are as long as the program lets
//   the user make them (time 22, title 64, category 24, body 2,048).
class CHostileDataFile
{
public:
    enum Shape { EmptyNotes, EmptyCategories, LongestTexts };

    // Writes the file at path; LongestTexts takes noteCount notes, the other
    // shapes the document's own maximum. On failure error says why.
    static bool Write(const QString& path, Shape shape, qsizetype noteCount, QString* error);
    static const char* Name(Shape shape);
};

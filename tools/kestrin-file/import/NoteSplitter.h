#pragma once

#include "kestrin-file/import/SourceNote.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

class CNoteInfo;

// Makes Kestrin notes of a note from elsewhere, within the limits the
// note dialog keeps, and loses nothing on the way:
// - the body's lines are broken by CR LF;
// - a title longer than CNoteInfo::TITLE_LIMIT code units is cut between two
//   characters, and the whole title becomes the body's first line;
// - a body longer than CNoteInfo::TEXT_LIMIT code units (a line break counts two) is
//   split into consecutive notes titled "Title (1/3)", "Title (2/3)"...,
//   after a line break or a blank where one is near the limit, never
//   inside a character or a CR LF. The parts put together give the body;
// - a category longer than CNoteInfo::CATEGORY_LIMIT is cut between two characters.
class NoteSplitter
{
public:
    // Takes the source by value, so that its body can go once it is split.
    static std::vector<std::unique_ptr<CNoteInfo>> Split(SourceNote source);
    // The category as a note keeps it: without blanks around it, cut.
    static QString Category(const QString& category);
    // The text's first units, at most maxUnits, without half a character.
    static QString CutAtCharacter(QStringView text, qsizetype maxUnits);

private:
    // Where each part of the body ends, the last at the body's end.
    static std::vector<qsizetype> PartEnds(QStringView body);
    // Where the first part of a body longer than CNoteInfo::TEXT_LIMIT ends.
    static qsizetype PartEnd(QStringView body);
    static QString PartTitle(const QString& title, qsizetype part, qsizetype parts);
};

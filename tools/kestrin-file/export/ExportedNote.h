#pragma once

#include <QString>

// A note as an export writes it: its body plain (or the locked marker),
// its lines broken by LF.
struct ExportedNote
{
    QString time;
    QString title;
    QString category;
    QString body;
    bool locked = false;
};

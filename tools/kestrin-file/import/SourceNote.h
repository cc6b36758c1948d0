#pragma once

#include <QString>

// A note as another program kept it, before the limits of a Kestrin note
// are applied: texts of any length, the body's lines broken any way.
struct SourceNote
{
    QString time; // already the note's time text
    QString title;
    QString category;
    QString body;
};

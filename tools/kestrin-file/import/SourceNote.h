#pragma once

#include <QString>
#include <QStringList>

// A note as another program kept it, before the limits of a Kestrin note
// are applied: texts of any length, the body's lines broken any way.
struct SourceNote
{
    QString time; // already the note's time text
    QString title;
    QString category;
    QString body;
    // What the source held that the note has no room for, each named as
    // the report shows it.
    QStringList notKept;
};

#pragma once

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// A note of a data file as a test writes or reads it: its text plain, also
// for a locked note.
struct PlainNote
{
    QString time;
    QString title;
    QString category;
    QString text;
    quint32 lockState = 174;

    bool operator==(const PlainNote&) const = default;
};

inline void PrintTo(const PlainNote& note, std::ostream* out)
{
    *out << "{time \"" << note.time.toStdString() << "\", title \"" << note.title.toStdString() << "\", category \""
         << note.category.toStdString() << "\", text \"" << note.text.toStdString() << "\", lock " << note.lockState << "}";
}

// Writes a data file at path holding the notes, in their order, each
// locked text scrambled as the file keeps it, and the four default
// categories.
template <class Notes>
void WritePlainNotes(const QString& path, const Notes& notes)
{
    CKestrinDoc doc;
    for (const PlainNote& wanted : notes) {
        doc.AddNote(CNoteInfo::WithPlainText(wanted.time, wanted.title, wanted.category, wanted.text, wanted.lockState));
    }
    doc.DataFile().SetPathName(path);
    ASSERT_TRUE(doc.SaveDocument()) << qPrintable(doc.ErrorString());
}

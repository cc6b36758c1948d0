#pragma once

#include <QRandomGenerator>
#include <QString>

class CKestrinDoc;
class CNoteInfo;

// Makes the same notes every time from a fixed seed, for measuring the
// store, the window and Find on realistic data: titles of 10 to 60
// characters, bodies of 0 to 2,048 characters with most under 200, one note
// in ten locked with its body scrambled, time texts as the device wrote them
// ("03/10/1998 02:05:09 PM") and a category from the document's own list.
// Texts are ordinary words from a small vocabulary, so Find has something
// to look for.
class CNoteGenerator
{
public:
    static constexpr quint32 DEFAULT_SEED = 1998;

    explicit CNoteGenerator(quint32 seed = DEFAULT_SEED);

    // A new note, which the caller owns. Its category is one of the
    // document's.
    CNoteInfo MakeNote(const CKestrinDoc& doc);
    // Appends count new notes to the document.
    void Fill(CKestrinDoc& doc, qsizetype count);

    // Writes a data file of count notes at path through the document's own
    // save, so the bytes are the real format. On failure error says why.
    static bool WriteDataFile(const QString& path, qsizetype count, QString* error,
                              quint32 seed = DEFAULT_SEED);

private:
    QString MakeTime();
    // Words and spaces cut to exactly length characters; a body also gets
    // line breaks now and then, as CR LF like the body edit writes them.
    QString MakeText(qsizetype length, bool withLineBreaks);
    qsizetype BodyLength();

    QRandomGenerator m_random;
};

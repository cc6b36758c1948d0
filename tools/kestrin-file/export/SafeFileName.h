#pragma once

#include <QSet>
#include <QString>

// Makes the file names of an export from the notes' titles: names that
// every common file system takes (no '/', '\', ':', '*', '?', '"', '<',
// '>', '|' or control characters, no leading dot, no trailing dot or
// blank, no name a device of Windows has, at most MAX_BYTES bytes of
// UTF-8) and that read as they are (no invisible format characters such
// as direction overrides, no mark without its letter in front), unique
// among the names made before even where letter case does not count, by a
// number added on a clash: "Title (2).md".
class SafeFileName
{
public:
    static constexpr qsizetype MAX_BYTES = 200;

    // The name for a note with this title, the extension after a dot. An
    // untitled note is named after its time text, one without a time
    // "Untitled".
    QString Make(const QString& title, const QString& time, const QString& extension);

private:
    // The title's characters that are safe, not yet cut to length.
    static QString Clean(const QString& title);
    static QString TrimEnds(const QString& stem);
    // The longest start of the stem that fits the bytes, cut between two
    // characters as they show (a letter and its accents stay together).
    static QString CutToBytes(const QString& stem, qsizetype maxBytes);
    // 2 for a surrogate pair at the place, else 1.
    static qsizetype CodePointLength(const QString& text, qsizetype at);
    static bool IsReserved(const QString& stem);

    QSet<QString> m_taken;
};

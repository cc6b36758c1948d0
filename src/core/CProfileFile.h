#pragma once

#include "core/CProfileText.h"

#include <QString>

#include <vector>

// The settings file: sections in brackets holding "entry=value" lines, as
// people write them by hand, in UTF-8 or UTF-16 with its byte-order mark
// and with any line ends. Values are read as the text written: no escapes,
// no lists, no typed values. Blanks around an entry's name and its value
// do not count, and a value written in double quotes is the text between
// them, taken as it is. Lines starting with ';' or '#' are comments.
// Section and entry names are written in visible ASCII characters, and no
// character an editor breaks a line at stands anywhere but CR and LF: a
// file where a line could read to a person otherwise than to the program
// is malformed as a whole, so that a line meant as an entry is never
// missed and taken for its absence.
// Section and entry names are compared without regard to case, a section
// written twice is read as one, and where an entry is written twice the
// first counts.
//
// The file is read afresh on every read, since another run of the program
// may have changed it. Only a regular file is read; a FIFO or a device in
// its place is refused at once rather than waited on. Writing an entry
// changes that one line (or adds it) and keeps every other line byte for
// byte, the user's comments, the encoding and the line ends included.
class CProfileFile
{
public:
    explicit CProfileFile(QString path = QString());
    // The user's settings file of a program: $XDG_CONFIG_HOME/<key>/<application>.conf.
    static CProfileFile ForUser(const QString& key, const QString& application);

    const QString& Path() const { return m_path; }

    // What a read finds.
    struct Value
    {
        // Malformed: the file names the entry, but not as "entry=value" in
        // its section, or holds a line that cannot be read with certainty.
        enum State { Absent, Present, Malformed, Unreadable };
        State state = Absent;
        // The value when present; what is wrong otherwise.
        QString text;
    };

    // Only a file that plainly does not hold the entry gives Absent: a file
    // that cannot be read or decoded, or an entry written in a form or a
    // place where it cannot be read, is not taken for a default by mistake.
    Value Read(const QString& section, const QString& entry) const;
    // Writes the entry, replacing the file whole (a new file is private to
    // its owner): over the entry's first line in the section, malformed or
    // not, else at the end of the section's first occurrence, else in a new
    // section at the end. False, with ErrorString saying why, when it could
    // not; a file that cannot be read or decoded is never replaced, and
    // none is written that Read would refuse as too large.
    bool Write(const QString& section, const QString& entry, const QString& value);
    // Writes several entries of one section in one replacement of the
    // file, in the order given where they are new.
    struct Entry
    {
        QString name;
        QString value;
    };
    bool Write(const QString& section, const std::vector<Entry>& entries);
    const QString& ErrorString() const { return m_error; }

private:
    // The file's text (empty when there is no file); nothing, with the
    // reason, when it exists but cannot be read or decoded.
    bool ReadText(CProfileText* text, QString* error) const;

    QString m_path;
    QString m_error;
};

#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The settings file: sections in brackets holding "entry=value" lines, as
// people write them by hand. Values are read as the text written: no
// escapes, no lists, no typed values. Blanks around an entry's name and
// its value do not count, and a value written in double quotes is the text
// between them, taken as it is. Lines starting with ';' or '#' are
// comments. Where an entry is written twice, the first counts.
//
// The file is read afresh on every read, since another run of the program
// may have changed it. Writing an entry changes that one line (or adds it)
// and keeps every other line as it was, the user's comments included.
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
        enum State { Absent, Present, Unreadable };
        State state = Absent;
        // The value when present; why the file cannot be read otherwise.
        QString text;
    };

    // A missing file, section or entry is absent; a file that exists but
    // cannot be read is not, so nothing is taken for a default by mistake.
    Value Read(const QString& section, const QString& entry) const;
    // Writes the entry, replacing the file whole (a new file is private to
    // its owner). False, with ErrorString saying why, when it could not; a
    // file that cannot be read is never replaced.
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
    // The file's lines, and the end they have in the file; nothing, with
    // the reason, when it exists but cannot be read.
    std::optional<QStringList> ReadLines(QString* error, QString* lineEnd) const;

    QString m_path;
    QString m_error;
};

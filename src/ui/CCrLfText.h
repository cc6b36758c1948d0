#pragma once

#include <QString>

class QPlainTextEdit;
class QTextDocument;

// The text of a multi-line box as the program keeps it: lines end in
// CR LF. Loading turns each CR LF into a line break of the box. Any other
// character the box would take as a line break (a lone CR or LF, a line or
// paragraph separator) is shown as a visible mark tagged with what it
// stands for, so an unedited text saves back unchanged code unit for code
// unit. Saving turns each line break into CR LF; a line separator typed
// with Shift+Enter is a line break too. The box may hold a locked note's
// plain body, so every copy of its text made here is wiped.
class CCrLfText
{
public:
    static void Load(QPlainTextEdit& edit, const QString& text);
    static QString Save(const QPlainTextEdit& edit);
    // The length of the saved text: a line break counts as CR LF, two.
    static int Length(const QTextDocument& document);
    // The same for the box's raw text.
    static int Length(QStringView raw);
    // What one character of the box's raw text adds to that length.
    static int Weight(QChar raw);
};

#pragma once

#include <QString>

#include <optional>

// Asks for a password on the terminal without showing what is typed: on
// the controlling terminal, or on standard input where that is a terminal.
// The terminal's settings come back as they were however the asking ends,
// by a signal too (the signal then does what it would have done).
class TerminalPasswordPrompt
{
public:
    // The line typed, without its line end; nothing, with ErrorString
    // saying why, when there is no terminal or it could not be read.
    std::optional<QString> Ask(const QString& prompt);
    const QString& ErrorString() const { return m_error; }

private:
    std::optional<QString> ReadLine(int fd);

    QString m_error;
};

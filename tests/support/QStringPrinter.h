#pragma once

#include <QString>

#include <ostream>

// Lets a failed expectation show a QString (and a list of them) as text
// rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

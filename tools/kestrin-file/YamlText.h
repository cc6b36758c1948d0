#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Texts in the header block ("front matter") of a Markdown file, which is
// YAML: written as double-quoted scalars, read back from double-quoted,
// single-quoted or plain ones.
class YamlText
{
public:
    // "text" with \\, \" and control characters escaped; a lone surrogate,
    // which YAML cannot hold, becomes U+FFFD.
    static QString Quote(QStringView text);
    // The text of a scalar; nothing for a quoted one that is not closed or
    // holds an escape YAML does not know.
    static std::optional<QString> Unquote(QStringView scalar);

private:
    static std::optional<QString> UnquoteDouble(QStringView inner);
};

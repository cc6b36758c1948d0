/*
 * Writes a text as a double-quoted YAML scalar and reads scalars back. Unquote trims the scalar
 * and chooses by its first character: double-quoted text goes through UnquoteDouble, single-quoted
 * text undoubles its quotes, and anything else is kept as it is. Every escape that Quote writes
 * (\", \\, \t, \n, \r, \xNN) is one that UnquoteDouble reads, so a quoted text reads back
 * unchanged unless it held a lone surrogate.
 */
#include "kestrin-file/YamlText.h"

namespace {

constexpr char16_t REPLACEMENT = 0xFFFD;

QString Escape(char32_t code)
{
    switch (code) {
    case u'\t':
        return QStringLiteral("\\t");
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    default:
        // Other controls get two hex digits: 0x1B becomes \x1b and 0x7F becomes \x7f. Quote only
        // passes codes below 0x80 here, so two digits always suffice.
        return QStringLiteral("\\x%1").arg(uint(code), 2, 16, QLatin1Char('0'));
    }
}

// The code point of the hex digits at the front of text, count of them.
std::optional<char32_t> HexCode(QStringView text, qsizetype count)
{
    // When fewer digits remain than the escape needs, the result is no code, and the scalar is
    // refused.
    if (text.size() < count)
        return std::nullopt;
    bool ok = false;
    const uint code = text.first(count).toUInt(&ok, 16);
    // A value above 0x10FFFF is refused: \U00110000 gives nothing.
    if (!ok || code > 0x10FFFF)
        return std::nullopt;
    return char32_t(code);
}

} // namespace

QString YamlText::Quote(QStringView text)
{
    QString quoted = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\\') {
            quoted += u'\\';
            quoted += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            quoted += Escape(c.unicode());
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            quoted += c;
            quoted += text[++i];
        } else if (c.isSurrogate()) {
            // Reached only for a surrogate without its partner.
            quoted += QChar(REPLACEMENT);
        } else {
            quoted += c;
        }
    }
    return quoted + u'"';
}

std::optional<QString> YamlText::Unquote(QStringView scalar)
{
    const QStringView trimmed = scalar.trimmed();
    if (trimmed.startsWith(u'"')) {
        // A lone quote has size 1 and is refused. "abc with no closing quote is refused. In "a\"
        // the closing quote is taken as the end, and UnquoteDouble then refuses the trailing
        // backslash.
        if (trimmed.size() < 2 || !trimmed.endsWith(u'"'))
            return std::nullopt;
        return UnquoteDouble(trimmed.sliced(1, trimmed.size() - 2));
    }
    if (trimmed.startsWith(u'\'')) {
        if (trimmed.size() < 2 || !trimmed.endsWith(u'\''))
            return std::nullopt;
        QString text = trimmed.sliced(1, trimmed.size() - 2).toString();
        // Inside single quotes, '' stands for one quote: 'it''s' reads as it's.
        return text.replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    // A plain scalar is returned trimmed, with no further change.
    return trimmed.toString();
}

std::optional<QString> YamlText::UnquoteDouble(QStringView inner)
{
    QString text;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] != u'\\') {
            text += inner[i];
            continue;
        }
        // A backslash at the end has no letter after it.
        if (++i == inner.size())
            return std::nullopt;
        const QChar letter = inner[i];
        std::optional<char32_t> code;
        switch (letter.unicode()) {
        case u'x':
            code = HexCode(inner.sliced(i + 1), 2);
            // i moves past the digits even when HexCode failed, because the check on code below
            // returns before i is used again.
            i += 2;
            break;
        case u'u':
            code = HexCode(inner.sliced(i + 1), 4);
            i += 4;
            break;
        case u'U':
            code = HexCode(inner.sliced(i + 1), 8);
            i += 8;
            break;
        case u't':
            code = u'\t';
            break;
        case u'n':
            code = u'\n';
            break;
        case u'r':
            code = u'\r';
            break;
        case u'0':
            code = 0;
            break;
        case u'"':
        case u'\\':
        case u'/':
        case u' ':
            code = letter.unicode();
            break;
        default:
            break;
        }
        // An unknown letter such as \q leaves code empty, and the whole scalar is refused.
        if (!code)
            return std::nullopt;
        // A code above 0xFFFF becomes two UTF-16 units: \U0001F600 gives a surrogate pair.
        text += QString::fromUcs4(&*code, 1);
    }
    return text;
}

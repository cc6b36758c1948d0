#include "kestrin-file/export/SafeFileName.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {

constexpr char16_t REPLACEMENT = 0xFFFD;

bool IsForbidden(QChar c)
{
    return QStringView(u"/\\:*?\"<>|").contains(c);
}

bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

qsizetype Utf8Size(QStringView text)
{
    qsizetype bytes = 0;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            bytes += 1;
        else if (c.unicode() < 0x800 || c.isSurrogate()) // a pair takes 4 bytes
            bytes += 2;
        else
            bytes += 3;
    }
    return bytes;
}

} // namespace

QString SafeFileName::Make(const QString& title, const QString& time, const QString& extension)
{
    QString stem = TrimEnds(Clean(title));
    if (stem.isEmpty()) {
        // The time's separators would become '_'; '-' reads better.
        QString dashed = time;
        dashed.replace(u'/', u'-').replace(u':', u'-');
        stem = TrimEnds(Clean(dashed));
    }
    if (stem.isEmpty())
        stem = QStringLiteral("Untitled");
    const QString ending = u'.' + extension;
    for (int number = 1;; ++number) {
        const QString suffix = number == 1 ? QString() : QStringLiteral(" (%1)").arg(number);
        QString cut = TrimEnds(CutToBytes(stem, MAX_BYTES - Utf8Size(suffix) - Utf8Size(ending)));
        if (IsReserved(cut)) {
            const qsizetype dot = cut.indexOf(u'.');
            cut.insert(dot < 0 ? cut.size() : dot, u'_'); // "nul.txt" becomes "nul_.txt"
        }
        const QString name = cut + suffix + ending;
        const QString key = name.toCaseFolded();
        if (!m_taken.contains(key)) {
            m_taken.insert(key);
            return name;
        }
    }
}

QString SafeFileName::Clean(const QString& title)
{
    QString clean;
    clean.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title[i];
        if (c.isHighSurrogate() && i + 1 < title.size() && title[i + 1].isLowSurrogate()) {
            // Invisible format characters beyond the first plane go too.
            if (QChar::category(QChar::surrogateToUcs4(c, title[i + 1])) != QChar::Other_Format) {
                clean += c;
                clean += title[i + 1];
            }
            ++i;
        } else if (c.isSurrogate()) {
            clean += QChar(REPLACEMENT); // UTF-8 cannot hold half a pair
        } else if (IsControl(c)) {
            clean += u' ';
        } else if (IsForbidden(c)) {
            clean += u'_';
        } else if (c.category() != QChar::Other_Format) {
            // Direction overrides and other invisible characters would make
            // the name read otherwise than it sorts and opens.
            clean += c;
        }
    }
    return clean;
}

QString SafeFileName::TrimEnds(const QString& stem)
{
    // A leading dot hides the file, and a mark has no letter to sit on;
    // Windows drops trailing dots and blanks.
    qsizetype start = 0;
    while (start < stem.size()) {
        const qsizetype length = CodePointLength(stem, start);
        const char32_t code = length == 2 ? QChar::surrogateToUcs4(stem[start], stem[start + 1]) : stem[start].unicode();
        if (code != u'.' && !QChar::isSpace(code) && !QChar::isMark(code))
            break;
        start += length;
    }
    qsizetype end = stem.size();
    while (end > start && (stem[end - 1] == u'.' || stem[end - 1].isSpace()))
        --end;
    return stem.sliced(start, end - start);
}

QString SafeFileName::CutToBytes(const QString& stem, qsizetype maxBytes)
{
    if (Utf8Size(stem) <= maxBytes)
        return stem;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, stem);
    qsizetype fits = 0;
    qsizetype bytes = 0;
    for (qsizetype boundary = graphemes.toNextBoundary(); boundary != -1; boundary = graphemes.toNextBoundary()) {
        bytes += Utf8Size(QStringView(stem).sliced(fits, boundary - fits));
        if (bytes > maxBytes)
            break;
        fits = boundary;
    }
    if (fits > 0)
        return stem.first(fits);
    // The first character as shown does not fit whole (a letter under
    // hundreds of marks): its letter and the marks that fit.
    bytes = 0;
    while (fits < stem.size()) {
        const qsizetype length = CodePointLength(stem, fits);
        bytes += Utf8Size(QStringView(stem).sliced(fits, length));
        if (bytes > maxBytes)
            break;
        fits += length;
    }
    return stem.first(fits);
}

qsizetype SafeFileName::CodePointLength(const QString& text, qsizetype at)
{
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

bool SafeFileName::IsReserved(const QString& stem)
{
    // Windows reserves these names with any extension, in any letter case.
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9¹²³]|LPT[0-9¹²³]) *$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(stem.section(u'.', 0, 0)).hasMatch();
}

#include "core/CLocalTime.h"

#include <algorithm>
#include <functional>

namespace {

// The text of one picture element: a run of count equal letters.
using ElementText = std::function<QString(QChar letter, int count)>;

constexpr QChar QUOTE = u'\'';

// Walks the picture: runs of the given letters become their element's
// text; quoted text and every other character stay as they are.
QString Expand(QStringView picture, QStringView letters, const ElementText& element)
{
    QString text;
    bool quoted = false;
    qsizetype i = 0;
    while (i < picture.size()) {
        const QChar c = picture[i];
        if (c == QUOTE && i + 1 < picture.size() && picture[i + 1] == QUOTE) {
            text += QUOTE; // '' is one quote, inside a quoted part or not
            i += 2;
        } else if (c == QUOTE) {
            quoted = !quoted;
            ++i;
        } else if (!quoted && letters.contains(c)) {
            qsizetype end = i;
            while (end < picture.size() && picture[end] == c)
                ++end;
            text += element(c, int(end - i));
            i = end;
        } else {
            text += c;
            ++i;
        }
    }
    return text;
}

// The locale's name for the half of the day, "AM" or "PM" where it has none.
QString DayHalf(QTime time, const QLocale& locale)
{
    const bool afternoon = time.hour() >= 12;
    const QString name = afternoon ? locale.pmText() : locale.amText();
    if (!name.isEmpty())
        return name;
    return afternoon ? QStringLiteral("PM") : QStringLiteral("AM");
}

} // namespace

QDateTime CLocalTime::Now() const
{
    return m_fixedNow.isValid() ? m_fixedNow : QDateTime::currentDateTime();
}

QLocale CLocalTime::Locale() const
{
    // The system locale takes its day and month names and its day halves
    // from LC_TIME (or LC_ALL).
    return m_fixedLocale.value_or(QLocale::system());
}

QString CLocalTime::FormatDate(QDate date, QStringView picture, const QLocale& locale)
{
    return Expand(picture, u"dMy", [&](QChar letter, int count) {
        // The locale's own elements for days and months read the same.
        if (letter == u'y')
            count = count <= 2 ? 2 : 4;
        return locale.toString(date, QString(std::min(count, 4), letter));
    });
}

QString CLocalTime::FormatTime(QTime time, QStringView picture, const QLocale& locale)
{
    return Expand(picture, u"hHmst", [&](QChar letter, int count) {
        const QString element(std::min(count, 2), letter);
        if (letter == u't')
            return count == 1 ? DayHalf(time, locale).left(1) : DayHalf(time, locale);
        if (letter == u'h') {
            // The locale's 24-hour element shows the hour of the 12-hour
            // clock, 12 for noon and midnight.
            const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
            return locale.toString(QTime(hour, 0), element.toUpper());
        }
        return locale.toString(time, element);
    });
}

/*
 * Produces reproducible note data from one seeded QRandomGenerator. MakeNote draws a time, a
 * title, a category from the document, a body and a lock state, and Fill appends as many such
 * notes as asked. WriteDataFile fills a fresh document and saves it through the document's own
 * save. Every field consumes draws from m_random, so adding, removing or reordering a draw changes
 * every later note for the same seed.
 */
#include "CNoteGenerator.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/CNoteTime.h"

#include <QDateTime>
#include <QStringView>
#include <QTimeZone>

#include <iterator>

namespace {

constexpr QStringView WORDS[] = {
    u"meeting", u"call",    u"project", u"budget", u"review", u"report", u"client",
    u"agenda",  u"notes",   u"monday",  u"friday", u"lunch",  u"office", u"travel",
    u"invoice", u"dentist", u"follow",  u"up",     u"with",   u"the",    u"and",
    u"about",   u"send",    u"draft",   u"before", u"after",  u"team",   u"phone",
    u"number",  u"address", u"remember", u"buy",   u"milk",   u"tickets", u"flight",
    u"hotel",   u"plan",    u"ideas",   u"list",   u"week",   u"quarter", u"sales",
};
// Derived from the array, so adding a word needs no other change.
constexpr int WORD_COUNT = int(std::size(WORDS));

constexpr int TITLE_MIN = 10;
constexpr int TITLE_MAX = 60;
// Bodies: 80% under 200 characters, 15% from 200 to 999, the rest longer.
constexpr int SHORT_BODY = 200;
constexpr int MEDIUM_BODY = 1000;
constexpr quint32 SHORT_SHARE = 80;
constexpr quint32 MEDIUM_SHARE = 15;
constexpr quint32 LOCKED_ONE_IN = 10;
// A line break after about one word in twelve of a body.
constexpr quint32 LINE_BREAK_ONE_IN = 12;

// Times between the start of 1998 and the end of 2024.
constexpr qint64 FIRST_TIME = 883612800;
constexpr qint64 LAST_TIME = 1735689600;

} // namespace

CNoteGenerator::CNoteGenerator(quint32 seed)
    : m_random(seed)
{
}

CNoteInfo CNoteGenerator::MakeNote(const CKestrinDoc& doc)
{
    // One call per field, in this order, so that a seed gives the same notes.
    const QString time = MakeTime();
    // bounded excludes its upper end, hence the + 1: titles of 10 to 60 characters.
    const QString title = MakeText(m_random.bounded(TITLE_MIN, TITLE_MAX + 1), false);
    QString category;
    // With no categories the note stays uncategorised and no draw is taken, so one seed gives
    // different later notes for documents with and without categories.
    if (doc.GetCategoryCount() > 0)
        category = doc.GetCategoryAt(m_random.bounded(int(doc.GetCategoryCount())));
    const QString text = MakeText(BodyLength(), true);
    // bounded(10) is 0 for about one draw in ten, making that note locked.
    const quint32 lockState = m_random.bounded(LOCKED_ONE_IN) == 0 ? NOTE_LOCKED : NOTE_UNLOCKED;
    return CNoteInfo::WithPlainText(time, title, category, text, lockState);
}

void CNoteGenerator::Fill(CKestrinDoc& doc, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        doc.AddNote(MakeNote(doc));
}

bool CNoteGenerator::WriteDataFile(const QString& path, qsizetype count, QString* error, quint32 seed)
{
    CKestrinDoc doc;
    CNoteGenerator(seed).Fill(doc, count);
    doc.DataFile().SetPathName(path);
    if (!doc.SaveDocument()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, doc.ErrorString());
        return false;
    }
    return true;
}

QString CNoteGenerator::MakeTime()
{
    // The upper end is excluded, so LAST_TIME itself never comes out.
    const qint64 seconds = m_random.bounded(FIRST_TIME, LAST_TIME);
    // UTC, so the text does not depend on the machine's time zone.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    return CNoteTime::Format(time);
}

QString CNoteGenerator::MakeText(qsizetype length, bool withLineBreaks)
{
    QString text;
    // The loop can overshoot by one separator and one word before the cut, hence the slack.
    text.reserve(length + 16);
    while (text.size() < length) {
        // No separator before the first word. A length of 0 skips the loop and draws nothing.
        if (!text.isEmpty()) {
            const bool lineBreak = withLineBreaks && m_random.bounded(LINE_BREAK_ONE_IN) == 0;
            text += lineBreak ? QStringView(u"\r\n") : QStringView(u" ");
        }
        text += WORDS[m_random.bounded(WORD_COUNT)];
    }
    // Cuts the last word, or a CR LF pair, wherever length falls, so the result is exactly length
    // characters.
    text.truncate(length);
    return text;
}

qsizetype CNoteGenerator::BodyLength()
{
    // share runs from 0 to 99. Values 0 to 79 give a short body, 80 to 94 a medium one and 95 to
    // 99 a long one, so a draw of 87 gives 200 to 999 characters.
    const quint32 share = m_random.bounded(100u);
    if (share < SHORT_SHARE)
        return m_random.bounded(SHORT_BODY);
    if (share < SHORT_SHARE + MEDIUM_SHARE)
        return m_random.bounded(SHORT_BODY, MEDIUM_BODY);
    // The + 1 lets a body reach TEXT_LIMIT itself.
    return m_random.bounded(MEDIUM_BODY, CNoteInfo::TEXT_LIMIT + 1);
}

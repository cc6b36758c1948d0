#include "support/DialogInput.h"
#include "support/KestrinAppFixture.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/CNoteTime.h"
#include "view/ViewColumns.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <map>
#include <random>

using namespace DialogInput;

namespace {

// Sorting and Find over a few thousand notes give what a plain sort and a
// plain scan, written here without the program's keys and matcher, give.
// The notes are made to trip the shortcuts the program takes: titles that
// agree in their first eight letters and differ after, letters that differ
// only in case, letters beyond ASCII, empty texts, times from other
// centuries and times that do not read as times.
constexpr int NOTE_COUNT = 3000;

// Units whose lower case is one unit, the same alone as in a text.
const QString LETTERS = QStringLiteral("abcXYZ_ 09éÉäÄßøØαΑωΩжЖ");
const QString PREFIXES[] = {QString(), QStringLiteral("Meeting "), QStringLiteral("MEETING notes "),
                            QStringLiteral("meeting notes 2")};

class AtScale : public KestrinAppFixture
{
protected:
    void SetUp() override
    {
        KestrinAppFixture::SetUp();
        std::mt19937 random(20261213);
        for (int n = 0; n < NOTE_COUNT; ++n)
            m_notes.push_back(MakeNote(random));
        WriteNotes(m_notes);
        ASSERT_TRUE(Start());
        // The document holds the notes in the order they were written.
        for (int place = 0; place < NOTE_COUNT; ++place)
            m_writtenPlace[Doc().GetNoteAt(place)] = place;
    }

    static QString Letters(std::mt19937& random, int most)
    {
        QString text;
        const int length = std::uniform_int_distribution<int>(0, most)(random);
        for (int i = 0; i < length; ++i)
            text += LETTERS[std::uniform_int_distribution<int>(0, int(LETTERS.size()) - 1)(random)];
        return text;
    }

    static QString Time(std::mt19937& random)
    {
        if (std::uniform_int_distribution<int>(0, 19)(random) == 0)
            return std::uniform_int_distribution<int>(0, 1)(random) ? QString() : QStringLiteral("yesterday ") + Letters(random, 3);
        const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        // Few distinct moments, so that equal moments are common.
        const QDateTime moment(QDate(pick(1995, 2030), pick(1, 12), pick(1, 28)),
                               QTime(pick(0, 23), pick(0, 1) * 30, 0));
        return CNoteTime::Format(moment);
    }

    static PlainNote MakeNote(std::mt19937& random)
    {
        PlainNote note;
        note.time = Time(random);
        note.title = PREFIXES[std::uniform_int_distribution<int>(0, 3)(random)] + Letters(random, 12);
        note.category = Letters(random, 2);
        note.text = Letters(random, 40);
        if (std::uniform_int_distribution<int>(0, 9)(random) == 0)
            note.lockState = NOTE_LOCKED;
        return note;
    }

    // The column's texts in lower case, top to bottom.
    QStringList ShownLowered(int column) const
    {
        QStringList texts = ColumnTexts(column);
        for (QString& text : texts)
            text = text.toLower();
        return texts;
    }

    // Every hit of Find and Find Next, in the order they select them.
    std::vector<int> FindEveryHit(const QString& searchText, bool titlesOnly)
    {
        Modal().Push([&](QDialog& dialog) {
            Type(dialog, "findText", searchText);
            SetCheck(dialog, "matchCase", false);
            SetCheck(dialog, "titlesOnly", titlesOnly);
            DialogInput::PressOk(dialog);
        });
        m_messages.clear();
        ChooseMenuItem(&Actions::find);
        std::vector<int> hits;
        while (m_messages.empty() && hits.size() <= size_t(NOTE_COUNT)) {
            hits.push_back(SelectedRow());
            ChooseMenuItem(&Actions::findNext);
        }
        return hits;
    }

    std::vector<PlainNote> m_notes;
    std::map<const CNoteInfo*, int> m_writtenPlace;
};

// Titles and categories in the order of their lower-case forms, unit by
// unit; the rows are the same notes as before, only moved.
TEST_F(AtScale, SortingByTitleOrCategoryGivesThePlainOrderOfTheLowerCaseTexts)
{
    struct Case
    {
        int column;
        QString PlainNote::*field;
    };
    for (const Case& c : {Case{COLUMN_TITLE, &PlainNote::title}, Case{COLUMN_CATEGORY, &PlainNote::category}}) {
        SCOPED_TRACE(c.column);
        QStringList expected;
        for (const PlainNote& note : m_notes)
            expected << (note.*c.field).toLower();
        std::sort(expected.begin(), expected.end());
        ClickHeading(c.column);
        EXPECT_EQ(ShownLowered(c.column), expected);

        QStringList titles = ColumnTexts(COLUMN_TITLE);
        QStringList written;
        for (const PlainNote& note : m_notes)
            written << note.title;
        titles.sort();
        written.sort();
        EXPECT_EQ(titles, written) << "every note is still there once";
    }
}

// Times by the moment they read as, equal moments by their text, and the
// texts that do not read after all that do.
TEST_F(AtScale, SortingByTimeGivesThePlainOrderOfTheMoments)
{
    struct Reading
    {
        bool reads;
        QDateTime moment;
        QString lowered;
    };
    std::vector<Reading> readings;
    for (const PlainNote& note : m_notes) {
        // Read by Qt, not by the code under test.
        const QDateTime moment = QLocale::c().toDateTime(note.time, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        readings.push_back({moment.isValid(), moment, note.time.toLower()});
    }
    std::sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) {
        if (a.reads != b.reads)
            return a.reads;
        if (a.reads && a.moment != b.moment)
            return a.moment < b.moment;
        return a.lowered < b.lowered;
    });
    QStringList expected;
    for (const Reading& reading : readings)
        expected << reading.lowered;
    ASSERT_GT(std::count_if(readings.begin(), readings.end(), [](const Reading& r) { return !r.reads; }), 50);

    ClickHeading(COLUMN_TIME);
    EXPECT_EQ(ShownLowered(COLUMN_TIME), expected);
}

// Find and Find Next, letter case ignored, after a sort: every row whose
// title (or body) holds the text, top to bottom, and then the message. A
// locked body is searched in its plain form.
TEST_F(AtScale, FindVisitsExactlyTheRowsAPlainScanFinds)
{
    struct Case
    {
        QString searchText;
        bool titlesOnly;
    };
    const Case cases[] = {
        {QStringLiteral("NOTES 2ä"), false},
        {QStringLiteral("xÉ"), false},
        {QStringLiteral("xÉ"), true},
        {QStringLiteral("ΩЖ"), false},
    };
    ClickHeading(COLUMN_TITLE);
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.searchText + (c.titlesOnly ? " in titles" : "")));
        std::vector<int> expected;
        for (int row = 0; row < NOTE_COUNT; ++row) {
            const PlainNote& written = m_notes[size_t(m_writtenPlace.at(RowNote(row)))];
            if (written.title.contains(c.searchText, Qt::CaseInsensitive)
                || (!c.titlesOnly && written.text.contains(c.searchText, Qt::CaseInsensitive)))
                expected.push_back(row);
        }
        ASSERT_GT(expected.size(), 2u) << "a search that finds something";
        EXPECT_EQ(FindEveryHit(c.searchText, c.titlesOnly), expected);
    }
}

} // namespace

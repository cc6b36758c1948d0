#include "support/NoteCommandsFixture.h"
#include "support/PaintedTexts.h"
#include "support/QStringPrinter.h"

#include "view/ViewColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {

class ListDrawing : public NoteCommands
{
protected:
    // How many pixels of the area the widget draws in this colour, or one
    // close to it (a style may tint a selection a little).
    static int PixelsOf(QWidget& widget, const QRect& area, const QColor& colour)
    {
        const QImage image = widget.grab().toImage();
        int count = 0;
        const QRect inside = area.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += Near(image.pixelColor(x, y), colour) ? 1 : 0;
        }
        return count;
    }

    static bool Near(const QColor& a, const QColor& b)
    {
        constexpr int CLOSE = 24;
        return std::abs(a.red() - b.red()) <= CLOSE && std::abs(a.green() - b.green()) <= CLOSE
               && std::abs(a.blue() - b.blue()) <= CLOSE;
    }

    QRect RowArea(int row) const
    {
        const QRect cell = List().visualRect(List().model()->index(row, 0));
        return QRect(0, cell.top(), List().viewport()->width(), cell.height());
    }

    QRect HeadingArea(int column) const
    {
        const QHeaderView& header = *List().header();
        return QRect(header.sectionViewportPosition(column), 0, header.sectionSize(column),
                     header.viewport()->height());
    }

    // Three parts of a note too long for one, whose titles differ only at
    // their end.
    static QString PartTitle(int part)
    {
        return QStringLiteral("Notes from the long walk across the hills (%1/3)").arg(part);
    }
    void StartWithParts()
    {
        WriteNotes({{QString(), PartTitle(1), QString(), QString()},
                    {QString(), PartTitle(2), QString(), QString()},
                    {QString(), PartTitle(3), QString(), QString()}});
        ASSERT_TRUE(Start());
    }
};

// Where the focus is can be seen: the heading with it is framed in the
// highlight colour, and the selected row then loses that colour, so that
// it does not look like what Space works on.
TEST_F(ListDrawing, TheFocusedHeadingIsFramedAndTheSelectedRowThenLooksInactive)
{
    WriteNotes({{QString(), QStringLiteral("open"), QString(), QString()},
                {QString(), QStringLiteral("other"), QString(), QString()}});
    ASSERT_TRUE(Start());
    // One colour that nothing else on the list is drawn in, for the active
    // and the inactive window alike.
    const QColor mark(255, 0, 255);
    QPalette palette = List().palette();
    palette.setColor(QPalette::Highlight, mark);
    List().setPalette(palette);
    SelectRow(0);
    QWidget& rows = *List().viewport();
    QWidget& headings = *List().header()->viewport();

    List().setFocus(Qt::TabFocusReason);
    EXPECT_GT(PixelsOf(rows, RowArea(0), mark), 0) << "the selected row while the rows have the focus";
    EXPECT_EQ(PixelsOf(headings, headings.rect(), mark), 0) << "a heading framed while the rows have the focus";

    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), List().header());
    for (int focused = 0; focused < COLUMN_COUNT; ++focused) {
        for (int column = 0; column < COLUMN_COUNT; ++column) {
            EXPECT_EQ(PixelsOf(headings, HeadingArea(column), mark) > 0, column == focused)
                << "heading " << column << " with the focus on " << focused;
        }
        EXPECT_EQ(PixelsOf(rows, RowArea(0), mark), 0) << "the selected row looks like the focus holder";
        PressKey(Qt::Key_Right);
    }

    PressKey(Qt::SHIFT | Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), &List());
    EXPECT_GT(PixelsOf(rows, RowArea(0), mark), 0);
    EXPECT_EQ(PixelsOf(headings, headings.rect(), mark), 0);
}

// At the default width a long title is cut in its middle: the part
// number at its end stays in sight.
TEST_F(ListDrawing, APartsNumberStaysInSightAtTheDefaultWidth)
{
    ASSERT_NO_FATAL_FAILURE(StartWithParts());
    ASSERT_EQ(List().columnWidth(COLUMN_TITLE), 200);
    const QStringList painted = PaintedTexts::Of(*List().viewport());
    for (int part = 1; part <= 3; ++part) {
        SCOPED_TRACE(part);
        EXPECT_FALSE(painted.contains(PartTitle(part))) << "the title fits: nothing to show";
        const QString number = QStringLiteral("(%1/3)").arg(part);
        EXPECT_TRUE(std::any_of(painted.begin(), painted.end(),
                                [&number](const QString& text) { return text.endsWith(number); }))
            << qPrintable(painted.join(u'|'));
    }
}

// Ctrl+Plus on the heading with the focus fits its column to the texts;
// the other headings' columns and other keys leave the titles cut.
TEST_F(ListDrawing, CtrlPlusOnAHeadingFitsItsColumnToItsTexts)
{
    struct Case
    {
        const char* name;
        int heading;
        QKeyCombination keys;
        bool titlesWhole;
    };
    const Case cases[] = {
        {"Ctrl+Plus", COLUMN_TITLE, QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Plus), true},
        {"Ctrl and the plus key unshifted", COLUMN_TITLE, QKeyCombination(Qt::ControlModifier, Qt::Key_Equal), true},
        {"Ctrl and keypad plus", COLUMN_TITLE, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus),
         true},
        {"plus alone", COLUMN_TITLE, QKeyCombination(Qt::ShiftModifier, Qt::Key_Plus), false},
        {"Ctrl+Plus on Category", COLUMN_CATEGORY, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), false},
    };
    ASSERT_NO_FATAL_FAILURE(StartWithParts());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List().setColumnWidth(COLUMN_TITLE, 200);
        List().setFocus();
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Home);
        for (int step = 0; step < c.heading; ++step)
            PressKey(Qt::Key_Right);
        PressKey(c.keys);
        const QStringList painted = PaintedTexts::Of(*List().viewport());
        for (int part = 1; part <= 3; ++part)
            EXPECT_EQ(painted.contains(PartTitle(part)), c.titlesWhole) << qPrintable(painted.join(u'|'));
        EXPECT_EQ(QApplication::focusWidget(), List().header()) << "the focus stays on the heading";
    }
}

} // namespace

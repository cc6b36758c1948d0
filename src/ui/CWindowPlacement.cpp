#include "ui/CWindowPlacement.h"

#include "core/CProfileFile.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

const QString SECTION = QStringLiteral("Window");
const QString GEOMETRY = QStringLiteral("Geometry");
const QString MAXIMIZED = QStringLiteral("Maximized");
const QString COLUMN_WIDTHS = QStringLiteral("ColumnWidths");

// The smallest window side that counts, and how much of a window must lie
// on a screen for it to be seen.
constexpr int MIN_WINDOW_SIDE = 100;
constexpr QSize MIN_ON_SCREEN(100, 50);
// The strip just above a window's inside where the window manager draws
// the title bar, low enough for every title bar; a window is moved by it,
// so at least MIN_ON_SCREEN's width of it must be on one screen.
constexpr int TITLE_STRIP_HEIGHT = 10;
// No saved number beyond this counts: a window is never larger, and sums
// of such numbers cannot overflow.
constexpr int MAX_COORDINATE = QWIDGETSIZE_MAX;

QString ReadEntry(const CProfileFile& profile, const QString& entry)
{
    const CProfileFile::Value value = profile.Read(SECTION, entry);
    return value.state == CProfileFile::Value::Present ? value.text : QString();
}

// Comma-separated whole numbers; nothing when any part is not one.
std::optional<std::vector<int>> ParseNumbers(const QString& text)
{
    std::vector<int> numbers;
    for (const QString& part : text.split(u',')) {
        bool isNumber = false;
        numbers.push_back(part.trimmed().toInt(&isNumber));
        if (!isNumber)
            return std::nullopt;
    }
    return numbers;
}

QString JoinNumbers(const std::vector<int>& numbers)
{
    QStringList parts;
    for (int number : numbers)
        parts << QString::number(number);
    return parts.join(u',');
}

QRect VirtualDesktop()
{
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    return desktop;
}

// Wayland places every window itself: a program can neither set nor learn
// where its window is, only its size.
bool PlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// A size a window can have on these screens.
bool SizeFits(const QSize& size)
{
    const QSize desktop = VirtualDesktop().size();
    return size.width() >= MIN_WINDOW_SIDE && size.height() >= MIN_WINDOW_SIDE && size.width() <= desktop.width()
           && size.height() <= desktop.height();
}

// Whether some screen shows at least the given size of the area.
bool OnOneScreen(const QRect& area, const QSize& least)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = area & screen->availableGeometry();
        if (shown.width() >= least.width() && shown.height() >= least.height())
            return true;
    }
    return false;
}

// A place where the window can be seen and grabbed by its title bar.
bool PlaceFits(const QRect& geometry)
{
    const QRect titleStrip(geometry.left(), geometry.top() - TITLE_STRIP_HEIGHT, geometry.width(), TITLE_STRIP_HEIGHT);
    return OnOneScreen(geometry, MIN_ON_SCREEN) && OnOneScreen(titleStrip, QSize(MIN_ON_SCREEN.width(), TITLE_STRIP_HEIGHT));
}

// The columns whose width the user sets: a last column that stretches
// takes whatever room is left.
int SizedColumns(const QHeaderView& columns)
{
    return columns.count() - (columns.stretchLastSection() ? 1 : 0);
}

bool ColumnWidthsFit(const std::vector<int>& widths, const QHeaderView& columns)
{
    if (int(widths.size()) != SizedColumns(columns))
        return false;
    const int widest = VirtualDesktop().width();
    return std::all_of(widths.begin(), widths.end(), [&](int width) {
        return width >= columns.minimumSectionSize() && width <= widest;
    });
}

} // namespace

CWindowPlacement CWindowPlacement::Read(const CProfileFile& profile)
{
    CWindowPlacement placement;
    const std::optional<std::vector<int>> geometry = ParseNumbers(ReadEntry(profile, GEOMETRY));
    if (geometry && geometry->size() == 4) {
        const auto within = [](int number, int least) { return number >= least && number <= MAX_COORDINATE; };
        const std::vector<int>& g = *geometry;
        if (within(g[2], 1) && within(g[3], 1)) {
            placement.m_size = QSize(g[2], g[3]);
            if (within(g[0], -MAX_COORDINATE) && within(g[1], -MAX_COORDINATE))
                placement.m_place = QPoint(g[0], g[1]);
        }
    }
    const QString maximized = ReadEntry(profile, MAXIMIZED);
    if (maximized == u'0' || maximized == u'1')
        placement.m_maximized = maximized == u'1';
    placement.m_columnWidths = ParseNumbers(ReadEntry(profile, COLUMN_WIDTHS)).value_or(std::vector<int>());
    return placement;
}

CWindowPlacement CWindowPlacement::Of(const QWidget& window, const QHeaderView* columns)
{
    CWindowPlacement placement;
    // The size and place it comes back to from maximised.
    placement.m_place = window.normalGeometry().topLeft();
    placement.m_size = window.normalGeometry().size();
    placement.m_maximized = window.isMaximized();
    for (int column = 0; columns && column < SizedColumns(*columns); ++column)
        placement.m_columnWidths.push_back(columns->sectionSize(column));
    return placement;
}

bool CWindowPlacement::Write(CProfileFile& profile) const
{
    std::vector<CProfileFile::Entry> entries;
    if (m_place && m_size) {
        // Where the window was is unknown here; the place a session that
        // could place it kept stays for the next such session.
        const std::optional<QPoint> kept = PlacesWindows() ? std::nullopt : Read(profile).m_place;
        const QPoint place = kept.value_or(*m_place);
        entries.push_back({GEOMETRY, JoinNumbers({place.x(), place.y(), m_size->width(), m_size->height()})});
    }
    if (m_maximized)
        entries.push_back({MAXIMIZED, *m_maximized ? QStringLiteral("1") : QStringLiteral("0")});
    if (!m_columnWidths.empty())
        entries.push_back({COLUMN_WIDTHS, JoinNumbers(m_columnWidths)});
    return profile.Write(SECTION, entries);
}

void CWindowPlacement::Restore(QWidget& window, QHeaderView* columns) const
{
    if (m_size && SizeFits(*m_size)) {
        if (PlacesWindows() && m_place && PlaceFits(QRect(*m_place, *m_size)))
            window.setGeometry(QRect(*m_place, *m_size));
        else
            window.resize(*m_size);
    }
    if (columns && ColumnWidthsFit(m_columnWidths, *columns)) {
        for (int column = 0; column < int(m_columnWidths.size()); ++column)
            columns->resizeSection(column, m_columnWidths[size_t(column)]);
    }
}

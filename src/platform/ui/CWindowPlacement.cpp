#include "platform/ui/CWindowPlacement.h"

#include "platform/core/CProfileFile.h"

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
// on a screen for it to be grabbed and moved back.
constexpr int MIN_WINDOW_SIDE = 100;
constexpr QSize MIN_ON_SCREEN(100, 50);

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

// A size a window can have here.
bool SizeFits(const QSize& size)
{
    const QSize desktop = VirtualDesktop().size();
    return size.width() >= MIN_WINDOW_SIDE && size.height() >= MIN_WINDOW_SIDE && size.width() <= desktop.width()
           && size.height() <= desktop.height();
}

// A place where enough of the window is on a screen.
bool IsOnAScreen(const QRect& geometry)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = geometry & screen->availableGeometry();
        if (shown.width() >= MIN_ON_SCREEN.width() && shown.height() >= MIN_ON_SCREEN.height())
            return true;
    }
    return false;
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
    if (geometry && geometry->size() == 4)
        placement.m_geometry = QRect((*geometry)[0], (*geometry)[1], (*geometry)[2], (*geometry)[3]);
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
    placement.m_geometry = window.normalGeometry();
    placement.m_maximized = window.isMaximized();
    for (int column = 0; columns && column < SizedColumns(*columns); ++column)
        placement.m_columnWidths.push_back(columns->sectionSize(column));
    return placement;
}

bool CWindowPlacement::Write(CProfileFile& profile) const
{
    std::vector<CProfileFile::Entry> entries;
    if (m_geometry) {
        QRect g = *m_geometry;
        // Where the window was is unknown here; the place a session that
        // could place it kept stays for the next such session.
        const std::optional<QRect> kept = PlacesWindows() ? std::nullopt : Read(profile).m_geometry;
        if (kept)
            g.moveTopLeft(kept->topLeft());
        entries.push_back({GEOMETRY, JoinNumbers({g.x(), g.y(), g.width(), g.height()})});
    }
    if (m_maximized)
        entries.push_back({MAXIMIZED, *m_maximized ? QStringLiteral("1") : QStringLiteral("0")});
    if (!m_columnWidths.empty())
        entries.push_back({COLUMN_WIDTHS, JoinNumbers(m_columnWidths)});
    return profile.Write(SECTION, entries);
}

void CWindowPlacement::Restore(QWidget& window, QHeaderView* columns) const
{
    if (m_geometry && SizeFits(m_geometry->size())) {
        if (!PlacesWindows())
            window.resize(m_geometry->size());
        else if (IsOnAScreen(*m_geometry))
            window.setGeometry(*m_geometry);
    }
    if (columns && ColumnWidthsFit(m_columnWidths, *columns)) {
        for (int column = 0; column < int(m_columnWidths.size()); ++column)
            columns->resizeSection(column, m_columnWidths[size_t(column)]);
    }
}

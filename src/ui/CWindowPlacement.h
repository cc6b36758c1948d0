#pragma once

#include <QRect>

#include <optional>
#include <vector>

class CProfileFile;
class QHeaderView;
class QWidget;

// Where a top-level window was and how wide its list's columns were when it
// last closed, kept in a section of the settings file of its own:
//
//   [Window]
//   Geometry=120,80,760,520    the inside of the window when not maximised:
//                              left, top, width, height in pixels
//   Maximized=1                1 when it was maximised, 0 when not
//   ColumnWidths=200,132       the columns from the left, all but a last
//                              one that fills the rest of the list
//
// Each entry counts on its own: one that is missing or broken (not numbers,
// a size no window has, another number of columns) leaves that part as the
// window would be without it. A place counts only where the window's title
// bar would be on a screen, so the window can always be moved; elsewhere
// (a monitor unplugged) the window opens at its usual place, with the
// saved size if that fits. The order the list was sorted in is not kept.
class CWindowPlacement
{
public:
    // The placement in the settings file.
    static CWindowPlacement Read(const CProfileFile& profile);
    // The window's placement and its list's column widths as they are now;
    // columns may be nullptr.
    static CWindowPlacement Of(const QWidget& window, const QHeaderView* columns);

    // Writes every entry in one replacement of the settings file and
    // changes no other line. False, with the file's ErrorString, when it
    // could not.
    bool Write(CProfileFile& profile) const;
    // Gives a window that is not shown yet its size and place and the
    // columns their widths, as far as they fit the screens and the list.
    void Restore(QWidget& window, QHeaderView* columns) const;
    // Whether the window is to be shown maximised.
    bool IsMaximized() const { return m_maximized.value_or(false); }

private:
    // Where the window's inside begins, and how large it is; kept apart,
    // since each may count without the other.
    std::optional<QPoint> m_place;
    std::optional<QSize> m_size;
    std::optional<bool> m_maximized;
    std::vector<int> m_columnWidths;
};

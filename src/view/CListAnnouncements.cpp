/*
 * Keeps the three tellers in static members and passes each call to its own teller; installing
 * replaces all three at once. A call made before Install, or one whose teller was installed empty,
 * tells nothing.
 */
#include "view/CListAnnouncements.h"

#include <utility>

CListAnnouncements::Announcer CListAnnouncements::s_announcer;
CListAnnouncements::CellTeller CListAnnouncements::s_cellTeller;
CListAnnouncements::HeadingTeller CListAnnouncements::s_headingTeller;

void CListAnnouncements::Install(Announcer announcer, CellTeller cellTeller, HeadingTeller headingTeller)
{
    s_announcer = std::move(announcer);
    s_cellTeller = std::move(cellTeller);
    s_headingTeller = std::move(headingTeller);
}

void CListAnnouncements::Announce(QWidget& owner, const QString& message)
{
    // Calling an empty std::function throws std::bad_function_call, so each call checks its teller
    // first.
    if (s_announcer)
        s_announcer(owner, message);
}

void CListAnnouncements::TellOfCell(QAbstractItemView& list, int row, int column, QAccessible::Event type)
{
    if (s_cellTeller)
        s_cellTeller(list, row, column, type);
}

void CListAnnouncements::TellOfHeading(QHeaderView& header, int section, QAccessible::Event type)
{
    if (s_headingTeller)
        s_headingTeller(header, section, type);
}

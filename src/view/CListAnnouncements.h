#pragma once

#include <QAccessible>

#include <functional>

class QAbstractItemView;
class QHeaderView;
class QString;
class QWidget;

// What the list and its window tell a screen reader beyond what Qt tells
// of them by itself: a message of what a command did, and events about one
// cell of the list or one of its headings. How each is told belongs to the
// accessibility code, which installs it at start-up, so the list never asks
// for its own accessible interface; until then nothing is told.
class CListAnnouncements
{
public:
    // Says the message as the owner's (a widget assistive technology
    // finds it beside).
    using Announcer = std::function<void(QWidget& owner, const QString& message)>;
    // Sends the event about the cell at the row and column of the list.
    using CellTeller = std::function<void(QAbstractItemView& list, int row, int column, QAccessible::Event type)>;
    // Sends the event about the heading of the section.
    using HeadingTeller = std::function<void(QHeaderView& header, int section, QAccessible::Event type)>;

    // Takes the place of what was installed before.
    static void Install(Announcer announcer, CellTeller cellTeller, HeadingTeller headingTeller);

    static void Announce(QWidget& owner, const QString& message);
    static void TellOfCell(QAbstractItemView& list, int row, int column, QAccessible::Event type);
    static void TellOfHeading(QHeaderView& header, int section, QAccessible::Event type);

private:
    static Announcer s_announcer;
    static CellTeller s_cellTeller;
    static HeadingTeller s_headingTeller;
};

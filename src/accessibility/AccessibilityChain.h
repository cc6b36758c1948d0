#pragma once

#include <QAccessible>

// Qt's gap: Qt takes one handler of accessibility events, with no chain for filters.
//
// The program's filters of accessibility events form one chain in front
// of whatever took the events before them: a handler installed earlier,
// or else the platform's bridge. Each filter passes what it lets through
// to the next one in the chain.
namespace AccessibilityChain {

// Puts the filter in front of the chain and tells it, in next, what comes
// after it. A filter that is in the chain already stays where it is, so
// installing the chain again changes nothing; a handler that took the
// events in the meantime makes the chain start anew in front of it.
void Install(QAccessible::UpdateHandler filter, QAccessible::UpdateHandler& next);

// Passes the event to next, or, where nothing came before the chain, to
// the platform's bridge directly: passing it through Qt again would apply
// its table updates twice.
void PassOn(QAccessible::UpdateHandler next, QAccessibleEvent* event);

} // namespace AccessibilityChain

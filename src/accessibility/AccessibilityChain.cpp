/*
 * Keeps a static list of the filters installed through Install, so that each filter is told, in
 * next, which handler Qt held before it, and PassOn forwards to that handler. Install compares the
 * handler Qt hands back against this list to tell a repeated install of the chain apart from an
 * outside handler that took the events in between.
 */
#include "accessibility/AccessibilityChain.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <vector>

namespace {

// The filters in the chain, the first installed first.
std::vector<QAccessible::UpdateHandler>& Filters()
{
    static std::vector<QAccessible::UpdateHandler> filters;
    return filters;
}

bool InChain(QAccessible::UpdateHandler handler)
{
    return std::ranges::find(Filters(), handler) != Filters().end();
}

} // namespace

void AccessibilityChain::Install(QAccessible::UpdateHandler filter, QAccessible::UpdateHandler& next)
{
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(filter);
    // The handler just displaced is not a filter of the chain, so the remembered list no longer
    // describes what sits behind this filter and starts over.
    if (!InChain(current)) {
        Filters().clear();
    } else if (InChain(filter)) {
        QAccessible::installUpdateHandler(current);
        return;
    }
    next = current;
    Filters().push_back(filter);
}

void AccessibilityChain::PassOn(QAccessible::UpdateHandler next, QAccessibleEvent* event)
{
    // A null next means the first filter displaced no handler.
    if (next) {
        next(event);
        return;
    }
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* accessibility = platform->accessibility())
            accessibility->notifyAccessibilityUpdate(event);
    }
}

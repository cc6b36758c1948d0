#include "platform/ui/CModalRuns.h"

std::vector<std::function<void()>> CModalRuns::s_cancels;
bool CModalRuns::s_closing = false;

CModalRuns::Scope::Scope(std::function<void()> cancel)
{
    s_cancels.push_back(std::move(cancel));
}

CModalRuns::Scope::~Scope()
{
    s_cancels.pop_back();
}

void CModalRuns::CancelAll()
{
    s_closing = true;
    // A copy: a cancel may end its run at once.
    const std::vector<std::function<void()>> cancels = s_cancels;
    for (auto cancel = cancels.rbegin(); cancel != cancels.rend(); ++cancel)
        (*cancel)();
}

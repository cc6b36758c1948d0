#pragma once

#include <functional>
#include <vector>

// The modal runs under way (dialogs and message boxes), innermost last, so
// that closing the program can end them all as cancelled before anything
// they work on goes away.
class CModalRuns
{
public:
    // Registers a run for as long as it lives, with how to cancel it.
    class Scope
    {
    public:
        explicit Scope(std::function<void()> cancel);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool Any() { return !s_cancels.empty(); }
    // Cancels every run, innermost first. A run ends when control returns
    // to its loop; until CloseFinished, new runs end at once as cancelled,
    // so no handler that is unwinding can start another.
    static void CancelAll();
    static bool IsClosing() { return s_closing; }
    static void CloseFinished() { s_closing = false; }

private:
    static std::vector<std::function<void()>> s_cancels;
    static bool s_closing;
};

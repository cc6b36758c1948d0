#pragma once

#include <QString>

#include <deque>
#include <functional>

class CDialog;

// Where a test takes the place of the user of modal dialogs. Each modal run
// takes the next script, first in, first out: the dialog is built and
// initialised as usual, then the script drives its real controls (fills
// them, presses OK, the close box, Enter or Escape) instead of a modal loop.
// In strict mode a modal run or message box that finds nothing to answer it
// counts as unanswered and returns at once rather than waiting for a user.
class CModalSeam
{
public:
    using Script = std::function<void(CDialog&)>;

    static void Push(Script script);
    // The next script, or an empty one when none is waiting.
    static Script TakeNext();
    static qsizetype PendingCount();

    static void SetStrict(bool strict);
    static bool IsStrict();
    // Counts a modal run or box that found no answer, and says which.
    static void ReportUnanswered(const QString& what);
    static int UnansweredCount();

    // Back to a real user: no scripts, not strict, nothing counted.
    static void Reset();

private:
    static std::deque<Script> s_scripts;
    static bool s_bStrict;
    static int s_nUnanswered;
};

#pragma once

// Static message maps: one table of entries per class, chained to the base
// class's table. An entry binds a command id or a reflected notification of
// the class's own control to a member function of the class.

#include <QtGlobal>

#include <span>
#include <variant>

class CCmdTarget;

using LRESULT = qintptr;

// The header of every notification a control sends to its owner; each
// notification's record derives from it.
struct NMHDR
{
    quint32 idFrom = 0;
    int code = 0;
};

using AFX_PMSG = void (CCmdTarget::*)();
// A notification handler, called with the target and the notification's
// record as the types the handler declares.
using AFX_PMSG_NOTIFY = void (*)(CCmdTarget& target, NMHDR& header, LRESULT& result);

struct AFX_MSGMAP_ENTRY
{
    enum Kind { Command, NotifyReflect };

    Kind kind;
    quint32 id;  // command or control id; unused for notifications
    int code;    // notification code; unused otherwise
    std::variant<AFX_PMSG, AFX_PMSG_NOTIFY> handler;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)(); // nullptr at the root
    std::span<const AFX_MSGMAP_ENTRY> entries;
};

// A push button of a dialog, whose control id is the command id.
template <class T>
AFX_MSGMAP_ENTRY OnCommand(quint32 id, void (T::*handler)())
{
    return {AFX_MSGMAP_ENTRY::Command, id, 0, static_cast<AFX_PMSG>(handler)};
}

// Calls a notification handler with the record type it takes.
template <auto Handler>
struct NotifyThunk;

template <class T, class Notification, void (T::*Handler)(Notification&, LRESULT&)>
struct NotifyThunk<Handler>
{
    static void Call(CCmdTarget& target, NMHDR& header, LRESULT& result)
    {
        (static_cast<T&>(target).*Handler)(static_cast<Notification&>(header), result);
    }
};

// A notification of the class's own control, sent back to the class. The
// handler takes the notification's own record:
// OnNotifyReflect<&ThisClass::OnColumnClick>(LVN_COLUMNCLICK).
template <auto Handler>
AFX_MSGMAP_ENTRY OnNotifyReflect(int code)
{
    return {AFX_MSGMAP_ENTRY::NotifyReflect, 0, code, &NotifyThunk<Handler>::Call};
}

// In a class body: declares the class's map and its query.
#define DECLARE_MESSAGE_MAP()                         \
public:                                               \
    static const AFX_MSGMAP* GetThisMessageMap();     \
                                                      \
protected:                                            \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
private:

// In a source file, around the entry list: defines the class's map,
// chained to the base class's map. Entries name handlers as &ThisClass::X.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                    \
    {                                                                                 \
        using ThisClass = theClass;                                                   \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                             \
        };                                                                            \
        static const AFX_MSGMAP map{&TheBaseClass::GetThisMessageMap, entries};       \
        return &map;                                                                  \
    }

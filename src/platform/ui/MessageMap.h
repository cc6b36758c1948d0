#pragma once

// Static message maps: one table of entries per class, chained to the base
// class's table. An entry binds a command id to a member function of the
// class.

#include <QtGlobal>

#include <span>

class CCmdTarget;

using AFX_PMSG = void (CCmdTarget::*)();

struct AFX_MSGMAP_ENTRY
{
    quint32 id; // command or control id
    AFX_PMSG handler;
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
    return {id, static_cast<AFX_PMSG>(handler)};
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

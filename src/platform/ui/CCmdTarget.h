#pragma once

#include "platform/ui/MessageMap.h"

// Anything that can receive commands and notifications through a message
// map: the application, documents, frames, views and dialogs.
class CCmdTarget
{
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs this object's handler of the command, or, with pCmdUI, its
    // enabling handler. True when this object handled it. Routing classes
    // (frame, view) extend it to ask their neighbours too.
    virtual bool OnCmdMsg(quint32 id, CCmdUI* pCmdUI);
    // Whether this object's map answers the command.
    bool HasCommandHandler(quint32 id) const;
    // Runs this object's handler of a reflected notification of its own
    // control. True when it had one.
    bool OnNotify(NMHDR& header, LRESULT& result);
    // Runs this object's creation handler, if its map has one: 0 to go on,
    // -1 to fail creation.
    int DispatchCreate(CREATESTRUCT* create);

    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    virtual const AFX_MSGMAP* GetMessageMap() const;

private:
    // The first entry of the given kind, id and code in this object's map
    // chain, derived classes first.
    const AFX_MSGMAP_ENTRY* FindEntry(AFX_MSGMAP_ENTRY::Kind kind, quint32 id, int code) const;
};

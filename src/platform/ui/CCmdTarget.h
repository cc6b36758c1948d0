#pragma once

#include "platform/core/CObject.h"
#include "platform/ui/MessageMap.h"

// Anything that receives its dialog's push buttons or its list's
// notifications through a message map: the dialogs and the list view.
class CCmdTarget : public CObject
{
public:
    // Runs this object's handler of the command. True when this object
    // handled it.
    bool OnCmdMsg(quint32 id);
    // Runs this object's handler of a reflected notification of its own
    // control. True when it had one.
    bool OnNotify(NMHDR& header, LRESULT& result);

    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    virtual const AFX_MSGMAP* GetMessageMap() const;

private:
    // The first entry of the given kind, id and code in this object's map
    // chain, derived classes first.
    const AFX_MSGMAP_ENTRY* FindEntry(AFX_MSGMAP_ENTRY::Kind kind, quint32 id, int code) const;
};

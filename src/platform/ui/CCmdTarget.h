#pragma once

#include "platform/core/CObject.h"
#include "platform/ui/MessageMap.h"

// Anything that receives its dialog's push buttons through a message map:
// the dialogs.
class CCmdTarget : public CObject
{
public:
    // Runs this object's handler of the command. True when this object
    // handled it.
    bool OnCmdMsg(quint32 id);

    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

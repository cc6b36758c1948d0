/*
 * Dispatches a command id through the object's message-map chain; the base map has no entries and
 * no base, so a chain that reaches it stops there.
 */
#include "platform/ui/CCmdTarget.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP map{nullptr, {}};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

bool CCmdTarget::OnCmdMsg(quint32 id)
{
    // This object's map chain, derived classes first.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY& entry : map->entries) {
            // The first matching entry runs, so a derived map's entry hides its base's entry for
            // the same id.
            if (entry.id == id) {
                (this->*entry.handler)();
                return true;
            }
        }
    }
    return false;
}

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

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(AFX_MSGMAP_ENTRY::Kind kind, quint32 id, int code) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY& entry : map->entries) {
            if (entry.kind == kind && entry.id == id && entry.code == code)
                return &entry;
        }
    }
    return nullptr;
}

bool CCmdTarget::OnCmdMsg(quint32 id)
{
    const AFX_MSGMAP_ENTRY* entry = FindEntry(AFX_MSGMAP_ENTRY::Command, id, 0);
    if (!entry)
        return false;
    (this->*std::get<AFX_PMSG>(entry->handler))();
    return true;
}

bool CCmdTarget::OnNotify(NMHDR& header, LRESULT& result)
{
    const AFX_MSGMAP_ENTRY* entry = FindEntry(AFX_MSGMAP_ENTRY::NotifyReflect, 0, header.code);
    if (!entry)
        return false;
    std::get<AFX_PMSG_NOTIFY>(entry->handler)(*this, header, result);
    return true;
}

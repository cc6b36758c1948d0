#include "platform/ui/CCmdTarget.h"

#include "platform/ui/CCmdUI.h"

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

bool CCmdTarget::OnCmdMsg(quint32 id, CCmdUI* pCmdUI)
{
    if (pCmdUI) {
        const AFX_MSGMAP_ENTRY* entry = FindEntry(AFX_MSGMAP_ENTRY::UpdateCommandUI, id, 0);
        if (!entry)
            return false;
        (this->*std::get<AFX_PMSG_UI>(entry->handler))(pCmdUI);
        return true;
    }
    const AFX_MSGMAP_ENTRY* entry = FindEntry(AFX_MSGMAP_ENTRY::Command, id, 0);
    if (!entry)
        return false;
    (this->*std::get<AFX_PMSG>(entry->handler))();
    return true;
}

bool CCmdTarget::HasCommandHandler(quint32 id) const
{
    return FindEntry(AFX_MSGMAP_ENTRY::Command, id, 0) != nullptr;
}

bool CCmdTarget::OnNotify(NMHDR& header, LRESULT& result)
{
    const AFX_MSGMAP_ENTRY* entry = FindEntry(AFX_MSGMAP_ENTRY::NotifyReflect, 0, header.code);
    if (!entry)
        return false;
    std::get<AFX_PMSG_NOTIFY>(entry->handler)(*this, header, result);
    return true;
}

int CCmdTarget::DispatchCreate(CREATESTRUCT* create)
{
    const AFX_MSGMAP_ENTRY* entry = FindEntry(AFX_MSGMAP_ENTRY::Create, 0, 0);
    if (!entry)
        return 0;
    return (this->*std::get<AFX_PMSG_CREATE>(entry->handler))(create);
}

#pragma once

#include <QtGlobal>

// Asks a command's enabling handler whether the command may run now. The
// router hands one to the handler; the handler calls Enable.
class CCmdUI
{
public:
    explicit CCmdUI(quint32 id)
        : m_nID(id)
    {
    }

    quint32 GetID() const { return m_nID; }
    void Enable(bool enabled = true) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

private:
    quint32 m_nID;
    bool m_enabled = true;
};

#pragma once

// The flags and notifications of the list control. Bit values are our own.

#include "platform/ui/MessageMap.h"

#include <QString>


// A row's state bits.
inline constexpr quint32 LVIS_FOCUSED = 0x1;
inline constexpr quint32 LVIS_SELECTED = 0x2;

// Directions for GetNextItem.
inline constexpr int LVNI_SELECTED = 0x1;
inline constexpr int LVNI_BELOW = 0x2;

// Style bits a list view adds when it is created.
inline constexpr quint32 LVS_REPORT = 0x1;
inline constexpr quint32 LVS_SINGLESEL = 0x4;
inline constexpr quint32 LVS_EDITLABELS = 0x200;

inline constexpr int LVSIL_SMALL = 1;

// Notifications to the owner.
inline constexpr int LVN_BEGINLABELEDITW = -175;
inline constexpr int LVN_ENDLABELEDITW = -176;
inline constexpr int LVN_COLUMNCLICK = -108;

// LVN_BEGINLABELEDITW and LVN_ENDLABELEDITW: the row, its item, and at
// the end the edited text (nullptr when the edit was cancelled).
struct NMLVDISPINFO : NMHDR
{
    int iItem = -1;
    void* pItem = nullptr;
    const QString* pszText = nullptr;
};

// LVN_COLUMNCLICK: the column whose heading was clicked.
struct NMLISTVIEW : NMHDR
{
    int iSubItem = 0;
};

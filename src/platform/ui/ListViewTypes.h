#pragma once

// The records and flags of the list control: rows (items) with per-column
// texts, an image and state bits, columns, and the notifications the
// control sends its owner. Bit values are our own.

#include "platform/ui/MessageMap.h"

#include <QString>

using LPARAM = qintptr;

// Which fields of a row or column record are meant.
inline constexpr quint32 LVIF_TEXT = 0x1;
inline constexpr quint32 LVIF_IMAGE = 0x2;
inline constexpr quint32 LVIF_PARAM = 0x4;
inline constexpr quint32 LVIF_STATE = 0x8;

inline constexpr quint32 LVIS_FOCUSED = 0x1;
inline constexpr quint32 LVIS_SELECTED = 0x2;

// Directions for GetNextItem.
inline constexpr int LVNI_SELECTED = 0x1;
inline constexpr int LVNI_BELOW = 0x2;

inline constexpr quint32 LVCF_FMT = 0x1;
inline constexpr quint32 LVCF_WIDTH = 0x2;
inline constexpr quint32 LVCF_TEXT = 0x4;
inline constexpr quint32 LVCF_SUBITEM = 0x8;
inline constexpr int LVCFMT_LEFT = 0;

// Style bits a list view adds when it is created.
inline constexpr quint32 LVS_REPORT = 0x1;
inline constexpr quint32 LVS_SINGLESEL = 0x4;
inline constexpr quint32 LVS_EDITLABELS = 0x200;

inline constexpr int LVSIL_SMALL = 1;

// Notifications to the owner.
inline constexpr int LVN_GETDISPINFOW = -177;
inline constexpr int LVN_BEGINLABELEDITW = -175;
inline constexpr int LVN_ENDLABELEDITW = -176;
inline constexpr int LVN_COLUMNCLICK = -108;

// A text the control asks its owner for whenever it needs it.
extern const QString* const LPSTR_TEXTCALLBACK;

struct LVITEM
{
    quint32 mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    quint32 state = 0;
    quint32 stateMask = 0;
    // A text the control copies, LPSTR_TEXTCALLBACK, or (in a display
    // request) where the owner's text lies; it must stay valid until the
    // control has used it.
    const QString* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
};

struct LVCOLUMN
{
    quint32 mask = 0;
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    const char16_t* pszText = nullptr;
    int iSubItem = 0;
};

// LVN_GETDISPINFOW, LVN_BEGINLABELEDITW and LVN_ENDLABELEDITW.
struct NMLVDISPINFO
{
    NMHDR hdr;
    LVITEM item;
};

// LVN_COLUMNCLICK.
struct NMLISTVIEW
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
};

// The comparison a sort uses: negative, zero or positive as the first
// row's parameter sorts before, with or after the second.
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

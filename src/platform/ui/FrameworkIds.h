#pragma once

#include <QtGlobal>

// Commands the framework answers itself.
inline constexpr quint32 ID_FILE_SAVE = 57603;
inline constexpr quint32 ID_APP_EXIT = 57665;

#pragma once

#include <QString>

// Makes sure the process never leaves its memory in a core file, nor lets
// another process of the user read it, from now until it ends: it is
// marked not dumpable and its core size limit set to 0. Called before a
// password is read or a locked note revealed; false, with the reason, when
// the mark cannot be set.
bool ForbidCoreDumps(QString* error);

#pragma once

#include <QString>

// Folders the program makes hold private notes and settings: each one it
// makes is readable, writable and searchable by its owner only (0700),
// whatever the umask. A folder that already exists is left as it is.
namespace PrivateFolder {

// Makes the folder, whose parent must exist. False with the reason alone
// (the caller knows the path), and then nothing is left behind.
bool MakeOne(const QString& path, QString* error);
// Makes the folder and every missing folder above it; an existing folder
// is fine. False with a text that names the folder that could not be
// made and why.
bool Make(const QString& path, QString* error);

} // namespace PrivateFolder

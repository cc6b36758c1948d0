#pragma once

#include "platform/ui/ResourceTypes.h"

#include <QIcon>
#include <QString>

#include <vector>

// The fields of a command's string-table text.
inline constexpr int COMMAND_PROMPT = 0;
inline constexpr int COMMAND_SHORT_NAME = 1;

// The program's resources, looked up by number. The program installs its
// resource set once, before anything asks for a resource.
class CResourceLibrary
{
public:
    static void Install(const ResourceSet& resources);

    static const MenuTemplate* FindMenu(int id);
    static const AcceleratorTable* FindAccelerators(int id);
    // The string-table text, or the empty text when there is none.
    static QString LoadString(quint32 id);
    // One line-separated field of a string-table text: a command's prompt
    // and short name, or the document description's fields.
    static QString LoadStringField(quint32 id, int field);
    // The picture, drawn at whatever size it is shown; a null icon when
    // there is none.
    static QIcon LoadIcon(int id);
    // The pictures of a bitmap that holds imageCount of them side by side,
    // left to right; none when there is no such bitmap.
    static std::vector<QIcon> LoadBitmap(int id, int imageCount);

private:
    static const ResourceSet* s_resources;
};

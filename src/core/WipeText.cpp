#include "core/WipeText.h"

#include <cstring>

namespace {

// The whole allocation, from the room before the first character to the
// room after the last. Static text and text shared with another holder are
// left alone: writing to them would copy them first.
template <class Text>
void WipeBuffer(Text& text)
{
    auto& data = text.data_ptr();
    if (data.needsDetach())
        return;
    auto* const start = data.data() - data.freeSpaceAtBegin();
    ::explicit_bzero(start, size_t(data.constAllocatedCapacity()) * sizeof(*start));
}

} // namespace

void WipeText(QString& text)
{
    WipeBuffer(text);
    text.clear();
}

void WipeText(QByteArray& bytes)
{
    WipeBuffer(bytes);
    bytes.clear();
}

#include "platform/core/CRuntimeClass.h"

#include <vector>

namespace {

// A function-local static, so registrations from other files' static
// initialisers always find it constructed.
std::vector<const CRuntimeClass*>& Registry()
{
    static std::vector<const CRuntimeClass*> records;
    return records;
}

} // namespace

const CRuntimeClass* CRuntimeClass::FromName(QByteArrayView name)
{
    for (const CRuntimeClass* record : Registry()) {
        if (name == QByteArrayView(record->m_lpszClassName))
            return record;
    }
    return nullptr;
}

CRuntimeClass::Registration::Registration(const CRuntimeClass& record)
{
    Registry().push_back(&record);
}

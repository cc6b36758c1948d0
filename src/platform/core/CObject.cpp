/*
 * Gives the root class a record with no creation function, so its CreateObject yields nullptr, and
 * an empty Persist.
 */
#include "platform/core/CObject.h"

#include "platform/core/CRuntimeClass.h"

namespace {
const CRuntimeClass classCObject{"CObject", CRuntimeClass::NOT_STORED, nullptr};
} // namespace

CObject::~CObject() = default;

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Persist(CArchive&)
{
}

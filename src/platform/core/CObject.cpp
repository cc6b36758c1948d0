#include "platform/core/CObject.h"

CObject::~CObject() = default;

void CObject::Persist(CArchive&)
{
}

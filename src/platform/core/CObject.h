#pragma once

struct CRuntimeClass;
class CArchive;

// The root of every class that has a class record or goes into an archive.
class CObject
{
public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject();

    // The class record; the root's is named "CObject" and is never stored.
    virtual const CRuntimeClass* GetRuntimeClass() const;

    // Stores the object's own fields into the archive, or loads them from
    // it, by the archive's direction. The base has no fields.
    virtual void Persist(CArchive& ar);
};

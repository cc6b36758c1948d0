#pragma once

#include <QByteArrayView>
#include <QtGlobal>

class CObject;

// A class's record: its name, its schema number in data files, and how to
// make a new instance. Records of classes that the archive may read are
// registered by name before the program starts (see Registration).
struct CRuntimeClass
{
    // Schema of a class that is never stored in a data file.
    static constexpr quint16 NOT_STORED = 0xFFFF;

    const char* m_lpszClassName;
    quint16 m_wSchema;
    CObject* (*m_pfnCreateObject)();

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

    // The registered record with this name, or nullptr.
    static const CRuntimeClass* FromName(QByteArrayView name);

    // A static Registration object adds its record to the registry while the
    // program is being loaded, before anything reads a file.
    struct Registration
    {
        explicit Registration(const CRuntimeClass& record);
    };
};

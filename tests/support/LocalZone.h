#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Sets the zone local times are read in (TZ) for the length of a test.
class LocalZone
{
public:
    explicit LocalZone(const char* zone)
        : m_saved(qgetenv("TZ"))
        , m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        ::tzset();
    }
    ~LocalZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    QByteArray m_saved;
    bool m_wasSet;
};

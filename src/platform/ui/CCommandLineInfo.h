#pragma once

#include <QStringList>

// What the command line held once the toolkit took its own options.
struct CCommandLineInfo
{
    QStringList arguments;
};

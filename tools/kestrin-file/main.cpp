#include "kestrin-file/ExitStatus.h"
#include "kestrin-file/FileTool.h"

#include <QCoreApplication>

#include <cstdio>
#include <new>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FileTool tool;
    try {
        return tool.Run(QCoreApplication::arguments());
    } catch (const std::bad_alloc&) {
        // Caught, so that the unwinding takes away what the command had
        // begun (an export's staged files) before the program ends.
        std::fputs("kestrin-file: not enough memory to go on\n", stderr);
        return EXIT_FAILED;
    }
}

#include "kestrin-file/ExitStatus.h"
#include "kestrin-file/FileTool.h"

#include "core/NativeName.h"

#include <QCoreApplication>

#include <cstdio>
#include <new>

namespace {

// Qt reads the arguments as UTF-8: a name in other bytes would reach the
// file system as a look-alike, so it is named and nothing is done.
bool ArgumentsAreExact(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (!NativeName::IsExact(argv[i])) {
            std::fprintf(stderr, "kestrin-file: %s: the name is not UTF-8, and kestrin-file can reach only names in UTF-8\n",
                         qPrintable(NativeName::Shown(argv[i])));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!ArgumentsAreExact(argc, argv))
        return EXIT_FAILED;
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

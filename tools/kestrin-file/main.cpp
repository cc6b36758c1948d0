#include "kestrin-file/FileTool.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FileTool tool;
    return tool.Run(QCoreApplication::arguments());
}

#include "app/CKestrinApp.h"

int main(int argc, char** argv)
{
    CKestrinApp application;
    return application.Run(argc, argv);
}

#include <cstdio>

// Writes into a buffer of known size and prints: the calls a fortified build
// turns into their checked forms, in a function the stack protector guards.
int main(int argc, char** argv)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s", argv[0]);
    std::printf("%s %d\n", name, argc);
    return 0;
}

// Built with the program's flags and never run: a copy of unknown length into a buffer of known
// size, the call that fortification guards, so that hardening-check can see whether it is on.
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    char line[16] = "";
    if (argc > 1)
        std::strcpy(line, argv[1]);
    std::puts(line);
    return 0;
}

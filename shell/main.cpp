#include <cstdio>

int main()
{
    std::puts("Morvane: the game core is built; its window comes with the next step of the project.");
    return 0;
}

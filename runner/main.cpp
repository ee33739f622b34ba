// The runner: the engine executable.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    fprintf(stderr, "runner: this version cannot start a game yet (no game-data loader).\n");
    return 1;
}

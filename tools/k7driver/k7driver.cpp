// k7driver: runs the graphics driver as the engine would, for tests and administrators.
#include "tools/k7driver/k7driver_commands.h"

#include <iostream>

int main(int argc, char** argv) {
    return k7::tool::RunK7Driver({argv + 1, argv + argc}, std::cout, std::cerr);
}

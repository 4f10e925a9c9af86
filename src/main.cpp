/*
 * Starts the program through app_lib::run and returns 0 after it.
 */
#include "lib/app_lib.hpp"

namespace app {
void main() { app_lib::run(); }
}  // namespace app

int main() {
    app::main();
    return 0;
}

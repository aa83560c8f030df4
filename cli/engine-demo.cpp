// Placeholder start-up until the engine renders: says what it is.
#include <cstdio>

#include "engine/core/Log.hpp"

int main() {
    engine::Log::Info("engine demo: the viewer app is not built yet; nothing to show.");
    std::puts("engine demo: the viewer app is not built yet.");
    return 0;
}

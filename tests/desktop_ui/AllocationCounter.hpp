// Heap allocations made by this program while counting is on: the program replaces the
// global allocation functions (AllocationCounter.cpp); the desktop tests and the GUI benchmark use it.
#pragma once

namespace desktoptest {

class AllocationCount {
public:
    // Starts counting from zero; Stop() returns the number of allocations since.
    static void Start();
    static long Stop();
};

}  // namespace desktoptest

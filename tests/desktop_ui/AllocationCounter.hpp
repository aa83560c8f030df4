// Heap allocations made by this test program while counting is on: the program replaces the
// global allocation functions (AllocationCounter.cpp), as the desktop GUI benchmark does.
#pragma once

namespace desktoptest {

class AllocationCount {
public:
    // Starts counting from zero; Stop() returns the number of allocations since.
    static void Start();
    static long Stop();
};

}  // namespace desktoptest

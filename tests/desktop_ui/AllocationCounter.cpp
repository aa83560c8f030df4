#include "AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Out of line so that a debugger can stop on a counted allocation and show who made it.
[[gnu::noinline]] void Counted() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    asm volatile("");
}

}  // namespace

namespace {

void* Allocate(std::size_t size) noexcept {
    if (counting.load(std::memory_order_relaxed)) Counted();
    return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Every unaligned form is replaced, so that each allocation is freed by its own family.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace desktoptest {

void AllocationCount::Start() {
    allocations = 0;
    counting = true;
}

long AllocationCount::Stop() {
    counting = false;
    return allocations.load();
}

}  // namespace desktoptest

// Resizing a long list whose pages are all written at once: on Linux the memory is asked for in
// huge pages, which costs far fewer page faults than 4 KiB ones (a marched surface of a large
// structure fills tens of megabytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace surfaces {

template <typename T>
void ResizeLarge(std::vector<T>& list, std::size_t n) {
    list.reserve(n);
#ifdef __linux__
    constexpr std::uintptr_t kHuge = std::uintptr_t{1} << 21;
    const auto first = reinterpret_cast<std::uintptr_t>(list.data());
    const std::uintptr_t from = (first + kHuge - 1) & ~(kHuge - 1), to = (first + n * sizeof(T)) & ~(kHuge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
    list.resize(n);
}

}  // namespace surfaces

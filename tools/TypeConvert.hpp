// Integers to and from bytes in either order. `asc` means opposite orders in the two directions
// (getBytes: true = most significant first; getShort/getInt/getLong: true = last byte most
// significant), so the login client's calls, getBytes(false) and get*(true), are both
// little-endian on the wire.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class TypeConvert {
public:
    static std::vector<std::uint8_t> getBytes(std::int16_t s, bool asc);
    static std::vector<std::uint8_t> getBytes(std::int32_t s, bool asc);
    static std::vector<std::uint8_t> getBytes(std::int64_t s, bool asc);
    // An empty buffer gives 0; a longer one keeps the low bytes of the accumulated value.
    static std::int16_t getShort(std::span<const std::uint8_t> buf, bool asc);
    static std::int32_t getInt(std::span<const std::uint8_t> buf, bool asc);
    static std::int64_t getLong(std::span<const std::uint8_t> buf, bool asc);
};

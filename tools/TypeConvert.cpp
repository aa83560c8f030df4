/*
 * Converts integers to byte vectors and byte spans back to integers by shifting, so the host's own
 * byte order never matters. The two templates do the work for any width; the public overloads only
 * pick the integer type and pass the order on.
 */
#include "tools/TypeConvert.hpp"

#include <type_traits>

namespace {

template <class T>
std::vector<std::uint8_t> Bytes(T value, bool mostSignificantFirst) {
    using U = std::make_unsigned_t<T>;
    // Shifting the unsigned pattern keeps negatives exact: the 16-bit -2 becomes 0xFFFE, giving FF
    // and FE.
    const U bits = static_cast<U>(value);
    std::vector<std::uint8_t> bytes(sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        // For the 32-bit 0x01020304, most significant first, i = 0 shifts by 24 and gives 01; in
        // the other order it shifts by 0 and gives 04.
        const std::size_t shift = 8 * (mostSignificantFirst ? sizeof(T) - 1 - i : i);
        bytes[i] = static_cast<std::uint8_t>(bits >> shift);
    }
    return bytes;
}

template <class T>
T Value(std::span<const std::uint8_t> buf, bool lastMostSignificant) {
    using U = std::make_unsigned_t<T>;
    U value = 0;
    const std::size_t n = buf.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t byte = lastMostSignificant ? buf[n - 1 - i] : buf[i];
        // The inner cast drops bits pushed past the width: 01 02 03 read in order into 16 bits
        // ends as 0x0203.
        value = static_cast<U>(static_cast<U>(value << 8) | byte);
    }
    return static_cast<T>(value);
}

}  // namespace

std::vector<std::uint8_t> TypeConvert::getBytes(std::int16_t s, bool asc) { return Bytes(s, asc); }
std::vector<std::uint8_t> TypeConvert::getBytes(std::int32_t s, bool asc) { return Bytes(s, asc); }
std::vector<std::uint8_t> TypeConvert::getBytes(std::int64_t s, bool asc) { return Bytes(s, asc); }
std::int16_t TypeConvert::getShort(std::span<const std::uint8_t> buf, bool asc) { return Value<std::int16_t>(buf, asc); }
std::int32_t TypeConvert::getInt(std::span<const std::uint8_t> buf, bool asc) { return Value<std::int32_t>(buf, asc); }
std::int64_t TypeConvert::getLong(std::span<const std::uint8_t> buf, bool asc) { return Value<std::int64_t>(buf, asc); }

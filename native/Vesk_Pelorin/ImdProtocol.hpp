// Wire format of the interactive molecular dynamics (IMD) protocol, version 2: an 8-byte header of
// two int32 (type, length) in network byte order; payloads in the byte order of the server.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace pelorin {

enum class ImdType : int32_t {
    Disconnect = 0,
    Energies = 1,
    Fcoords = 2,
    Go = 3,
    Handshake = 4,
    Kill = 5,
    Mdcomm = 6,
    Pause = 7,
    Trate = 8,
    IoError = 9,
};

constexpr int32_t kImdVersion = 2;
constexpr int kHeaderSize = 8;
constexpr int kEnergiesSize = 40;

// The energies record: exactly as on the wire and as the entry point fills it.
struct IMDEnergies {
    int32_t tstep;
    float T, Etot, Epot, Evdw, Eelec, Ebond, Eangle, Edihe, Eimpr;
};
static_assert(sizeof(IMDEnergies) == kEnergiesSize, "IMDEnergies is 40 bytes without padding");

inline uint32_t Swap32(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

inline uint32_t LoadRaw32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void StoreRaw32(unsigned char* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Network order (big endian) to host and back.
inline uint32_t FromBig(uint32_t raw) {
    if constexpr (std::endian::native == std::endian::little) return Swap32(raw);
    return raw;
}
inline uint32_t ToBig(uint32_t v) { return FromBig(v); }

inline void WriteHeader(unsigned char* out, ImdType type, int32_t length) {
    StoreRaw32(out, ToBig(static_cast<uint32_t>(type)));
    StoreRaw32(out + 4, ToBig(static_cast<uint32_t>(length)));
}

// A payload word in the peer's byte order: swapped when the peer's order differs from ours.
inline uint32_t PeerWord(uint32_t raw, bool swapped) { return swapped ? Swap32(raw) : raw; }

inline float PeerFloat(const unsigned char* p, bool swapped) {
    uint32_t v = PeerWord(LoadRaw32(p), swapped);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

inline int32_t PeerInt(const unsigned char* p, bool swapped) {
    return static_cast<int32_t>(PeerWord(LoadRaw32(p), swapped));
}

inline void StorePeerFloat(unsigned char* p, float f, bool swapped) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    StoreRaw32(p, PeerWord(v, swapped));
}

inline void StorePeerInt(unsigned char* p, int32_t i, bool swapped) {
    StoreRaw32(p, PeerWord(static_cast<uint32_t>(i), swapped));
}

}  // namespace pelorin

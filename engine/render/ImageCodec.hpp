// PNG and JPG decoding and encoding through stb; pixel rows run bottom to top, as textures hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // bottom row first
};

// PNG, JPG and the other formats stb reads; nothing (and the reason in error) when unreadable.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::vector<std::uint8_t> EncodePNG(int width, int height, const std::vector<Color32>& pixels);
// Quality 1..100.
std::vector<std::uint8_t> EncodeJPG(int width, int height, const std::vector<Color32>& pixels, int quality);

}  // namespace engine

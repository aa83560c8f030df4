// stb glue; the implementations are compiled into libstb.
#include "engine/render/ImageCodec.hpp"

#include <algorithm>
#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

namespace {

// Converts between encoded PNG or JPG bytes and Color32 pixels, flipping the rows on the way
// because stb puts the top row first. Decoding expands the input to four channels, then copies row
// by row. Encoding checks the pixel count, builds a flipped buffer with TopDown() and lets stb
// write through this callback, which appends because stb may deliver the output in several pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Top row first, as the encoders want it.
std::vector<std::uint8_t> TopDown(int width, int height, const std::vector<Color32>& pixels, int channels) {
    std::vector<std::uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) *
                                   static_cast<size_t>(channels));
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 reads source row 2 and output row 2 reads source row 0.
        const Color32* source = pixels.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
        std::uint8_t* target = rows.data() + static_cast<size_t>(y) * static_cast<size_t>(width) *
                                                 static_cast<size_t>(channels);
        for (int x = 0; x < width; ++x) {
            target[x * channels + 0] = source[x].r;
            target[x * channels + 1] = source[x].g;
            target[x * channels + 2] = source[x].b;
            // With three channels the alpha is dropped and the pixels are packed three bytes
            // apart.
            if (channels == 4) target[x * channels + 3] = source[x].a;
        }
    }
    return rows;
}

bool SizeMatches(int width, int height, const std::vector<Color32>& pixels) {
    // The sign tests come before the casts, since a negative size would turn into a huge size_t.
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
}

}  // namespace

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error) {
    // stb takes the length as an int, so larger inputs are refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        if (error) *error = "no image data";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used for the layout.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                          &channels, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const stbi_uc* row = data + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
        // Copying whole rows relies on Color32 being four bytes in r, g, b, a order.
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), row,
                    static_cast<size_t>(width) * 4);
    }
    // The buffer belongs to stb and is released only after every row has been copied.
    stbi_image_free(data);
    return image;
}

std::vector<std::uint8_t> EncodePNG(int width, int height, const std::vector<Color32>& pixels) {
    std::vector<std::uint8_t> out;
    // A size that doesn't fit the pixels gives an empty result, so callers can test for empty.
    if (!SizeMatches(width, height, pixels)) return out;
    auto rows = TopDown(width, height, pixels, 4);
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rows.data(), width * 4);
    return out;
}

std::vector<std::uint8_t> EncodeJPG(int width, int height, const std::vector<Color32>& pixels, int quality) {
    std::vector<std::uint8_t> out;
    if (!SizeMatches(width, height, pixels)) return out;
    auto rows = TopDown(width, height, pixels, 3);
    stbi_write_jpg_to_func(AppendBytes, &out, width, height, 3, rows.data(), std::clamp(quality, 1, 100));
    return out;
}

}  // namespace engine

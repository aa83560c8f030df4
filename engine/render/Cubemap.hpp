// A cube texture with CPU pixels per face (sky boxes); uploaded when first drawn.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// Face order of GL: +x, -x, +y, -y, +z, -z.
enum class CubemapFace { PositiveX = 0, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

class Cubemap : public Texture {
public:
    explicit Cubemap(int size);
    static std::shared_ptr<Cubemap> Create(int size) { return std::make_shared<Cubemap>(size); }

    TextureDimension dimension() const override { return TextureDimension::Cube; }
    void SetPixel(CubemapFace face, int x, int y, const Color& color);
    Color GetPixel(CubemapFace face, int x, int y) const;
    void Apply() { dirty_ = true; }

    bool Bind(int unit) override;

private:
    std::vector<Color32> faces_[6];
    bool dirty_ = true;
};

}  // namespace engine

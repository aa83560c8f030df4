// A texture cameras render into: 2-D or a cube with six faces, with an optional depth buffer.
#pragma once

#include <memory>

#include "engine/render/Texture.hpp"

namespace engine {

class RenderTexture : public Texture {
public:
    // depth: 0, 16 or 24 bits.
    RenderTexture(int width, int height, int depth = 24, TextureDimension dimension = TextureDimension::Tex2D);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth = 24,
                                                 TextureDimension dimension = TextureDimension::Tex2D);
    ~RenderTexture() override;

    int depth() const { return depth_; }
    TextureDimension dimension() const override { return dimension_; }
    bool isCubemap() const { return dimension_ == TextureDimension::Cube; }

    // Makes the GL objects now (they are also made on first use); false without a context.
    bool Create();
    void Release();
    bool IsCreated() const;

    // Binds its framebuffer for drawing (face 0..5 of a cube); false without a context.
    bool BindAsTarget(int face = 0);

    // What ReadPixels reads and cameras without a target draw into: nullptr is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    bool Bind(int unit) override;

private:
    int depth_;
    TextureDimension dimension_;
    GpuHandle framebuffer_;
    GpuHandle depthBuffer_;
};

}  // namespace engine

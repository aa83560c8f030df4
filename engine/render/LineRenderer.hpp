// A polyline drawn as a camera-facing ribbon, its colour and width blended from start to end
// along its length. Lines of the same material state are merged into one draw.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Mesh;

class LineRenderer final : public Renderer {
public:
    LineRenderer();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetVertexCount(int count) { SetPositionCount(count); }
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetStartColor(const Color& color);
    void SetEndColor(const Color& color);
    void SetColors(const Color& start, const Color& end);
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetStartWidth(float width);
    void SetEndWidth(float width);
    void SetWidth(float start, float end);

    // World coordinates (default) or the object's own.
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world);

    Bounds bounds() const override;
    void Submit(RenderPipeline& pipeline, const CameraView& view) override;

private:
    void Rebuild();

    std::vector<Vector3> positions_;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    bool useWorldSpace_ = true;
    bool dirty_ = true;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine

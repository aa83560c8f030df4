// The renderer behind cameras: registries of what can be drawn, the per-camera draw lists with
// automatic instancing (renderers sharing a mesh, sub-mesh, shader and uniform state become
// one instanced draw, their matrices and per-instance properties packed in one pass), opaque
// queues first, then transparent draws back to front, and the shadow map of the main light.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/GpuContext.hpp"
#include "engine/render/ShaderProgram.hpp"

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
class RenderTexture;
class Shader;

// What one camera (or one eye of it) looks through.
struct CameraView {
    Matrix4x4 view{1.0f};        // world to GL eye space
    Matrix4x4 projection{1.0f};
    Matrix4x4 viewProjection{1.0f};
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    std::array<Vector4, 6> planes{};  // inward frustum planes (xyz normal, w offset)
    float cullMargin = 0.0f;         // extra radius for the culling test (stereo eyes)
    int cullingMask = -1;
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
    bool shadowPass = false;
    bool clockwise = true;
    // Pixels per world unit at distance 1 (perspective) or anywhere (orthographic).
    float pixelScale = 1.0f;
    bool orthographic = false;  // front faces wind clockwise on screen (false when the view mirrors)
    int targetWidth = 1, targetHeight = 1;
};

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;   // objects (and merged pieces) drawn, summed over draws
    int triangles = 0;
    int batches = 0;     // instanced draws of more than one instance
    int cameras = 0;     // camera views rendered (each eye counts)
    int shadowCasters = 0;
    // Time spent finding, sorting and packing the draws (no GL work), summed over the views.
    double packingMilliseconds = 0.0;
};

class RenderPipeline {
public:
    static RenderPipeline& instance();

    // ---- Registries (active and enabled components only)
    void Add(MeshRenderer* renderer);
    void Remove(MeshRenderer* renderer);
    void AddOther(Renderer* renderer);
    void RemoveOther(Renderer* renderer);
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(Light* light);
    void Remove(Light* light);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    int meshRendererCount() const { return static_cast<int>(meshRenderers_.size()); }

    // ---- Frames
    // Every enabled camera: render-texture targets first, then the screen, each by depth.
    void RenderFrame();
    // One camera into its target (both eyes in stereo mode when it draws to the screen).
    void RenderCamera(Camera& camera);
    // One cube face (0..5) of a camera into a cube render texture.
    bool RenderCameraToCubeFace(Camera& camera, RenderTexture& cube, int face);

    RenderStats& stats() { return stats_; }
    const RenderStats& lastFrameStats() const { return lastFrame_; }
    void ResetStats() { stats_ = {}; }

    // ---- Submissions from renderers that build their own geometry
    // A mesh drawn like a MeshRenderer's (instanced with equal ones).
    void SubmitMesh(const Mesh& mesh, int subMesh, const Material& material, const Matrix4x4& matrix,
                    bool receiveShadows, const Renderer* owner);
    // Line or sprite geometry drawn on its own (sprites) or merged with other lines of the same
    // material state into one draw (lines: the vertices are moved to world space on the CPU).
    void SubmitGeometry(Mesh& mesh, const Material& material, const Matrix4x4& matrix, ShaderVariant variant,
                        bool receiveShadows, const Vector3& sortCenter);

    // ---- Screen overlays (UI): drawn at once into the current target, over everything
    struct OverlayVertex {
        Vector3 position;  // pixels from the bottom left; z ignored
        Vector2 uv;
        Color32 color;
    };
    void DrawOverlay(const OverlayVertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount,
                     class Texture* texture, const Rect* scissor);

    ~RenderPipeline();

    struct Impl;

private:
    RenderPipeline();
    void BeginPass(const CameraView& view);
    void CollectMeshRenderers(const CameraView& view);
    void CollectOthers(const CameraView& view);
    void ExecutePass(const CameraView& view);
    void SubmitMeshInternal(const Mesh& mesh, int subMesh, const Material& material, const Matrix4x4& matrix,
                            bool receiveShadows, int* hint);
    void PrepareLighting();
    void RenderShadowMap(const Light& light);
    void RenderView(Camera& camera, const CameraView& view, bool clearTarget);
    void DrawSkybox(Camera& camera, const CameraView& view);
    std::uint64_t frameStamp_ = 1;
    std::uint64_t shadowStamp_ = 0;
    bool inFrame_ = false;

    std::unique_ptr<Impl> impl_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<Renderer*> others_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    RenderStats stats_;
    RenderStats lastFrame_;

    friend struct PipelineAccess;
};

}  // namespace engine

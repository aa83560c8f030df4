// Sprite geometry of explicit particles.
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/Shader.hpp"

namespace engine {

namespace {

// Turns a list of particles into one mesh of quads and hands it to the pipeline as sprite
// geometry. SetParticles and Clear only change the list and set dirty_; Submit rebuilds the mesh
// when dirty_ is set and then submits it with the first shared material. The size travels in the
// normal's x, and low_ and high_ keep the box that bounds returns.
std::shared_ptr<Material> DefaultParticleMaterial() {
    static auto material = std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"));
    return material;
}

}  // namespace

ParticleSystem::ParticleSystem() : mesh_(Mesh::Create()) {
    SetSharedMaterial(DefaultParticleMaterial());
    receiveShadows = false;
    shadowCastingMode = ShadowCastingMode::Off;
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
    // A negative count means all; a larger one is cut to what is there, so 20 asked of 10
    // particles gives 10.
    size_t n = count < 0 ? particles.size() : std::min(particles.size(), static_cast<size_t>(count));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
    dirty_ = true;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    // out only grows: with 5 particles and an out of 8, entries 5 to 7 keep their old values, so
    // callers go by the returned count.
    if (out.size() < particles_.size()) out.resize(particles_.size());
    std::copy(particles_.begin(), particles_.end(), out.begin());
    return static_cast<int>(particles_.size());
}

void ParticleSystem::Clear() {
    particles_.clear();
    dirty_ = true;
}

void ParticleSystem::Rebuild() {
    dirty_ = false;
    size_t n = particles_.size();
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    vertices.reserve(n * 4);
    normals.reserve(n * 4);
    uv.reserve(n * 4);
    colors.reserve(n * 4);
    triangles.reserve(n * 6);
    low_ = Vector3(INFINITY);
    high_ = Vector3(-INFINITY);
    static const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : particles_) {
        // One non-finite coordinate would spoil the mesh and the box, so such a particle gets no
        // quad. base therefore counts vertices pushed, not particles: the second one drawn starts
        // at 4 and indexes 4, 5, 6, 4, 6, 7.
        if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) || !std::isfinite(p.position.z)) continue;
        float size = std::isfinite(p.startSize) ? std::max(p.startSize, 0.0f) : 0.0f;
        int base = static_cast<int>(vertices.size());
        Color color = p.startColor.ToColor();
        for (const auto& corner : corners) {
            // All four corners share the centre and differ only in uv.
            vertices.push_back(p.position);
            normals.emplace_back(size, 0.0f, 0.0f);
            uv.push_back(corner);
            colors.push_back(color);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        low_ = glm::min(low_, p.position - Vector3(size * 0.5f));
        high_ = glm::max(high_, p.position + Vector3(size * 0.5f));
    }
    // With nothing drawn the box would stay inverted at infinity, and its midpoint would not be a
    // number.
    if (vertices.empty()) low_ = high_ = Vector3(0.0f);
    mesh_->Clear();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetUV(std::move(uv));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(std::move(triangles), 0);
}

Bounds ParticleSystem::bounds() const {
    if (simulationSpace == ParticleSystemSimulationSpace::World) return Bounds{low_, high_};
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector3 a(m * Vector4(low_, 1.0f)), b(m * Vector4(high_, 1.0f));
    return Bounds{glm::min(a, b), glm::max(a, b)};
}

void ParticleSystem::Submit(RenderPipeline& pipeline, const CameraView& view) {
    (void)view;
    if (dirty_) Rebuild();
    if (mesh_->vertexCount() == 0) return;
    const auto& materials = sharedMaterials();
    const Material* material = materials.empty() ? nullptr : materials[0].get();
    if (!material) return;
    // Vertices hold the positions as given, so local space needs the object's matrix and world
    // space the identity.
    Matrix4x4 matrix = simulationSpace == ParticleSystemSimulationSpace::World ? Matrix4x4(1.0f)
                                                                               : transform()->localToWorldMatrix();
    Bounds b = bounds();
    pipeline.SubmitGeometry(*mesh_, *material, matrix, ShaderVariant::Sprite, receiveShadows, (b.min + b.max) * 0.5f);
}

}  // namespace engine

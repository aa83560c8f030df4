// Field-line objects: resampled points on a white line renderer, and the material of the
// animated field-line shader with the line's position lookup texture.
#include "surfaces/FieldLineStyle.hpp"

#include <cmath>
#include <random>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/MoleculeModel.hpp"

namespace Molecule::View {

using engine::Vector3;

namespace {

float UnitRandom() {
    static std::mt19937 generator{std::random_device{}()};
    // The distribution excludes its upper bound, so the bound is the next float after 1, which
    // lets 1 itself be drawn.
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(generator);
}

// Where a point lies between min and extent on one axis; 0 on an axis without extent.
float Normalised(float value, float min, float extent) { return extent > 0.0f ? (value - min) / extent : 0.0f; }

// Stores one texel per point, each coordinate as a fraction of the line's box: x 3 with min 2 and
// extent 4 becomes 0.25. Undoing this takes the same min and extent, which DisplayFieldLine puts
// on the material.
std::shared_ptr<engine::Texture2D> PositionLookup(const std::vector<Vector3>& points, const Vector3& min,
                                                  const Vector3& extent) {
    auto texture = engine::Texture2D::Create(static_cast<int>(points.size()), 1, engine::TextureFormat::RGBA32, false);
    // Point filtering keeps neighbouring points from being blended, and clamping keeps a read
    // beyond either end on the end texel.
    texture->filterMode = engine::FilterMode::Point;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    for (std::size_t e = 0; e < points.size(); ++e) {
        const Vector3& p = points[e];
        texture->SetPixel(static_cast<int>(e), 0,
                          engine::Color(Normalised(p.x, min.x, extent.x), Normalised(p.y, min.y, extent.y),
                                        Normalised(p.z, min.z, extent.z), 1.0f));
    }
    texture->Apply(false);
    return texture;
}

}  // namespace

// For points at x 0, 0.6 and 1.2 the walk reaches 0.6, which is not enough, then 1.2, which gives
// floor(2.4) = 2 steps of 0.6. A remainder of length 1 or less at the end adds no points.
std::vector<Vector3> FieldLineStyle::Resample(const std::vector<Vector3>& line) {
    std::vector<Vector3> points;
    if (line.empty()) return points;
    points.push_back(line[0]);
    Vector3 last = line[0];
    float walked = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        walked += engine::Distance(line[i - 1], line[i]);
        if (walked <= 1.0f) continue;
        // walked is above 1 here, so count is at least 2 and the division below cannot be by zero.
        int count = static_cast<int>(std::floor(2.0f * walked));
        Vector3 step = (line[i] - last) / static_cast<float>(count);
        Vector3 point = last;
        for (int c = 0; c < count; ++c) {
            point += step;
            points.push_back(point);
        }
        // The next stretch starts from the point actually emitted, which can differ from line[i]
        // by rounding.
        last = point;
        walked = 0.0f;
    }
    return points;
}

void FieldLineStyle::DisplayFieldLine() {
    using Model::MoleculeModel;
    if (!MoleculeModel::fieldLineFileExists) return;
    engine::Log::Info("Entering :: DisplayFieldLine");
    engine::GameObject* manager = engine::GameObject::Find("FieldLineManager");
    if (!manager) {
        engine::Log::Error("FieldLineStyle::DisplayFieldLine > no scene object \"FieldLineManager\"");
        return;
    }
    // Read once before the loop, so all lines of one build share the same _timeOff.
    const float builtAt = engine::Time::time();
    const auto& lines = MoleculeModel::FieldLineList;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::GameObject* object = engine::GameObject::Create("FieldLineF" + std::to_string(i), manager);
        object->SetTag("FieldLineManager");
        auto* renderer = object->AddComponent<engine::LineRenderer>();
        renderer->SetColors(engine::Color::white(), engine::Color::white());
        renderer->SetWidth(0.2f, 0.2f);
        renderer->SetUseWorldSpace(true);
        renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
        auto material = engine::Material::Create("Custom/FieldLineCg");
        renderer->SetMaterial(material);

        std::vector<Vector3> points = Resample(lines[i]);
        // The box is taken over the resampled points, the same ones the lookup stores. Without
        // points it stays at the origin with no extent.
        Vector3 min{0.0f}, max{0.0f};
        if (!points.empty()) min = max = points[0];
        for (const Vector3& p : points) {
            min = engine::Min(min, p);
            max = engine::Max(max, p);
        }
        // A line without points has nothing to look up; the shader falls back to its default.
        if (!points.empty()) material->SetTexture("_PosLookup", PositionLookup(points, min, max - min));
        material->SetVector("_MinPosLookup", engine::Vector4(min, 0.0f));
        material->SetVector("_WidthPosLookup", engine::Vector4(max - min, 0.0f));
        // Each line draws its own value from 0 to 10.
        material->SetFloat("_Unsynchronize", UnitRandom() * 10.0f);
        material->SetFloat("_timeOff", builtAt);
        material->SetColor("_Color", engine::Color::white());
        // The move empties points, so this has to follow the box and the lookup texture.
        renderer->SetPositions(std::move(points));
    }
}

}  // namespace Molecule::View

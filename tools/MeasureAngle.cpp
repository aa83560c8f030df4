// The angle tool: slots filled in turn, the angle shown once three atoms are held.
#include "tools/MeasureAngle.hpp"

#include <cmath>

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "tools/Measuring.hpp"

using engine::GameObject;

namespace {

constexpr float kHaloDelay = 0.1f;

}  // namespace

MeasureAngle::~MeasureAngle() = default;

void MeasureAngle::OnEnable() {
    numSelect = 0;
    objs = {};
    halos = {};
}

void MeasureAngle::OnDisable() { DestroyHalos(); }

void MeasureAngle::DestroyHalos() {
    for (auto& halo : halos)
        if (GameObject* object = halo.get()) GameObject::Destroy(object, kHaloDelay);
}

std::optional<float> MeasureAngle::AngleAt(const engine::Vector3& p0, const engine::Vector3& p1,
                                           const engine::Vector3& p2) {
    const engine::Vector3 u = p0 - p1;
    const engine::Vector3 v = p2 - p1;
    const float lengths = engine::Magnitude(u) * engine::Magnitude(v);
    if (!(lengths > 0.0f)) return std::nullopt;
    // Rounding can take the cosine of a straight or a null angle just past +-1.
    const float cosine = engine::Clamp(engine::Dot(u, v) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

void MeasureAngle::Pick(GameObject& atom) {
    const int slot = numSelect;
    objs[slot] = atom.ref();
    const auto templateName = slot == 1 ? Measuring::kVertexHalo : Measuring::kHalo;
    halos[slot] = Measuring::PlaceHalo(halos[slot].get(), templateName, atom);
    numSelect = (numSelect + 1) % 3;

    GameObject* a = objs[0].get();
    GameObject* b = objs[1].get();
    GameObject* c = objs[2].get();
    if (!a || !b || !c) return;
    const auto angle = AngleAt(a->transform()->position(), b->transform()->position(), c->transform()->position());
    // An end picked on the vertex leaves an arm of no length and no angle to show.
    const std::string shown = angle ? Measuring::FormatGeneral(*angle) : "undefined";
    if (engine::ui::Text* text = TextExit.get()) text->text = "DEG: " + shown;
    engine::Log::Info(shown);
}

void MeasureAngle::Update() {
    if (engine::Input::GetButtonDown("Fire1")) {
        engine::Camera* camera = Measuring::ToolCamera(*this);
        GameObject* atom = camera ? Measuring::PickAtom(*camera, engine::Input::mousePosition()) : nullptr;
        if (atom) {
            BallUp = atom->GetComponent<Molecule::View::BallUpdate>();
            Pick(*atom);
        }
    }
    if (engine::Input::GetMouseButtonDown(1)) DestroyHalos();
}

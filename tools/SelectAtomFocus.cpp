// The atom under a click, logged.
#include "tools/SelectAtomFocus.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "tools/Measuring.hpp"

// Each early return leaves the log untouched: no press of "Fire1" this frame, no tool camera, or
// no atom under the pointer. The button is tested first, so frames without a click do no picking.
void SelectAtomFocus::Update() {
    if (!engine::Input::GetButtonDown("Fire1")) return;
    engine::Camera* camera = Measuring::ToolCamera(*this);
    if (!camera) return;
    engine::GameObject* atom = Measuring::PickAtom(*camera, engine::Input::mousePosition());
    if (!atom) return;
    const engine::Vector3 p = atom->transform()->position();
    engine::Log::Info(atom->name());
    engine::Log::Info("(" + Measuring::FormatGeneral(p.x) + ", " + Measuring::FormatGeneral(p.y) + ", " +
                      Measuring::FormatGeneral(p.z) + ")");
}

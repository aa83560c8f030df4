// The distance tool: first pick, second pick, the line following its atoms, the right button.
#include "tools/MeasureDistance.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "tools/Measuring.hpp"

using engine::GameObject;

MeasureDistance::~MeasureDistance() = default;

// Forgets the atoms of an earlier session, so that the new line does not follow them, and waits
// for a first pick again. The line made here is the one OnDisable destroys.
void MeasureDistance::OnEnable() {
    isChange = false;
    obj1.reset();
    obj2.reset();
    initLine();
}

void MeasureDistance::OnDisable() {
    if (GameObject* halo = halo1.get()) GameObject::Destroy(halo);
    if (GameObject* halo = halo2.get()) GameObject::Destroy(halo);
    if (GameObject* object = lineObject.get()) GameObject::Destroy(object);
    halo1.reset();
    halo2.reset();
    lineObject.reset();
    line.reset();
}

// Both ends exist from the start, so the picks can set points 0 and 1 directly. The object stays
// inactive until PickSecond has a distance to show.
void MeasureDistance::initLine() {
    GameObject* object = GameObject::Create("measureline");
    auto* renderer = object->AddComponent<engine::LineRenderer>();
    renderer->SetMaterial(engine::Material::Create("Particles/Alpha Blended"));
    renderer->SetColors(engine::Color::red(), engine::Color::red());
    renderer->SetWidth(0.3f, 0.3f);
    renderer->SetPositionCount(2);
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    object->SetActive(false);
    lineObject = object;
    line = renderer;
    objDistance = -1.0f;
}

void MeasureDistance::PickFirst(GameObject& atom) {
    // A third pick starts a new pair, so both halos of the previous one go. halo1 needs no reset
    // because it is reassigned below.
    if (GameObject* halo = halo1.get()) GameObject::Destroy(halo);
    if (GameObject* halo = halo2.get()) GameObject::Destroy(halo);
    halo2.reset();
    obj1 = atom.ref();
    if (engine::LineRenderer* renderer = line.get()) renderer->SetPosition(0, atom.transform()->position());
    if (GameObject* object = lineObject.get()) object->SetActive(false);
    isChange = true;
    objDistance = -1.0f;
    halo1 = Measuring::PlaceHalo(nullptr, Measuring::kHalo, atom);
}

// Picking the same atom twice is accepted and gives a distance of 0, which still counts as a
// result because only -1 means none.
void MeasureDistance::PickSecond(GameObject& atom) {
    obj2 = atom.ref();
    if (engine::LineRenderer* renderer = line.get()) renderer->SetPosition(1, atom.transform()->position());
    // Cleared even when the first atom is gone, so the next click begins a new pair.
    isChange = false;
    // The first atom may be gone (a representation rebuilt between the picks): nothing to measure.
    if (GameObject* first = obj1.get()) {
        if (GameObject* object = lineObject.get()) object->SetActive(true);
        objDistance = engine::Distance(first->transform()->position(), atom.transform()->position());
    }
    halo2 = Measuring::PlaceHalo(nullptr, Measuring::kHalo, atom);
}

// The picked atoms and isChange are left alone: after one pick and a right click, the next atom is
// still taken as the second.
void MeasureDistance::HideResult() {
    if (GameObject* object = lineObject.get()) object->SetActive(false);
    objDistance = -1.0f;
    if (GameObject* halo = halo1.get()) GameObject::Destroy(halo);
    if (GameObject* halo = halo2.get()) GameObject::Destroy(halo);
    halo1.reset();
    halo2.reset();
}

void MeasureDistance::Update() {
    if (engine::Input::GetButtonDown("Fire1")) {
        engine::Camera* camera = Measuring::ToolCamera(*this);
        GameObject* atom = camera ? Measuring::PickAtom(*camera, engine::Input::mousePosition()) : nullptr;
        if (atom) {
            BallUpd = atom->GetComponent<Molecule::View::BallUpdate>();
            if (!isChange)
                PickFirst(*atom);
            else
                PickSecond(*atom);
        }
    }
    GameObject* first = obj1.get();
    GameObject* second = obj2.get();
    // Repeated each frame so the line follows atoms that move, while objDistance keeps the value
    // measured at the second pick.
    if (first && second)
        if (engine::LineRenderer* renderer = line.get()) {
            renderer->SetPosition(0, first->transform()->position());
            renderer->SetPosition(1, second->transform()->position());
        }
    // Comes before the text is written, so a right click stops the update in the same frame. The
    // text itself keeps its last value.
    if (engine::Input::GetMouseButtonDown(1)) HideResult();
    if (objDistance > -1.0f)
        if (engine::ui::Text* text = Result.get()) text->text = "Distance " + Measuring::FormatGeneral(objDistance);
}

// Left and right picks, the label text, and the label boxes that follow their atoms.
#include "tools/ClickAtom.hpp"

#include <algorithm>

#include "engine/core/Input.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/render/Camera.hpp"
#include "model/AtomModel.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "tools/Measuring.hpp"

using engine::GameObject;
using Molecule::Model::MoleculeModel;

namespace {

// The per-atom lists can differ in length, so each lookup checks its own bounds. The pointer
// refers into the list and is good only until the list changes.
template <class T>
const T* Entry(const std::vector<T>& list, std::size_t index) {
    return index < list.size() ? &list[index] : nullptr;
}

// Null both when the index is past the end and when the entry at that index is an empty list.
template <class T>
const T* First(const std::vector<std::vector<T>>& list, std::size_t index) {
    const std::vector<T>* entries = Entry(list, index);
    return entries && !entries->empty() ? &entries->front() : nullptr;
}

// These overloads take the pointers from Entry and First, so a missing field turns into a blank in
// the label.
std::string Text(const std::string* text) { return text ? *text : std::string(); }
std::string Text(const int* number) { return number ? std::to_string(*number) : std::string(); }
std::string Text(const float* number) { return number ? Measuring::FormatGeneral(*number) : std::string(); }

bool GuiHoldsThePointer() { return engine::gui::GUI::hotControl() != 0 || engine::gui::GUI::IsUsingPointer(); }

}  // namespace

// The position alone decides whether there is a label; other missing fields stay blank. boxWidth
// is written only when a label is returned.
std::string ClickAtom::AtomLabel(std::size_t n, float& boxWidth) {
    const engine::Vector3* position = Entry(MoleculeModel::atomsLocationlist, n);
    if (!position) return {};
    const engine::Vector3 p = *position;
    // Offset is taken off each coordinate before it is shown. With p.x = 12 and o.x = 10 the xgmml
    // label says X 2, and the other label, which negates X, says -2.
    const engine::Vector3 o = MoleculeModel::Offset;
    using Measuring::FormatGeneral;
    std::string label;
    if (UI::GUIDisplay::file_extension == "xgmml") {
        label = "ID :  " + Text(First(MoleculeModel::CSidList, n)) + "  ||  Label :  " +
                Text(First(MoleculeModel::CSLabelList, n)) + "  ||  X :  " + FormatGeneral(p.x - o.x) +
                " , Y :  " + FormatGeneral(p.y - o.y) + " , Z :  " + FormatGeneral(p.z - o.z) +
                "  ||  Radius :  " + Text(First(MoleculeModel::CSRadiusList, n));
        // This looks at the whole list and not at this node, so the wider box is used even when
        // this node's own symbol is blank.
        if (MoleculeModel::CSSGDList.size() > 1) {
            label += "  ||  SGD symbol :  " + Text(First(MoleculeModel::CSSGDList, n));
            boxWidth = 750.0f;
        } else {
            boxWidth = 600.0f;
        }
        return label;
    }
    const Molecule::Model::AtomTypeRef* type = Entry(MoleculeModel::atomsTypelist, n);
    // Two checks are needed: the list may have no entry at n, or the entry may hold no type.
    const std::string typeName = type && *type ? (*type)->type : std::string();
    label = "X :  " + FormatGeneral(-(p.x - o.x)) + " , Y :  " + FormatGeneral(p.y - o.y) + " , Z :  " +
            FormatGeneral(p.z - o.z) + " ||  Type :  " + typeName + "(" + Text(Entry(MoleculeModel::atomsNamelist, n)) +
            ")" + " nb " + Text(Entry(MoleculeModel::atomsNumberList, n)) + " ||  RES " +
            Text(Entry(MoleculeModel::residueIds, n)) + ":  " + Text(Entry(MoleculeModel::atomsResnamelist, n)) +
            " ||  Chain : " + Text(Entry(MoleculeModel::atomsChainList, n));
    boxWidth = 500.0f;
    return label;
}

// Only the halos are destroyed; the atoms belong to the representation. The three lists are
// emptied together to stay parallel.
void ClickAtom::ClearSelection() {
    for (const auto& halo : haloList)
        if (GameObject* object = halo.get()) GameObject::Destroy(object);
    objList.clear();
    haloList.clear();
    atominfoList.clear();
}

void ClickAtom::OnDisable() { ClearSelection(); }

ClickAtom* ClickAtom::OnMainCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetComponent<ClickAtom>() : nullptr;
}

// Picks that are dead or have no BallUpdate are skipped, so positions in the result need not match
// those in objList: of three picks with the middle one destroyed, two numbers remain.
std::vector<int> ClickAtom::PickedNumbers() const {
    std::vector<int> numbers;
    for (const auto& ref : objList)
        if (GameObject* atom = ref.get())
            if (auto* ball = atom->GetComponent<Molecule::View::BallUpdate>())
                numbers.push_back(static_cast<int>(ball->number));
    return numbers;
}

std::vector<int> ClickAtom::SelectedAtoms() {
    const ClickAtom* picker = OnMainCamera();
    return picker ? picker->PickedNumbers() : std::vector<int>();
}

// The index must be valid in all three lists. Erasing the same place in each keeps one index
// describing one pick.
void ClickAtom::RemoveAt(std::size_t index) {
    if (GameObject* halo = haloList[index].get()) GameObject::Destroy(halo);
    objList.erase(objList.begin() + static_cast<std::ptrdiff_t>(index));
    haloList.erase(haloList.begin() + static_cast<std::ptrdiff_t>(index));
    atominfoList.erase(atominfoList.begin() + static_cast<std::ptrdiff_t>(index));
}

// The walk runs backwards because RemoveAt shifts the later entries down; going forwards would
// skip the pick after each removed one. Testing before the decrement also makes an empty list end
// at once.
void ClickAtom::DropDestroyedPicks() {
    // Atoms destroyed by a rebuilt representation take their halos with them.
    for (std::size_t i = objList.size(); i-- > 0;)
        if (!objList[i].get()) RemoveAt(i);
}

// Every test that can reject the click comes before the lists or the box size change, so a refused
// click leaves the selection as it was.
void ClickAtom::LeftPick() {
    engine::Camera* camera = Measuring::ToolCamera(*this);
    if (!camera) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    GameObject* atom = Measuring::PickAtom(*camera, pointer);
    if (!atom) return;
    // Input has y upwards and the callback wants it downwards: on a screen 720 high, a pointer y
    // of 700 becomes 20.
    if (pointerOverColorPicker &&
        pointerOverColorPicker({pointer.x, static_cast<float>(engine::Screen::height()) - pointer.y}))
        return;
    auto* ball = atom->GetComponent<Molecule::View::BallUpdate>();
    if (!ball) return;
    if (std::any_of(objList.begin(), objList.end(), [atom](const auto& picked) { return picked.get() == atom; }))
        return;
    // Must come before the cast, which would turn -1 into a huge index.
    if (ball->number < 0) return;
    const auto n = static_cast<std::size_t>(ball->number);
    // A local copy, so that the width shared by all boxes changes only once the pick has
    // succeeded.
    float boxWidth = width;
    std::string label = AtomLabel(n, boxWidth);
    // An atom object whose index has no entry in the per-atom lists is no pickable atom.
    if (label.empty()) return;
    // Parented to the atom, so the halo moves with it and goes when the atom is destroyed.
    GameObject* halo = Measuring::PlaceHalo(nullptr, Measuring::kHalo, *atom, Measuring::HaloParent::Atom);
    if (!halo) return;
    // The index is in range here, because AtomLabel returned a label only after finding this
    // position.
    if (UI::GUIDisplay::file_extension != "xgmml") MoleculeModel::target = MoleculeModel::atomsLocationlist[n];
    width = boxWidth;
    height = 25.0f;
    objList.push_back(atom->ref());
    haloList.push_back(halo->ref());
    atominfoList.push_back(std::move(label));
}

void ClickAtom::RightPick() {
    engine::Camera* camera = Measuring::ToolCamera(*this);
    if (!camera) return;
    // Halos are not passed over here as they are in PickAtom: the halo itself has to be the first
    // thing hit.
    GameObject* hit = Measuring::FirstHit(*camera, engine::Input::mousePosition());
    if (!hit || hit->name() != std::string(Measuring::kHalo) + "(Clone)") return;
    // The measuring tools' halos carry the same name, so only identity with a listed halo makes it
    // one of these picks.
    for (std::size_t i = 0; i < haloList.size(); ++i)
        if (haloList[i].get() == hit) {
            RemoveAt(i);
            return;
        }
}

void ClickAtom::Update() {
    // Runs before the pointer test, so dead picks are dropped even while the GUI holds the
    // pointer.
    DropDestroyedPicks();
    if (GuiHoldsThePointer()) return;
    if (engine::Input::GetButtonDown("Fire1")) LeftPick();
    if (engine::Input::GetMouseButtonDown(1)) RightPick();
}

void ClickAtom::OnGUI() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float screenHeight = static_cast<float>(engine::Screen::height());
    for (std::size_t i = 0; i < objList.size(); ++i) {
        GameObject* atom = objList[i].get();
        // An atom can die after the last Update; its entry is only skipped here and is removed by
        // the next one.
        if (!atom) continue;
        const engine::Vector3 screen = camera->WorldToScreenPoint(atom->transform()->position());
        // Behind the camera there is nothing to label.
        if (screen.z < 0.0f) continue;
        // Screen y runs upwards and GUI y downwards. With a height of 720, an atom at (100, 500)
        // gets its box at (105, 240).
        engine::gui::GUI::Box(engine::Rect{screen.x + 5.0f, screenHeight - screen.y + 20.0f, width, height},
                              engine::gui::GUIContent(atominfoList[i]));
    }
}

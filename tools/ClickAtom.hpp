// Atom picking on the main camera: a left click on an atom marks it with a halo and a label box
// with its coordinates and identity; a right click on one of these halos removes that pick. The
// picked atoms are the selection the desktop colour and scale windows act on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class ClickAtom : public engine::Component {
public:
    // Index i of the three lists describes the same pick, in pick order.
    std::vector<engine::Ref<engine::GameObject>> objList;
    std::vector<engine::Ref<engine::GameObject>> haloList;
    std::vector<std::string> atominfoList;
    // The size of every label box, set by each pick.
    float width = 500.0f;
    float height = 25.0f;

    // True while the open colour picker covers this point (GUI coordinates, y downwards); the
    // desktop menus set it, since the picker is theirs.
    static inline std::function<bool(const engine::Vector2&)> pointerOverColorPicker;

    // Destroys every halo and empties the lists.
    void ClearSelection();

    // The component on the main camera, or nullptr.
    static ClickAtom* OnMainCamera();
    // The atom numbers of the picks still alive, in pick order: the selection of the desktop
    // colour, texture and scale windows in atom selection mode.
    std::vector<int> PickedNumbers() const;
    // Those of the main camera's component; none without one.
    static std::vector<int> SelectedAtoms();

    // The label of the atom with that index into the per-atom lists, and the box width it asks
    // for; empty when the index has no position.
    static std::string AtomLabel(std::size_t number, float& boxWidth);

    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

private:
    void LeftPick();
    void RightPick();
    void DropDestroyedPicks();
    void RemoveAt(std::size_t index);
};

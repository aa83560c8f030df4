// Atom builder of the sphere representation: one sphere per atom under "AtomSphereParent".
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "model/AtomModel.hpp"
#include "model/UIData.hpp"
#include "representations/atoms/IAtomStyle.hpp"

namespace engine {
class GameObject;
}

namespace Molecule::View {
class SphereManager;
}

namespace Molecule::View::DisplayAtom {

class AtomSphereStyle : public IAtomStyle {
public:
    AtomSphereStyle();

    UI::UIData::AtomType atomtype = UI::UIData::AtomType::sphere;
    engine::Ref<engine::GameObject> sphereManagerObj;
    engine::Ref<SphereManager> sphereManager;

    static inline std::vector<int> atomOrderList;
    static inline engine::Ref<engine::GameObject> AtomSphereParent;

    void DisplayAtoms(UI::UIData::AtomType type_atom, bool force_display) override;
    // Builds nothing when "AtomSphereParent" already has children.
    void DisplayAtomMethodBySphere(const std::vector<engine::Vector3>& alist,
                                   const std::vector<std::shared_ptr<Model::AtomModel>>& typelist);
};

}  // namespace Molecule::View::DisplayAtom

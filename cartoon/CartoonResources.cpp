#include "cartoon/CartoonResources.hpp"

#include "engine/render/Shader.hpp"
#include "representations/managers/ManagerRegistry.hpp"

namespace Molecule::View {

void RegisterCartoonResources() {
    engine::Shader::Register("Custom/Ribbons", "vertexcolor.glsl", "",
                             {engine::kQueueGeometry, engine::BlendMode::Opaque, true, engine::CullMode::Off, true, true});
}

// The cartoon root carries the ribbon manager; hiding the atoms leaves the cartoon drawn.
void RegisterCartoonManagers() {
    ManagerRegistry::Register(
        {.tag = "RibbonObj", .atomTypes = {UI::UIData::AtomType::ribbon}, .hiddenWithAtoms = false});
}

}  // namespace Molecule::View

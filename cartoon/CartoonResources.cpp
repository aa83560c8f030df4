#include "cartoon/CartoonResources.hpp"

#include "engine/render/Shader.hpp"

namespace Molecule::View {

void RegisterCartoonResources() {
    engine::Shader::Register("Custom/Ribbons", "vertexcolor.glsl", "",
                             {engine::kQueueGeometry, engine::BlendMode::Opaque, true, engine::CullMode::Off, true, true});
}

}  // namespace Molecule::View

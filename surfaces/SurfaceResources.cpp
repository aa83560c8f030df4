/*
 * Registers two shaders by name under one shared opaque state with culling off, so that back faces
 * are drawn too; only the first is given a define.
 */
#include "surfaces/SurfaceResources.hpp"

#include "engine/render/Shader.hpp"

namespace Molecule::View {

void RegisterSurfaceResources() {
    constexpr engine::ShaderState kOpaqueTwoSided{engine::kQueueGeometry, engine::BlendMode::Opaque, true,
                                                  engine::CullMode::Off, true, true};
    engine::Shader::Register("Bumped Specular cut", "lit.glsl", "#define SPECULAR\n", kOpaqueTwoSided);
    engine::Shader::Register("Custom/FieldLineCg", "fieldline.glsl", "", kOpaqueTwoSided);
}

}  // namespace Molecule::View

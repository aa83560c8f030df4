/*
 * Looks up the plain and the transparent diffuse shader by name, once at Start.
 */
#include "representations/effects/TransparentFocus.hpp"

#include "engine/render/Shader.hpp"

namespace Molecule::View {

void TransparentFocus::Start() {
    shaderDifuse = engine::Shader::Find("Diffuse");
    shaderTransparent = engine::Shader::Find("Transparent/Diffuse");
}

}  // namespace Molecule::View

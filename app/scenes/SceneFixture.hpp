// The scene objects the representations expect: one object per manager tag with its manager,
// the cartoon root "RibbonObj", "FieldLineManager", "SpriteBatch", "ParticleStickManager", a
// directional light with DirLightManager, the main camera "Camera" and the molecule root
// (published as UIData::RootPrinc). Used by the tests and by the app's scenes.
#pragma once

#include "engine/core/Ref.hpp"

namespace engine {
class Camera;
class GameObject;
class Light;
}  // namespace engine

namespace Molecule::View {

struct RepresentationFixture {
    engine::Ref<engine::GameObject> moleculeRoot;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Light> light;
};

// Builds the objects in the current world. The camera sits on -z looking at the origin.
RepresentationFixture BuildRepresentationFixture();

}  // namespace Molecule::View

// Colours the vertices of every surface tagged "SurfaceManager" after the atom nearest to each
// vertex (by element, chain, residue scale or B-factor class), and pushes the surface materials'
// brightness and colour weight when they change. Lives on the object tagged "NewSurfaceManager".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "surfaces/AtomTree.hpp"

namespace engine {
class Mesh;
}

class SurfaceManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> surfaceObjs;
    std::unique_ptr<AtomTree> atomTree;
    float bTime = 0.0f;
    bool init = false;
    float valmin = 0.0f, valmax = 0.0f;  // B-factor range of the last pass in that mode
    std::string bftype;

    static inline float brightness = 1.0f;
    static inline float colorWeight = 0.5f;
    static inline bool resetBrightness = false;
    static inline bool resetColorWeight = false;

    void Init();
    // Gathers the surfaces and builds the octree with the UIData flags as they are now; a
    // molecule whose lists cannot label every atom keeps the previous tree.
    void InitTree();
    // Colours every surface still in the scene.
    void ColorVertices();
    // Colours one mesh whose vertices map into the molecule's frame by toMolecule.
    void ColorVertices(engine::Mesh& mesh, const engine::Matrix4x4& toMolecule);
    void ResetBrightness();
    void ResetColorWeight();
    void Update() override;

    static void ResetStatics();

private:
    void SetOnEverySurface(const char* property, float value);
};

/*
 * Collects the child meshes with their world matrices, switches the source objects off and stores
 * the merged mesh in this object's own filter.
 */
#include "representations/bonds/Meshcombine.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"

namespace Molecule::View {

void Meshcombine::GoOn() {
    std::vector<engine::CombineInstance> combine;
    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>()) {
        engine::CombineInstance entry;
        entry.mesh = filter->sharedMesh();
        entry.transform = filter->transform()->localToWorldMatrix();
        if (entry.mesh) combine.push_back(entry);
        // This also switches off the object itself when its own filter is in the list, hence the
        // activation at the end.
        filter->gameObject()->SetActive(false);
    }
    auto* own = GetComponent<engine::MeshFilter>();
    if (own) {
        auto merged = engine::Mesh::Create();
        merged->CombineMeshes(combine, true, true);
        own->SetMesh(merged);
    }
    gameObject()->SetActive(true);
}

}  // namespace Molecule::View

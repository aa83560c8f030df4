// Atom builder on cube primitives: plain cubes, cubes drawn by the ball shader (tarnel), and
// the particle representation, for which it also fills the particle array.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "model/AtomModel.hpp"
#include "model/UIData.hpp"
#include "representations/atoms/IAtomStyle.hpp"
#include "representations/atoms/StructComparer.hpp"

namespace engine {
class GameObject;
class Material;
}

namespace Molecule::View::DisplayAtom {

class AtomCubeStyle : public IAtomStyle {
public:
    using TypeList = std::vector<std::shared_ptr<Model::AtomModel>>;

    // Replaces the particle array by one zeroed particle per source position.
    AtomCubeStyle();

    // Per-element radius scale in the order C, N, O, S, P, H, other (store scale / 100).
    std::array<float, 7> scale{};
    UI::UIData::AtomType atomtype = UI::UIData::AtomType::cube;

    // Atom indices of the last element split, grouped C, N, O, S, P, H, other, and the seven groups.
    static inline std::vector<int> atomOrderList;
    static inline std::vector<std::vector<int>> atomOrderListArray;
    static inline engine::Ref<engine::GameObject> AtomCubeParent;

    void DisplayAtoms(UI::UIData::AtomType type_atom, bool force_display) override;
    void DisplayAtomMethodByCube();
    // The seven element position lists; also the index lists and the store's element counts.
    std::vector<std::vector<engine::Vector3>> AtomListByType(const std::vector<engine::Vector3>& alist,
                                                             const TypeList& typelist);
    // MoleculeModel::carbonNumber ... unknownNumber from the first atomCount types.
    static void StoreElementCounts(const TypeList& typelist, std::size_t atomCount);
    // One element group: cubes (hidden for particles) under "Molecule_c", "Molecule_n", ...
    void DisplayAtomCube(const std::vector<engine::Vector3>& atomsLocation, int iType);
    // One plain cube per atom.
    void DisplayAtomCube(const std::vector<engine::Vector3>& coordinates, const TypeList& atomModels);
    // {x, y, z, element code, atom index} per atom, sorted by x.
    std::vector<AxisRecord> AtomListByAxisOrder(const std::vector<engine::Vector3>& alist);
    void DisplayAtomParticle(const std::vector<AxisRecord>& atomsLocation);
    void CreateParticleBall(int type, int start, const std::vector<AxisRecord>& atomLocationalist, engine::Color c,
                            engine::Vector3 v, int order);
    engine::GameObject* CreateAtomTN(int iAtom, const std::vector<engine::Vector3>& coordinates,
                                     const TypeList& atomModels);
    engine::GameObject* CreateAtomTN(int iType, int iAtom, const std::vector<engine::Vector3>& atomLocationalist,
                                     engine::Color c, engine::Vector3 v, int order, engine::GameObject* ParentDest);
    // Ray-cast ball of the element groups; never reached (the group path always builds particles).
    engine::GameObject* CreateAtomRC(int type, int start, int end, const std::vector<engine::Vector3>& atomLocationalist,
                                     engine::Color c, engine::Vector3 v, int order, engine::GameObject* ParentDest);
    // Billboard balls: a two-bone clip (when UIData::toggleClip) or a plane turned to the camera,
    // drawn by the ball shader with the ray-cast or the tarnel updater.
    engine::GameObject* CreateAtomRCBB(int type, int start, int end, const std::vector<engine::Vector3>& atomLocationalist,
                                       engine::Color c, engine::Vector3 v, int order, engine::GameObject* ParentDest);
    engine::GameObject* CreateAtomTNBB(int type, int start, int end, const std::vector<engine::Vector3>& atomLocationalist,
                                       engine::Color c, engine::Vector3 v, int order, engine::GameObject* ParentDest);
    // A tarnel ball made from the template "TNspriteplane" and drawn as a sprite of the batcher on
    // the "SpriteBatch" object; nullptr when the template is missing.
    engine::GameObject* CreateAtomRCSprite(int type, int start, int end, const std::vector<engine::Vector3>& atomLocationalist,
                                           engine::Color c, engine::Vector3 v, int order, engine::GameObject* ParentDest);
    // A tarnel billboard ball under the "SpriteBatch" object, whose meshes are merged after the build.
    engine::GameObject* CreateCombineMeshTarnel(int type, int start, int end,
                                                const std::vector<engine::Vector3>& atomLocationalist, engine::Color c,
                                                engine::Vector3 v, int order, engine::GameObject* ParentDest);
    // One more ball-shader material on the shared cube "MultiTNCube"; never reached either.
    void CreateAtomMtTarnel(int type, int start, int end, const std::vector<engine::Vector3>& atomLocationalist,
                            engine::Color c, engine::Vector3 v, int order, engine::GameObject* ParentDest);

    // "#abc", "aabbcc" (the "#" anywhere is dropped) to a colour with alpha 1; any other length
    // or a non-hexadecimal digit gives black.
    static engine::Color HexToColor(std::string_view hexColor);
    // C 0, N 1, O 2, S 3, P 4, H 5, anything else 6.
    static int ElementCode(std::string_view type);
    // Van der Waals radius of the particle path by element code; 1 for code 6.
    static float VanDerWaalsRadius(int code);
    // "C", "N", "O", "S", "P", "H" for codes 0 to 5, "X" otherwise.
    static const char* ElementTag(int code);

private:
    // Element scale / 100 of a code 0 to 5.
    float ElementScale(int code) const;
    // Gives the cube a material of the colour shared by every cube of this build with the same
    // base material and colour; the renderer copies it on the first write, as it copies any
    // shared material.
    void ShareColouredMaterial(engine::GameObject* cube, const engine::Color& colour);

    using MaterialKey = std::array<std::uintptr_t, 5>;  // base material, then the colour's bits
    std::map<MaterialKey, std::shared_ptr<engine::Material>> colouredMaterials_;
};

}  // namespace Molecule::View::DisplayAtom

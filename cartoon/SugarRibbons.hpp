// Sugar ribbons: every five- or six-membered ring becomes two stacked flat slabs (an inner one on
// the ring atoms, a wider outer one whose corners are cut off); rings joined by a short bridge
// get a flat link slab between their cut corners; ring oxygens can be marked with spheres. Works
// on all atoms or on the sugar atoms only. One object holds one build; the desktop sugar window
// makes it, builds, recolours and removes the objects by their tags.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cartoon/GraphVertex.hpp"
#include "meshing/MeshData.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "model/ColorObject.hpp"
#include "model/MoleculeModel.hpp"

class SugarRibbons {
public:
    static inline const std::string kTagRingLittle = "SugarRibbons_RING_little";
    static inline const std::string kTagRingBig = "SugarRibbons_RING_BIG";
    static inline const std::string kTagBond = "SugarRibbons_BOND";
    static inline const std::string kTagOxySphere = "OxySphere";
    static constexpr engine::Color kMissingColor{0.7f, 0.7f, 0.7f, 0.5f};

    std::vector<MeshData> CycleMesh, CycleBIGMesh;
    std::vector<MeshData> meshesRingUp, meshesRingDown, meshesSideRing;
    std::vector<MeshData> meshesBIGRingUp, meshesBIGRingDown, meshesBIGSideRing;
    std::vector<MeshData> meshesBondUp, meshesBondDown, meshesBondSide;
    AtomGraph molAsGraph;
    std::vector<std::vector<int>> cycles;
    std::vector<std::string> residueslist;
    std::vector<engine::Vector3> barylist;

    float THICKNESS = 0.15f;
    float THICKNESS_LITTLE_MESH = 1.8f;
    float THICKNESS_BIG_MESH = 1.0f;
    float THICKNESS_BOND_6_C1_C4 = 0.2f;
    float THICKNESS_BOND_6_OTHER = 0.16f;
    float THICKNESS_BOND_5 = 0.2f;
    float LIGHTER_COLOR_FACTOR_RING = 0.35f;
    float LIGHTER_COLOR_FACTOR_BOND = 0.35f;
    float OXYSPHERESIZE = 1.0f;
    bool SUGAR_ONLY = false;
    int COLOR_MODE_RING = 0, COLOR_MODE_BOND = 0;
    static constexpr int SUGAR = 0, CHAIN = 1, PICKER = 2;
    UI::ColorObject BONDCOLOR, RINGCOLOR, OXYSPHERECOLOR;

    // The atom lists worked on (copies of the store's lists of the mode).
    std::vector<engine::Vector3> atomsLocationlist;
    std::vector<std::string> atomsResnamelist, atomsNamelist;
    std::vector<std::string> resChainList;
    Molecule::Model::BondList bondEPList;
    LinkTable connectivityList;
    // Ring size -> ring position -> the two outer-outline vertices flanking that atom.
    std::map<int, std::map<int, std::array<int, 2>>> MeshIndexForAtom;
    std::map<int, std::string> res_for_bond;

    // Builds the graph, rings, links and barycentres of the mode's atoms (no meshes yet).
    explicit SugarRibbons(bool SugarOnly);

    // Stores the tuning values and builds; returns "" or the message for the user (a molecule
    // without rings builds nothing).
    std::string createSugarRibs(float RibbonsThickness, bool sugarOnly, float thickness_Little, float thickness_BIG,
                                float thickness_bond_6_C1_C4, float thickness_6_other, float thickness_bond_5,
                                float lighter_color_factor_ring, float lighter_color_factor_bond, int color_mode_ring,
                                int color_mode_bond, UI::ColorObject bondcolor, UI::ColorObject ringcolor,
                                float OxySphereSize, UI::ColorObject OxySphereColor);
    // The meshes and scene objects. The objects of an earlier build of this object are destroyed
    // first, so a rebuild after cleanup() gives the same objects again.
    std::string createSugarRibbons();

    void generateCycleMesh2();
    void generateBiggerCycleMesh(float scaling);
    // The enlarged outline of ring i (empty for rings of other than five or six atoms).
    std::vector<engine::Vector3> enlargeMesh(int i, float scaling) const;
    std::vector<engine::Vector3> makeFlatVertex(const std::vector<engine::Vector3>& verticeEn) const;
    void generateRibbonsMesh(const MeshData& centralMesh, int resnumber, float thicknessCenter, bool center);
    void create_Bond();
    engine::GameObject* CreateSugarRibbonsObj(const MeshData& mesh, const std::string& res, const std::string& chain,
                                              const std::string& tag, int id);

    int findRingAtomIndex(int ringIndex, int AtomNumber) const;
    void updateColor(const std::string& tag, const UI::ColorObject& newColor) const;
    void updateColor(const std::string& tag, int type) const;
    void ShowOxySphere(int colortype);
    engine::GameObject* CreateOxygenSphere(int pos, int res, int sugartype);
    // Empties the eleven mesh lists; the scene objects stay.
    void cleanup();

    static engine::Color lightColor(const engine::Color& color, float correctionFactor);

    static engine::Vector3 LinearComb(float scalar0, const engine::Vector3& vector0, float scalar1,
                                      const engine::Vector3& vector1);
    static engine::Vector3 float3toVector3(const std::vector<float>& values);
    static engine::Vector3 calculMidPoint(const engine::Vector3& a, const engine::Vector3& b);
    static engine::Vector3 calculMeshBarycenter(const MeshData& mesh);

private:
    std::string ChainOf(int ring) const;
    std::vector<engine::Ref<engine::GameObject>> built_;
};

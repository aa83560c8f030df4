// Manager of the shader-drawn balls (atom type tarnel): pushes colours, radii, brightness and
// lit-sphere textures into the balls' materials, moves network nodes by the depth factor, adds
// the drag components of the interactive and molecular-dynamics modes, and carries the base
// ellipsoids of coarse-grained RNA models. Lives on the object tagged "TarnManager".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "representations/updaters/BallUpdateTN.hpp"
#include "representations/updaters/EllipsoidUpdateTN.hpp"
#include "representations/managers/GenericManager.hpp"

namespace engine {
class Texture;
class Texture2D;
}  // namespace engine

namespace Molecule::View {

class TarnManager : public GenericManager {
public:
    static inline const std::array<std::string, 7> allowedAtomsForPosition = {"CY", "C1", "U1", "G1",
                                                                              "G2", "A1", "A2"};
    // The balls, newest first: the ball of atom k is entry count - 1 - k.
    static inline std::vector<engine::Ref<BallUpdateTN>> tarns;
    // MoleculeModel::atoms as copied by Init: the atom objects by atom number.
    std::vector<engine::Ref<engine::GameObject>> atomObjects;
    std::vector<engine::Ref<EllipsoidUpdateTN>> ellipsoids;

    static inline bool xgmml = false;
    static inline float depthFactor = 1.0f;
    static inline float brightness = 1.0f;
    static inline bool resetBrightness = false;
    static inline float oldDepthFactor = 1.0f;
    static inline bool mouseOvers = false;
    bool ellipsoidView = false;
    bool ellipsoidsInitialized = false;

    // Which drag components were added last (mouseOvers tells that some exist).
    enum class DragKind { None, Interactive, MolecularDynamics };
    DragKind lastDragKind = DragKind::None;

    // ---- GenericManager
    void DisableRenderers() override;
    void EnableRenderers() override;
    void Init(float scale) override;
    void DestroyAll() override;
    void SetColor(engine::Color col, const std::vector<std::string>& atoms, const std::string& residue,
                  const std::string& chain) override;
    void SetColor(engine::Color col, int atomNum) override;
    void SetRadii(const std::vector<std::string>& atoms, const std::string& residue,
                  const std::string& chain) override;
    void SetRadii(int atomNum) override;
    engine::GameObject* GetBall(int id) override;
    void ToggleDistanceCueing(bool enabling) override;
    void ResetPositions() override;
    void ResetPelorinPositions() override;

    // ---- Own operations
    void ResetColors();
    void ResetRadii();
    void ResetBrightness();
    void MoveNetworkNodes();
    void SetTexture(std::shared_ptr<engine::Texture> texture, const std::vector<std::string>& atoms,
                    const std::string& residue, const std::string& chain);
    void SetTexture(const std::string& resource_name, const std::vector<std::string>& atoms,
                    const std::string& residue, const std::string& chain);
    void SetTexture(std::shared_ptr<engine::Texture> texture, int atomNum);
    void SetTexture(const std::string& resource_name, int atomNum);
    // A grey copy (0.21 R + 0.71 G + 0.07 B, alpha kept); absent, with a log line, for a texture
    // whose pixels cannot be read.
    std::shared_ptr<engine::Texture2D> ToGray(const std::shared_ptr<engine::Texture>& texture);
    std::shared_ptr<engine::Texture2D> ToGray(const std::string& resource_name);
    engine::Color GetColor(const engine::Vector3& pos);
    void CreateMouseOvers();
    void DestroyMouseOvers();
    void CreateMouseOversPelorin();
    void DestroyMouseOversPelorin();
    // The drag components belong to the interaction tools, above the representations: their
    // owner sets these to attach one to a ball. They are removed by their type names,
    // "MouseOverMolecule" and "MouseOverPelorinMolecule".
    static inline std::function<void(engine::GameObject*)> attachMouseOver;
    static inline std::function<void(engine::GameObject*)> attachMouseOverPelorin;
    // Every ball a body without gravity and a spring to its resting place, and a spring along
    // every bond between two balls, with the drag and spring of the display parameters.
    void ManagePhysics();

    // ---- Base ellipsoids of coarse-grained RNA
    void findAtoms();
    void findBonds();
    void GenerateEllipsoids();
    void UpdateEllipsoids();
    // Absent when the residue lacks an atom the placement reads.
    std::optional<engine::Vector3> computeEllipsoidPosition(int residueId);
    std::optional<engine::Vector3> computeEllipsoidNormal(int residueId);
    std::optional<engine::Vector3> computeEllipsoidOrientation(int residueId);
    void ActivateBases();
    void DeactivateBases();
    void ActivateEllipsoids();
    void DeactivateEllipsoids();
    void RenderEllipsoids();
    void RenderAtoms();
    void SwitchRendering();
    bool ellipsoidViewEnabled() const { return ellipsoidView; }

    void Update() override;

    // The texture resource of that name, from the assets folder only; absent (logged) for a name
    // that could leave it or that names nothing.
    static std::shared_ptr<engine::Texture2D> LoadResourceTexture(const std::string& resource_name);

    // The statics back to their start values (tests, scene resets).
    static void ResetStatics();

private:
    void RefreshList();
    void SetBasesShown(bool shown);
    void SetEllipsoidsShown(bool shown);
    // The atom object of an atom number, or null.
    engine::GameObject* AtomObject(int atom) const;
    static bool AllowedForPosition(const std::string& name);

    static inline std::uint64_t listGeneration_ = 0;

    void BuildPhysics();
    std::uint64_t physicsGeneration_ = ~std::uint64_t{0};
    std::size_t physicsBonds_ = 0;
    float physicsDrag_ = 0.0f, physicsSpring_ = 0.0f;
    std::vector<engine::Ref<engine::SpringJoint>> physicsJoints_;
};

}  // namespace Molecule::View

// Reorientation along a symmetry axis: the atoms turn, the model's derived data follows.
#include "app/Reorient.hpp"

#include <cmath>
#include <string>

#include "app/Molecule3D.hpp"
#include "app/MsgUiManager.hpp"
#include "app/maxCamera.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "model/ControlMolecule.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/updaters/BallUpdate.hpp"

namespace Reorient {

namespace {

using engine::Log;
using engine::Vector3;
using Molecule::Model::MoleculeModel;
using UI::UIData;

// Turns the loaded molecule so that a given direction points to (0, -1, 0), then brings the
// model's data and the display flags into line. RotationToDown computes the turn and LoadSymmetry
// applies it to the shared atom list, recentres, requests a redisplay through UIData and rebuilds
// the C-alpha lists and residue dictionaries. The order matters: derived data has to be taken
// after the turn and the centring, and CreateAxeAndOrigin comes last because it sizes the axis
// from the new bounds.
std::string Text(const Vector3& v) {
    return engine::FormatFloat(v.x) + " " + engine::FormatFloat(v.y) + " " + engine::FormatFloat(v.z);
}

void Refuse(const std::string& why) {
    Log::Warning("Reorient: " + why);
    if (engine::GameObject* box = engine::GameObject::Find("LoadBox"))
        if (auto* board = box->GetComponent<MsgUiManager>()) board->errorMSG(why);
}

}  // namespace

std::optional<Vector3> ReadVector(std::string_view x, std::string_view y, std::string_view z) {
    const auto a = engine::ParseFloat(x), b = engine::ParseFloat(y), c = engine::ParseFloat(z);
    if (!a || !b || !c) return std::nullopt;
    return Vector3(*a, *b, *c);
}

std::optional<engine::Quaternion> RotationToDown(const Vector3& direction) {
    // Tested before the length, because a NaN magnitude would fail the <= comparison below and
    // slip through.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z)) return std::nullopt;
    if (engine::Magnitude(direction) <= engine::kZeroLength) return std::nullopt;
    const Vector3 dir = engine::Normalize(direction);
    // The cross product of two unit vectors is perpendicular to both and as long as the sine of
    // their angle; the dot product is the cosine. For (1, 0, 0) the axis is (0, 0, -1) and
    // atan2(1, 0) gives 90 degrees.
    Vector3 axis = engine::Cross(dir, engine::kDown);
    // From the sine and the cosine together: an arc cosine alone is coarse near 180 degrees.
    const float angle = static_cast<float>(
        std::atan2(static_cast<double>(engine::Magnitude(axis)), static_cast<double>(engine::Dot(dir, engine::kDown))) *
        180.0 / 3.14159265358979323846);
    // Straight up: every axis across it serves; without one the turn would do nothing.
    if (engine::Magnitude(axis) <= engine::kZeroLength) axis = angle > 90.0f ? engine::kRight : engine::kZero;
    Log::Info("Axis: " + Text(axis));
    Log::Info("Angle: " + engine::FormatFloat(angle));
    return engine::AngleAxis(angle, axis);
}

bool LoadSymmetry(float Xorigin, float Yorigin, float Zorigin, float Xdirection, float Ydirection, float Zdirection) {
    (void)Xorigin;
    (void)Yorigin;
    (void)Zorigin;
    // A reference, so the turn below changes the shared list in place and the later loops read the
    // positions as the centring left them.
    auto& atoms = MoleculeModel::atomsLocationlist;
    if (atoms.empty()) {
        Refuse("No molecule to reorient");
        return false;
    }
    const Vector3 direction(Xdirection, Ydirection, Zdirection);
    Log::Info(Text(atoms.front()));
    const std::optional<engine::Quaternion> turn = RotationToDown(direction);
    if (!turn) {
        Refuse("The symmetry direction must be three numbers, not all zero");
        return false;
    }
    Log::Error("REORIENTATION");
    // The turn is about (0, 0, 0) and keeps the distances between atoms; any offset it gives the
    // molecule is left to the centring below.
    for (Vector3& p : atoms) p = engine::Rotate(*turn, p);

    Log::Info(Text(MoleculeModel::MinValue));
    // Has to follow the turn: bounds from the old orientation would give the axis cylinder the
    // wrong height.
    Molecule::Control::ControlMolecule::CentreAndMeasure();
    Log::Info(Text(MoleculeModel::MinValue));

    UIData::guided = true;
    // Atoms and bonds are both requested again. The atoms are set to spheres below, while bondtype
    // isn't touched, so the bonds keep their current type.
    UIData::resetDisplay = true;
    UIData::resetBondDisplay = true;
    UIData::isCubeToSphere = true;
    UIData::isSphereToCube = false;
    UIData::atomtype = UIData::AtomType::sphere;
    Molecule::View::BallUpdate::resetColors = true;

    Log::Info("resname length: " + std::to_string(MoleculeModel::atomsResnamelist.size()));
    Log::Info("atomtype length: " + std::to_string(MoleculeModel::atomsTypelist.size()));
    Log::Info("resname length: " + std::to_string(MoleculeModel::atomsChainList.size()));
    Log::Info("resname length: " + std::to_string(atoms.size()));

    glm::dvec3 sum(0.0);
    int count = 0;
    const auto& chains = MoleculeModel::atomsChainList;
    const auto& ids = MoleculeModel::residueIds;
    // Stops at the end of the shortest of the three lists, so unequal lengths can't index past an
    // end.
    for (std::size_t i = 0; i < atoms.size() && i < chains.size() && i < ids.size(); ++i) {
        if (chains[i] == "B" && ids[i] == 194) {
            sum += glm::dvec3(atoms[i]);
            ++count;
        }
    }
    const double nan = std::nan("");
    // Without a matching atom the mean is NaN in all components instead of a division by zero. It
    // is only logged, so the NaN reaches no model data.
    const Vector3 mean = count ? Vector3(sum / static_cast<double>(count)) : Vector3(static_cast<float>(nan));
    Log::Info("Target coordinates: " + Text(mean));

    std::vector<Vector3> alphas;
    const auto& names = MoleculeModel::atomsNamelist;
    for (std::size_t i = 0; i < atoms.size() && i < names.size(); ++i)
        if (names[i] == "CA") alphas.push_back(atoms[i]);
    // Copy first, move second: in the reverse order this list would be filled from a moved-from
    // vector.
    MoleculeModel::CatomsLocationlist = alphas;
    MoleculeModel::backupCatomsLocationlist = std::move(alphas);
    MoleculeModel::residueDictionaries = Molecule::Control::ControlMolecule::BuildResidueDictionaries();

    // A cartoon on screen would stay in the old orientation beside the turned atoms.
    if (UI::GUIMoleculeController::toggle_SEC_STRUCT) {
        engine::GameObject* box = engine::GameObject::Find("LoadBox");
        // The Molecule3D passed on comes from the orbit camera on LoadBox; when either is absent,
        // null is passed.
        maxCamera* orbit = box ? box->GetComponent<maxCamera>() : nullptr;
        maxCamera::RebuildCartoon(orbit ? orbit->Molecule3DComp.get() : nullptr);
    }
    CreateAxeAndOrigin();
    return true;
}

void CreateAxeAndOrigin() {
    engine::GameObject* origin = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
    origin->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    origin->transform()->SetLocalScale(Vector3(4.0f));
    origin->SetTag("Origin");
    engine::GameObject* axis = engine::CreatePrimitive(engine::PrimitiveType::Cylinder);
    axis->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    // The y scale is the molecule's extent in y: a minimum of -12 and a maximum of 18 give 30.
    axis->transform()->SetLocalScale(Vector3(1.0f, MoleculeModel::MaxValue.y - MoleculeModel::MinValue.y, 1.0f));
    if (auto* renderer = axis->GetComponent<engine::Renderer>()) renderer->material()->SetColor(engine::Color::red());
    axis->SetTag("Origin");
}

}  // namespace Reorient

// The orbit camera's guided tour: guided keys and steps around the vertical axis, the approach
// of a computed best view, and the spreading of a channel's chains.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/Molecule3D.hpp"
#include "app/maxCamera.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/updaters/BallUpdateSphere.hpp"
#include "representations/updaters/BallUpdateTN.hpp"
#include "surfaces/AtomTree.hpp"

namespace {

using engine::Vector3;
using Molecule::Model::MoleculeModel;
using UI::UIData;

// FormatFloat gets no digit count here, so its default precision applies; the best-view log lines
// print both positions through this.
std::string Text(const Vector3& v) {
    return "(" + engine::FormatFloat(v.x) + ", " + engine::FormatFloat(v.y) + ", " + engine::FormatFloat(v.z) + ")";
}

// The engine's approximate equality of positions.
bool SamePosition(const Vector3& a, const Vector3& b) { return engine::SqrMagnitude(a - b) < 1e-10f; }

// "A" gives 0 and "E" gives 4. Another name, including the empty string BallChain returns for a
// bad number, gives -1, and the callers then leave that ball where it is.
int ChainIndex(const std::string& chain) {
    for (int k = 0; k < 5; ++k)
        if (chain == maxCamera::kChains[k]) return k;
    return -1;
}

// A direction from the axis point to a mean that may be NaN (a chain without entries): such a
// direction would carry every object it moves to NaN, so it moves nothing instead.
Vector3 DirectionTo(const Vector3& mean, const Vector3& from) {
    // All three components are tested because Normalize would pass a NaN on to the transform.
    if (!std::isfinite(mean.x) || !std::isfinite(mean.y) || !std::isfinite(mean.z)) return Vector3(0.0f);
    // The result has length one, so a step moves a chain by the same amount however far its mean
    // lies from the axis. A mean of (3, 0, 4) seen from the origin gives (0.6, 0, 0.8).
    return engine::Normalize(mean - from);
}

// Critically damped approach of target in about smoothTime seconds, keeping its speed in
// velocity between calls; it stops on the target instead of passing it.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float dt) {
    // Keeps the division below from meeting a zero smoothing time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    // Must be taken from the incoming velocity, so it stands before the line that overwrites it;
    // both the new speed and the new position use it.
    const Vector3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    const Vector3 result = target + (change + temp) * decay;
    // The two vectors point the same way only when result has gone beyond target. On one axis,
    // going from 0 to 10 with a result of 10.5 gives 10 x 0.5 > 0, so 10 is returned and the
    // stored speed is dropped, or the next call would start by leaving the target.
    if (engine::Dot(target - current, result - target) > 0.0f) {
        velocity = Vector3(0.0f);
        return target;
    }
    return result;
}

// Keeps the spread counter on exact tenths. Adding 0.1f over and over would drift, and the
// comparisons with 0.3 and 2.0 would then switch a step early or late; here the third step gives
// the same double as the literal 0.3.
double RoundToTenth(double value) { return std::round(value * 10.0) / 10.0; }

// The chain of the atom a ball shows.
std::string BallChain(std::int64_t number) {
    // A ball's number is an index into the trace while secondarystruct is set and into the atoms
    // otherwise, so the chain list has to match.
    const auto& chains = UIData::secondarystruct ? MoleculeModel::CaSplineChainList : MoleculeModel::atomsChainList;
    // A negative number is caught before the cast to an unsigned type. The empty string returned
    // here makes ChainIndex answer -1.
    if (number < 0 || static_cast<std::size_t>(number) >= chains.size()) return {};
    return chains[static_cast<std::size_t>(number)];
}

// A number outside the list gives the largest int, which is not below reslim, so Spreading files
// such a ball with the second part of its chain.
int BallResidue(std::int64_t number) {
    const auto& ids = MoleculeModel::residueIds;
    if (number < 0 || static_cast<std::size_t>(number) >= ids.size()) return std::numeric_limits<int>::max();
    return ids[static_cast<std::size_t>(number)];
}

}  // namespace

// ---- Guided navigation

void maxCamera::GuidedKeys() {
    using engine::Input;
    using engine::KeyCode;
    engine::Transform* rig = transform();
    const Vector3 p = rig->position();
    // The four key tests are independent, not alternatives: with both turn keys held the two
    // opposite turns cancel. A held key turns by a fixed degree per call, not scaled by the frame
    // time.
    if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::Z)) {
        if (monomer_jump) {
            // With monomer_jump set the rig stays put and just the request flag is raised.
            next_right = true;
        } else {
            // The pivot lies on the vertical axis at the rig's own height, so the turn keeps both
            // the height and the distance from the axis. The downward axis makes this the opposite
            // of the left turn.
            rig->RotateAround(Vector3(0.0f, p.y, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 1.0f);
            // A turn changes the yaw, so the side stored in isneg has to be worked out again by
            // the next step over the top or bottom.
            checkangle = false;
        }
    }
    if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::X)) {
        if (monomer_jump) {
            next_left = true;
        } else {
            rig->RotateAround(Vector3(0.0f, rig->position().y, 0.0f), engine::kUp, 1.0f);
            checkangle = false;
        }
    }
    if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::E)) {
        if (panoramic) {
            // Panoramic mode skips the constrained steps: pitch and roll are cleared, the yaw
            // stays, and the rig moves straight up by half a unit.
            rig->SetEulerAngles(Vector3(0.0f, rig->eulerAngles().y, 0.0f));
            rig->SetPosition(rig->position() + Vector3(0.0f, 0.5f, 0.0f));
        } else {
            goUpConstrained();
        }
    }
    if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::Q)) {
        if (panoramic) {
            rig->SetEulerAngles(Vector3(0.0f, rig->eulerAngles().y, 0.0f));
            rig->SetPosition(rig->position() - Vector3(0.0f, 0.5f, 0.0f));
        } else {
            goDownConstrained();
        }
    }
}

// Works from flags instead of keys, so a held move goes on for as long as its flag is set. With
// both flags set, an up step is followed by a down step.
void maxCamera::GuidedSteps(float dt) {
    if (navigationUp) goUpConstrained();
    if (navigationDown) goDownConstrained();
    if (panoramic) {
        // weight is the total time spent here, not a share per frame, so the pull grows: once it
        // reaches 0.5, a call covers half of the remaining way.
        weight += dt;
        const Vector3 p = transform()->position();
        // The goal has the rig's own height, so x and z alone are drawn to the vertical axis.
        transform()->SetPosition(engine::Lerp(p, Vector3(0.0f, p.y, 0.0f), weight));
    }
    if (UIData::optim_view) BestViewApproach(dt);
}

float maxCamera::SpeedNavigation() {
    // For a molecule from -30 to 30 this is 60 / 120 = 0.5, which crosses the whole height in 120
    // steps.
    return (std::fabs(MoleculeModel::MinValue.y) + std::fabs(MoleculeModel::MaxValue.y)) / 120.0f;
}

// Picks one of three moves by where the rig and camera are: a half turn close to the vertical
// axis, a unit step across the top or bottom, or a straight vertical step beside the molecule. At
// most one of them runs per call.
void maxCamera::goUpConstrained() {
    engine::Transform* rig = transform();
    const Vector3 p = rig->position();
    // Read before LookAt or SetEulerAngles changes the rig; the side test and the levelling below
    // need the heading it arrived with.
    const float yaw = rig->eulerAngles().y;
    dirup = true;
    // After a down step the stored side no longer fits, so it is taken again.
    if (dirdown) checkangle = false;
    // The step is refreshed only while the frame rate text parses to more than 30; otherwise
    // nav_speed keeps its last value.
    if (auto fps = engine::ParseFloat(MoleculeModel::FPS); fps && *fps > 30.0f) nav_speed = SpeedNavigation();

    const Vector3 axis(0.0f, p.y, 0.0f);
    // Both points have the same height, so this is the horizontal distance: a rig at (3, 7, 4) is
    // 5 away.
    const float fromAxis = engine::Distance(p, axis);
    // Close to the axis the rig turns on the spot until half a turn has added up, and does not
    // move. With nav_speed 0.5 a call adds 3 degrees, so this takes 60 calls.
    if (fromAxis < 2.0f && angle < 180.0f) {
        rig->RotateAround(axis, engine::kUp, nav_speed * 6.0f);
        angle += nav_speed * 6.0f;
        return;
    }
    // Clears the finished half turn once the rig is clear of the axis. Until then angle stays at
    // 180 or more, which lets the rig move on instead of turning again.
    if (fromAxis > 2.0f && angle >= 180.0f) {
        angle = 0.0f;
        return;
    }
    engine::GameObject* camera = LocCamera.get();
    // The camera's height, not the rig's, decides which region applies; the rig's stands in when
    // there is no camera.
    const float cy = camera ? camera->transform()->position().y : p.y;
    const float top = MoleculeModel::MaxValue.y, bottom = MoleculeModel::MinValue.y;
    if (cy >= top || cy <= bottom) {
        const bool above = cy >= top;
        // These flags pick the sign of the later vertical steps. An up step that crosses the top
        // clears up_part, so on the far side further up steps lower the rig.
        UIData::up_part = !above;
        UIData::down_part = above;
        (above ? isabove : isunder) = true;
        const Vector3 end(0.0f, above ? top : bottom, 0.0f);
        rig->LookAt(end);
        float t = (rig->position() - end).z;
        // The side is fixed at the first step over the end and kept, because LookAt changes the
        // yaw with each step and a fresh test could flip the direction halfway. It must also run
        // before dirdown is cleared below.
        if (!checkangle) {
            isneg = (yaw < 90.0f || yaw > 270.0f) && !dirdown;
            checkangle = true;
        }
        // Only the sign of t matters, as the move is normalised. With the rig at z = -20 above the
        // top, yaw 0 and no down step before, t is -20, isneg and above are both true, and the
        // move becomes (0, 1, 0).
        if (isneg == above) t = -t;
        move = engine::Normalize(Vector3(0.0f, t, 0.0f));
        rig->Translate(move);
        dirdown = false;
        // The target sits on the end being crossed, the same point the rig looks at.
        if (target) target->transform()->SetPosition(end);
        return;
    }
    // Back beside the molecule, so the next crossing chooses its side anew.
    checkangle = isabove = isunder = false;
    rig->SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
    // From height 10 with nav_speed 0.5 the rig goes to 10.5, or to 9.5 after crossing the top.
    const float y = UIData::up_part ? p.y + nav_speed : p.y - nav_speed;
    rig->SetPosition(Vector3(p.x, y, p.z));
    if (target) target->transform()->SetPosition(Vector3(0.0f, y, 0.0f));
}

// The mirror of goUpConstrained. The two share angle, checkangle, isneg and the part flags, so a
// half turn begun by one can be finished by the other; a change to one usually needs the matching
// change here.
void maxCamera::goDownConstrained() {
    engine::Transform* rig = transform();
    const Vector3 p = rig->position();
    const float yaw = rig->eulerAngles().y;
    dirdown = true;
    if (dirup) checkangle = false;
    if (auto fps = engine::ParseFloat(MoleculeModel::FPS); fps && *fps > 30.0f) nav_speed = SpeedNavigation();

    const Vector3 axis(0.0f, p.y, 0.0f);
    const float fromAxis = engine::Distance(p, axis);
    if (fromAxis < 2.0f && angle < 180.0f) {
        // The turn is a fixed 6 degrees here, so half a turn from zero takes 30 calls whatever
        // nav_speed is.
        rig->RotateAround(axis, engine::kUp, 6.0f);
        angle += 6.0f;
        return;
    }
    if (fromAxis > 2.0f && angle >= 180.0f) {
        angle = 0.0f;
        return;
    }
    engine::GameObject* camera = LocCamera.get();
    const float cy = camera ? camera->transform()->position().y : p.y;
    const float top = MoleculeModel::MaxValue.y, bottom = MoleculeModel::MinValue.y;
    if (cy >= top || cy <= bottom) {
        const bool above = cy >= top;
        // Crossing the bottom sets down_part, and the vertical step below then adds nav_speed: the
        // rig climbs on the far side.
        UIData::down_part = !above;
        UIData::up_part = above;
        (above ? isabove : isunder) = true;
        const Vector3 end(0.0f, above ? top : bottom, 0.0f);
        rig->LookAt(end);
        float t = (rig->position() - end).z;
        if (!checkangle) {
            // Looks at dirup, the opposite sense, which is why dirup is cleared only after this
            // test.
            isneg = (yaw < 90.0f || yaw > 270.0f) && !dirup;
            checkangle = true;
        }
        if (isneg == above) t = -t;
        move = engine::Normalize(Vector3(0.0f, t, 0.0f));
        rig->Translate(move);
        dirup = false;
        if (target) target->transform()->SetPosition(end);
        return;
    }
    checkangle = isabove = isunder = false;
    // The heading comes from the camera here, and from the rig when there is no camera.
    const float cameraYaw = camera ? camera->transform()->eulerAngles().y : yaw;
    rig->SetEulerAngles(Vector3(0.0f, cameraYaw, 0.0f));
    const float y = UIData::down_part ? p.y + nav_speed : p.y - nav_speed;
    rig->SetPosition(Vector3(p.x, y, p.z));
    if (target) target->transform()->SetPosition(Vector3(0.0f, y, 0.0f));
}

engine::Routine maxCamera::Transition() {
    float t = 0.0f;
    // The start is stored once. Interpolating from the current position instead would slow down
    // along the way.
    const Vector3 start = transform()->position();
    // The component may be destroyed while the routine waits for the next frame, so this reference
    // is tested before a member is used again.
    const engine::Ref<maxCamera> self(this);
    while (t < 1.0f) {
        // With a duration of 2.5, a time scale of 1 and frames of 0.02 s, t grows by 0.008 and the
        // move takes about 125 frames. transitionDuration must not be zero.
        t += engine::Time::deltaTime() * (engine::Time::timeScale() / transitionDuration);
        transform()->SetPosition(engine::Lerp(start, optim_target, t));
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
}

// ---- Best-view approach

void maxCamera::BestViewApproach(float dt) {
    // Set after the first pass even if no marker came out, so the creation is not repeated in each
    // frame.
    if (!ghost_target_instantiate) {
        engine::GameObject* marker = ghost_target.build
                                         ? engine::Instantiate(ghost_target, optim_target)
                                         : engine::CreatePrimitive(engine::PrimitiveType::Sphere);
        if (marker) {
            // Needed for the sphere, which is created without a position.
            marker->transform()->SetPosition(optim_target);
            marker->transform()->SetRotation(engine::QuaternionIdentity());
            marker->SetName("Target");
            if (auto* renderer = marker->GetComponent<engine::Renderer>())
                renderer->material()->SetColor(engine::Color::magenta());
            marker->transform()->SetLocalScale(Vector3(4.0f));
            marker->SetActive(true);
            ghost_target_real = marker;
        }
        ghost_target_instantiate = true;
    }
    engine::GameObject* camera = LocCamera.get();
    if (!camera) return;
    engine::Transform* view = camera->transform();
    // Float damping creeps ever slower and stalls about 1e-4 short of the goal, above the
    // engine's comparison: within a thousandth it arrives.
    if (!SamePosition(view->position(), optim_cam_position) &&
        engine::Distance(view->position(), optim_cam_position) < 1e-3f) {
        view->SetPosition(optim_cam_position);
        // The arrival ends the damped move, so a later approach starts from rest.
        velocity = Vector3(0.0f);
    }
    if (!SamePosition(view->position(), optim_cam_position)) {
        engine::Log::Info("optim: " + Text(optim_cam_position));
        engine::Log::Info("camera: " + Text(view->position()));
        if (RemotePhase) {
            // The velocity member carries the speed from frame to frame. With RemotePhase off, the
            // camera stays where it is and just the two log lines run.
            view->SetPosition(SmoothDamp(view->position(), optim_cam_position, velocity, 5.0f, dt));
            view->LookAt(optim_target);
        }
        // The final turn below waits until the position is reached.
        return;
    }
    engine::Log::Info("LookAt phase");
    ApproachPhase = false;
    // dt is used as the share of the remaining turn, so a frame of 0.02 s covers about 2 percent
    // and the turn eases out towards the target.
    view->SetRotation(engine::Slerp(view->rotation(), engine::LookRotation(optim_target - view->position()), dt));
}

// ---- Chain spreading

Vector3 maxCamera::get_com(const std::string& chain) const {
    // Summed in double, since a float total over many atoms would lose the small digits.
    glm::dvec3 sum(0.0);
    std::size_t count = 0;
    if (UIData::secondarystruct) {
        const auto& points = MoleculeModel::CaSplineList;
        const auto& chains = MoleculeModel::CaSplineChainList;
        for (std::size_t i = 0; i < points.size() && i < chains.size(); ++i)
            if (chains[i] == chain) {
                sum += glm::dvec3(points[i]);
                ++count;
            }
    } else {
        engine::Log::Error("Tenemos la lista");
        const auto& atoms = MoleculeModel::atomsLocationlist;
        const auto& chains = MoleculeModel::atomsChainList;
        if (atoms.empty()) {
            engine::Log::Info("Error al procesar la lista de atomos");
        } else {
            // With onlyTMD the sum starts at position reslim of the atom list; a list shorter than
            // that adds nothing, and the result is NaN.
            for (std::size_t i = onlyTMD ? static_cast<std::size_t>(reslim) : 0; i < atoms.size() && i < chains.size();
                 ++i)
                if (chains[i] == chain) {
                    sum += glm::dvec3(atoms[i]);
                    ++count;
                }
        }
    }
    // NaN marks a chain without entries, as a zero vector would be a valid mean. DirectionTo turns
    // it into no movement.
    if (count == 0) return Vector3(std::numeric_limits<float>::quiet_NaN());
    return Vector3(sum / static_cast<double>(count));
}

Vector3 maxCamera::AxisPoint() {
    const float low = MoleculeModel::MinValue.y, high = MoleculeModel::MaxValue.y;
    return Vector3(0.0f, low < 0.0f ? high + low : high - low, 0.0f);
}

// The means come from the model's stored positions, not from the moved objects, so the directions
// stay the same as the chains spread and Narrowing can retrace them.
void maxCamera::computeSpreadingVector() {
    const Vector3 c = AxisPoint();
    for (int k = 0; k < 5; ++k) spread[k] = DirectionTo(get_com(kChains[k]), c);
}

void maxCamera::computeSpreadPart(Vector3& Spread1, Vector3& Spread2, const std::string& chain) const {
    glm::dvec3 sum1(0.0), sum2(0.0);
    std::size_t n1 = 0, n2 = 0;
    const auto& atoms = MoleculeModel::atomsLocationlist;
    const auto& chains = MoleculeModel::atomsChainList;
    const auto& ids = MoleculeModel::residueIds;
    for (std::size_t i = 0; i < atoms.size() && i < chains.size() && i < ids.size(); ++i) {
        if (chains[i] != chain) continue;
        // Splits by residue id: with reslim 192, residue 191 counts for the first part and 192 for
        // the second.
        if (ids[i] < reslim) {
            sum1 += glm::dvec3(atoms[i]);
            ++n1;
        } else {
            sum2 += glm::dvec3(atoms[i]);
            ++n2;
        }
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 c = AxisPoint();
    // A part without atoms gets a NaN mean and so a zero direction: it stays in place while the
    // other part moves.
    Spread1 = DirectionTo(n1 ? Vector3(sum1 / static_cast<double>(n1)) : Vector3(nan), c);
    Spread2 = DirectionTo(n2 ? Vector3(sum2 / static_cast<double>(n2)) : Vector3(nan), c);
}

void maxCamera::computeSpreadHelix(Vector3& Spreadhelix, int first_atom, int last_atom, const std::string& chain) {
    const auto& atoms = MoleculeModel::atomsLocationlist;
    glm::dvec3 sum(0.0);
    int count = 0;
    // last_atom is excluded: 10 and 15 average atoms 10 to 14. A negative start is raised to 0 and
    // the end is cut at the list's size.
    for (int i = std::max(first_atom, 0); i < last_atom && static_cast<std::size_t>(i) < atoms.size(); ++i) {
        sum += glm::dvec3(atoms[static_cast<std::size_t>(i)]);
        ++count;
    }
    // get_com reads this member instead of taking an argument, so it is switched on for the one
    // call and put back for the other users. With secondarystruct set, get_com ignores it.
    const bool wasTMD = onlyTMD;
    onlyTMD = true;
    const Vector3 centre = get_com(chain);
    onlyTMD = wasTMD;
    const Vector3 mean = count ? Vector3(sum / static_cast<double>(count)) : Vector3(std::numeric_limits<float>::quiet_NaN());
    // DirectionTo checks the mean but not its starting point, so a NaN centre is caught here.
    // get_com sets all three components to NaN together, so testing x is enough.
    Spreadhelix = std::isfinite(centre.x) ? DirectionTo(mean, centre) : Vector3(0.0f);
}

// In guided mode 0 swaps with 4 and 1 with 3, while 2 keeps its own; otherwise k is returned as it
// is.
int maxCamera::CartoonChain(int k) { return UIData::guided ? 4 - k : k; }

void maxCamera::MoveCartoon(float sign) {
    for (int k = 0; k < 5; ++k) {
        const int mapped = CartoonChain(k);
        const std::vector<engine::GameObject*> pieces =
            engine::GameObject::FindGameObjectsWithTag(std::string("RibbonObj") + kChains[k]);
        // Beyond 2.0 the two parts of a chain go separate ways. This relies on the order of the
        // tag search: the first object found takes the low-residue direction and the second takes
        // the other.
        if (comp_spread > 2.0 && UIData::isGLIC) {
            if (pieces.size() > 0) pieces[0]->transform()->Translate(sign * spread1[mapped]);
            if (pieces.size() > 1) pieces[1]->transform()->Translate(sign * spread2[mapped]);
        } else {
            for (engine::GameObject* piece : pieces) piece->transform()->Translate(sign * spread[mapped]);
        }
    }
}

void maxCamera::Spreading() {
    using Molecule::View::DisplayMolecule;
    computeSpreadingVector();
    // Counted before anything moves, because MoveCartoon and the sphere branch read the new value
    // to choose between whole chains and parts.
    comp_spread = RoundToTenth(comp_spread + static_cast<double>(0.1f));
    if (UIData::isGLIC)
        for (int k = 0; k < 5; ++k) computeSpreadPart(spread1[k], spread2[k], kChains[k]);
    if (UI::GUIMoleculeController::toggle_SEC_STRUCT) MoveCartoon(1.0f);
    if (UIData::atomtype == UIData::AtomType::tarnel) {
        // Collected anew in each call, as the raw pointers are good only while the balls exist.
        tarns = engine::GameObject::FindObjectsOfType<Molecule::View::BallUpdateTN>();
        DisplayMolecule::DestroyBondObject();
        for (auto* ball : tarns) {
            const int k = ChainIndex(BallChain(ball->number));
            // The direction has length one, so a call moves the ball by one unit.
            if (k >= 0) ball->transform()->Translate(spread[k]);
        }
        UIData::resetBondDisplay = true;
    }
    if (UIData::atomtype == UIData::AtomType::sphere) {
        sballs = engine::GameObject::FindObjectsOfType<Molecule::View::BallUpdateSphere>();
        DisplayMolecule::DestroyBondObject();
        for (auto* ball : sballs) {
            const int k = ChainIndex(BallChain(ball->number));
            if (k < 0) continue;
            // Up to 1.9 a chain moves as one piece; from 2.0 its residues below reslim and the
            // others follow their own directions.
            if (comp_spread < 2.0)
                ball->transform()->Translate(spread[k]);
            else
                ball->transform()->Translate(BallResidue(ball->number) < reslim ? spread1[k] : spread2[k]);
        }
    }
    if (UIData::atomtype == UIData::AtomType::tarnel) UIData::resetDisplay = true;
}

void maxCamera::Narrowing() {
    using Molecule::View::DisplayMolecule;
    computeSpreadingVector();
    comp_spread = RoundToTenth(comp_spread - static_cast<double>(0.1f));
    if (comp_spread <= 0.0) {
        comp_spread = 0.0;
        return;
    }
    if (UI::GUIMoleculeController::toggle_SEC_STRUCT) MoveCartoon(-1.0f);
    if (UIData::atomtype == UIData::AtomType::tarnel) {
        tarns = engine::GameObject::FindObjectsOfType<Molecule::View::BallUpdateTN>();
        DisplayMolecule::DestroyBondObject();
        for (auto* ball : tarns) {
            const int k = ChainIndex(BallChain(ball->number));
            // Takes back one Spreading step along the same direction.
            if (k >= 0) ball->transform()->Translate(-spread[k]);
        }
        UIData::resetBondDisplay = true;
        UIData::resetDisplay = true;
    }
    if (UIData::atomtype == UIData::AtomType::sphere) {
        sballs = engine::GameObject::FindObjectsOfType<Molecule::View::BallUpdateSphere>();
        for (auto* ball : sballs) {
            const int k = ChainIndex(BallChain(ball->number));
            if (k >= 0) ball->transform()->Translate(-spread[k]);
        }
    }
}

void maxCamera::ResetChainsPos() {
    comp_spread = 0.0;
    // Every ball goes back, also after one that never moved (a sixth chain's atoms do not).
    const auto stored = [](std::int64_t number, bool trace) -> const Vector3* {
        const auto& list = trace ? MoleculeModel::CaSplineList : MoleculeModel::atomsLocationlist;
        // A number outside the list gives null, and that ball is left where it is.
        if (number < 0 || static_cast<std::size_t>(number) >= list.size()) return nullptr;
        return &list[static_cast<std::size_t>(number)];
    };
    // These balls are numbered by trace point or by atom, depending on secondarystruct; the
    // spheres below are always looked up by atom.
    for (auto* ball : engine::GameObject::FindObjectsOfType<Molecule::View::BallUpdateTN>())
        if (const Vector3* p = stored(ball->number, UIData::secondarystruct)) ball->transform()->SetLocalPosition(*p);
    for (auto* ball : engine::GameObject::FindObjectsOfType<Molecule::View::BallUpdateSphere>())
        if (const Vector3* p = stored(ball->number, false)) ball->transform()->SetLocalPosition(*p);
    if (UI::GUIMoleculeController::toggle_SEC_STRUCT) {
        // The cartoon is built anew rather than moved back. If RebuildCartoon refuses, it logs the
        // reason and the present cartoon stays.
        RebuildCartoon(Molecule3DComp.get());
    }
    UIData::resetBondDisplay = true;
}

void maxCamera::NearSpreading() {
    // Set for the length of the search and cleared on both ways out; a new early return has to
    // clear it too.
    UIData::spread_tree = true;
    // The tree is kept between calls and built again only if it is absent or the last search gave
    // an empty label.
    if (rep.empty() || !atomtree) atomtree = std::shared_ptr<AtomTree>(AtomTree::Build());
    rep = atomtree ? atomtree->GetClosestAtomType(transform()->position()) : std::string();
    // The label is the atom's serial number in the file; its position is found by the serial's
    // index (serials start at 1 and may skip).
    const auto serial = engine::ParseInt(rep);
    const auto& atoms = MoleculeModel::atomsLocationlist;
    const auto& serials = MoleculeModel::atomsNumberList;
    // With serials 1, 2, 4 the label "4" is found at index 2, which is then used in the position
    // list.
    const auto found = serial ? std::find(serials.begin(), serials.end(), *serial) : serials.end();
    const std::size_t at = static_cast<std::size_t>(found - serials.begin());
    if (found == serials.end() || at >= atoms.size()) {
        // No atom to measure from: nothing spreads or resets.
        engine::Log::Warning("maxCamera::NearSpreading > no atom near the rig (label \"" + rep + "\")");
        UIData::spread_tree = false;
        return;
    }
    closeatom = static_cast<int>(at);
    poscloseatom = atoms[at];
    // Measured to the stored position, not to the moved ball, so spreading does not change the
    // distance it is decided by.
    distclose = engine::Distance(transform()->position(), poscloseatom);
    // At most three steps from rest: 0.1, 0.2, 0.3, then it holds. At exactly 15 nothing happens.
    if (distclose < 15.0f && comp_spread < 0.3)
        Spreading();
    else if (distclose > 15.0f && comp_spread != 0.0)
        ResetChainsPos();
    UIData::spread_tree = false;
}

void maxCamera::DestroyCartoonMeshes() {
    for (engine::GameObject* root : engine::GameObject::FindGameObjectsWithTag("RibbonObj")) {
        engine::Transform* t = root->transform();
        // Goes backwards because detaching a child shifts the ones after it, and a forward loop
        // would skip some.
        for (int i = t->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = t->GetChild(i)->gameObject();
            if (child->name() != "Ribbons") continue;
            // Detached first, so the root no longer lists the old mesh when the new build starts.
            child->transform()->SetParent(nullptr);
            engine::GameObject::Destroy(child);
        }
    }
}

bool maxCamera::RebuildCartoon(Molecule3D* controller) {
    Ribbons* cartoon = controller ? controller->ribbons.get() : nullptr;
    if (!cartoon || !cartoon->gameObject()) {
        engine::Log::Error("maxCamera > no cartoon component on the main controller; the cartoon is not rebuilt");
        return false;
    }
    // Tested before anything is destroyed, so a refusal leaves the present cartoon and its path
    // whole.
    if (cartoon->building()) {
        engine::Log::Warning("maxCamera > a cartoon is being built; it is not rebuilt");
        return false;
    }
    DestroyCartoonMeshes();
    // The old path would lead the flight along the molecule as it was.
    controller->CleanSplineRoot();
    // The build runs on as a routine of the cartoon component; true means it was started, not that
    // it is finished.
    cartoon->StartCoroutine(cartoon->CreateRibbons());
    return true;
}

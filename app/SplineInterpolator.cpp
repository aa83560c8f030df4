// Moves and turns its object along a cardinal Hermite spline through timed nodes.
#include "app/SplineInterpolator.hpp"

#include "cartoon/MathUtils.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Plays a timed path whose phase is the text in mState: "Reset" accepts nodes, StartInterpolation
// completes the list and switches to "Once" or "Loop", and Update then advances the clock and
// places the object. The list carries a guide entry at either end, so the real path runs from
// index 1 to count - 2 and needs at least four entries. Retiming, like resuming from a pause,
// leaves the state empty, which Update treats as running but not as looping. New nodes need a
// Reset first.
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

float Dot4(const engine::Quaternion& a, const engine::Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

}  // namespace

SplineInterpolator::SplineInterpolator() {
    Reset();
    RegisterMessage("FixDuration", [this](const engine::MessageArg& arg) { FixDuration(arg.AsFloat()); });
}

void SplineInterpolator::Reset() {
    mNodes.clear();
    mState = "Reset";
    // Index 0 will be a guide, so the first segment starts at 1.
    mCurrentIdx = 1;
    mCurrentTime = 0.0f;
    mRotations = false;
    mEndPointsMode = AUTO;
}

void SplineInterpolator::AddPoint(const engine::Vector3& pos, const engine::Quaternion& quat,
                                  float timeInSeconds, const engine::Vector2& easeInOut) {
    if (mState != "Reset") throw Error("Cannot add points after start");
    mNodes.push_back(std::make_shared<SplineNode>(pos, quat, timeInSeconds, easeInOut));
}

// Call it after the last AddPoint: it appends a closing copy of the first node and wraps the list
// in guides, so a later point would land behind them.
void SplineInterpolator::SetAutoCloseMode(float joiningPointTime) {
    if (mState != "Reset") throw Error("Cannot change mode after start");
    mEndPointsMode = AUTOCLOSED;
    // An empty list has nothing to close; SetInput reports it.
    if (mNodes.empty()) return;

    // A copy, not the shared pointer, because the closing node needs its own time.
    auto closing = std::make_shared<SplineNode>(*mNodes[0]);
    closing->Time = joiningPointTime;
    mNodes.push_back(closing);

    const std::size_t count = mNodes.size();
    const engine::Vector3 first = mNodes[0]->Point;
    const engine::Vector3 second = mNodes[1]->Point;
    const engine::Vector3 lastButOne = mNodes[count - 2]->Point;
    const engine::Vector3 last = mNodes[count - 1]->Point;
    const engine::Vector3 dInit = engine::Normalize(second - first);
    const engine::Vector3 dEnd = engine::Normalize(lastButOne - last);
    const float lenFirst = engine::Magnitude(second - first);
    const float lenLast = engine::Magnitude(lastButOne - last);

    // The lengths are crossed on purpose: each guide mirrors the segment at the other end.
    auto before = std::make_shared<SplineNode>(*mNodes[0]);
    // For nodes (0,0,0), (2,0,0), (0,3,0) the first segment is 2 long and the closing one 3. The
    // guide before is then (0,2,0) and the guide after (3,0,0).
    before->Point = first + dEnd * lenFirst;
    auto after = std::make_shared<SplineNode>(*closing);
    after->Point = first + dInit * lenLast;
    mNodes.insert(mNodes.begin(), before);
    mNodes.push_back(after);
}

// The caller supplies both guide nodes itself, which is why SetInput demands four entries in this
// mode.
void SplineInterpolator::SetExplicitMode() {
    if (mState != "Reset") throw Error("Cannot change mode after start");
    mEndPointsMode = EXPLICIT;
}

void SplineInterpolator::StartInterpolation(OnEndCallback endCallback, bool bRotations,
                                            eWrapMode mode) {
    engine::Log::Info("StartInterpolation");
    if (mState != "Reset") throw Error("First reset, add points and then call here");
    mState = mode == ONCE ? "Once" : "Loop";
    mRotations = bRotations;
    mOnEndCallback = std::move(endCallback);
    // The state has already left "Reset", so if this throws, a Reset is needed before the next
    // start.
    SetInput();
}

void SplineInterpolator::SetInput() {
    if (mNodes.size() < 2) throw Error("Invalid number of points");
    if (mRotations) {
        // Each node against its already aligned predecessor, so the whole chain goes the short way.
        for (std::size_t c = 1; c < mNodes.size(); ++c) {
            // A quaternion and its negative are the same turn; a negative product means that
            // blending the two as they stand would go the long way round.
            if (Dot4(mNodes[c]->Rot, mNodes[c - 1]->Rot) < 0.0f) {
                engine::Quaternion& q = mNodes[c]->Rot;
                q.x = -q.x;
                q.y = -q.y;
                q.z = -q.z;
                q.w = -q.w;
            }
        }
    }
    if (mEndPointsMode == AUTO) {
        // The end nodes double as their own guides: A, B, C becomes A, A, B, C, C. The pointers
        // are shared, so each guide is the very same node object as its neighbour.
        mNodes.insert(mNodes.begin(), mNodes.front());
        mNodes.push_back(mNodes.back());
    } else if (mEndPointsMode == EXPLICIT) {
        if (mNodes.size() < 4) throw Error("Invalid number of points");
    }
}

void SplineInterpolator::Update() {
    if (mState == "Reset" || mState == "Stopped" || mNodes.size() < 4) return;
    const int count = static_cast<int>(mNodes.size());

    mCurrentTime += engine::Time::deltaTime();

    // Moves on by at most one segment per frame, however long the frame was.
    if (mCurrentIdx + 1 < count && mCurrentTime >= mNodes[mCurrentIdx + 1]->Time) {
        // The last segment starts at count - 3: six entries give segments starting at 1, 2 and 3.
        if (mCurrentIdx < count - 3) {
            ++mCurrentIdx;
        } else if (mState != "Loop") {
            mState = "Stopped";
            // The clock has usually run past the end, so the object is put exactly on the last
            // real node before the callback is told.
            transform()->SetPosition(mNodes[count - 2]->Point);
            if (mRotations) transform()->SetRotation(mNodes[count - 2]->Rot);
            if (mOnEndCallback) mOnEndCallback();
        } else {
            // The overshoot is dropped: a lap ending at 8 and reached at 8.02 starts again at 0.
            mCurrentIdx = 1;
            mCurrentTime = 0.0f;
        }
    }
    if (mState == "Stopped") return;

    const int i = mCurrentIdx;
    float e = std::numeric_limits<float>::quiet_NaN();
    if (i >= 0 && i + 1 < count) {
        // Share of the segment covered: at 2.5 between nodes timed 2 and 4 it is 0.25.
        const float u = (mCurrentTime - mNodes[i]->Time) / (mNodes[i + 1]->Time - mNodes[i]->Time);
        e = MathUtils::Ease(u, mNodes[i]->EaseIO.x, mNodes[i]->EaseIO.y);
        // If easing yields no number, the plain linear share is used instead.
        if (std::isnan(e)) e = u;
    }
    if (i < 1 || i + 2 >= count) {
        engine::Log::Warning(std::to_string(i) + " - " + engine::FormatFloat(e));
        return;
    }
    PosHermite = GetHermiteInternal(i, e);
    // One parameter drives all three coordinates, so testing x is enough to notice that it was not
    // a number; the object then goes to the origin.
    transform()->SetPosition(std::isnan(PosHermite.x) ? engine::Vector3(0.0f) : PosHermite);
    if (mRotations) {
        // A zero-length segment gives no finite parameter; keep the last orientation then.
        const engine::Quaternion q = GetSquad(i, e);
        if (std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) {
            transform()->SetRotation(q);
        }
    }
}

// Rewinds without touching the state: a running path starts over, a stopped one stays stopped.
void SplineInterpolator::InitPath() {
    mCurrentTime = 0.0f;
    mCurrentIdx = 1;
}

void SplineInterpolator::StopAnim() {
    mCurrentTime = 0.0f;
    mCurrentIdx = 1;
    mState = "Stopped";
}

// Works as a toggle. Index and clock are kept, so the second call resumes where the first one
// halted.
void SplineInterpolator::PauseAnim() {
    if (!paused) {
        mState = "Stopped";
        paused = true;
    } else {
        mState = "";
        paused = false;
    }
}

// Ignored while stopped. The value is taken as it is, without the limits used by IncVel and
// DecVel.
void SplineInterpolator::FixDuration(float dur) {
    if (mState == "Stopped") return;
    Duracion = dur;
    updateVel();
}

void SplineInterpolator::IncVel() {
    if (mState == "Stopped") return;
    // Shorter steps mean faster flight. The floor keeps node times apart, as Update divides by
    // their difference: with vel 0.1, a step of 0.15 becomes 0.1, not 0.05.
    Duracion = std::max(Duracion - vel, 0.1f);
    updateVel();
}

void SplineInterpolator::DecVel() {
    if (mState == "Stopped") return;
    Duracion = std::min(Duracion + vel, 1.0f);
    updateVel();
}

void SplineInterpolator::updateVel() {
    mState = "Stopped";
    engine::Log::Info("updateVel ini" + FloatText(engine::Time::time()) + " " + FloatText(Duracion));
    // Entry 1 is the first real node and gets time 0, hence p - 1. On a closed path with Duracion
    // 0.5, entry 2 gets 0.5.
    for (std::size_t p = 1; p < mNodes.size(); ++p) {
        mNodes[p]->Time = static_cast<float>(p - 1) * Duracion;
    }
    mState = "";
    if (mCurrentIdx < static_cast<int>(mNodes.size())) {
        // The old clock does not fit the new times, so it goes back to the start of the current
        // segment.
        mCurrentTime = mNodes[mCurrentIdx]->Time;
    }
}

void SplineInterpolator::CheckSegment(int idxFirstPoint) const {
    // A segment uses one entry before it and two after, so valid starts are 1 to count - 3; four
    // entries allow just 1.
    if (idxFirstPoint < 1 || idxFirstPoint + 2 >= static_cast<int>(mNodes.size())) {
        throw std::out_of_range("SplineInterpolator: no segment at node " +
                                std::to_string(idxFirstPoint) + " of " +
                                std::to_string(mNodes.size()));
    }
}

engine::Vector3 SplineInterpolator::GetHermiteInternal(int idxFirstPoint, float t) const {
    CheckSegment(idxFirstPoint);
    const engine::Vector3& p0 = mNodes[idxFirstPoint - 1]->Point;
    const engine::Vector3& p1 = mNodes[idxFirstPoint]->Point;
    const engine::Vector3& p2 = mNodes[idxFirstPoint + 1]->Point;
    const engine::Vector3& p3 = mNodes[idxFirstPoint + 2]->Point;
    const engine::Vector3 t1 = 0.5f * (p2 - p0);
    const engine::Vector3 t2 = 0.5f * (p3 - p1);
    const float tt = t * t;
    const float ttt = tt * t;
    // At t = 0 only h1 is 1, giving p1, and at t = 1 only h2, giving p2. At 0.5 the four weights
    // are 0.5, 0.5, 0.125 and -0.125.
    const float h1 = 2.0f * ttt - 3.0f * tt + 1.0f;
    const float h2 = -2.0f * ttt + 3.0f * tt;
    const float h3 = ttt - 2.0f * tt + t;
    const float h4 = ttt - tt;
    return h1 * p1 + h2 * p2 + h3 * t1 + h4 * t2;
}

engine::Quaternion SplineInterpolator::GetSquad(int idxFirstPoint, float t) const {
    CheckSegment(idxFirstPoint);
    const engine::Quaternion& q0 = mNodes[idxFirstPoint - 1]->Rot;
    const engine::Quaternion& q1 = mNodes[idxFirstPoint]->Rot;
    const engine::Quaternion& q2 = mNodes[idxFirstPoint + 1]->Rot;
    const engine::Quaternion& q3 = mNodes[idxFirstPoint + 2]->Rot;
    const engine::Quaternion a = MathUtils::GetSquadIntermediate(q0, q1, q2);
    // The next segment computes its a from these same three rotations, so both sides of a node
    // share one control value.
    const engine::Quaternion b = MathUtils::GetSquadIntermediate(q1, q2, q3);
    return MathUtils::GetQuatSquad(t, q1, q2, a, b);
}

engine::Vector3 SplineInterpolator::GetHermiteAtTime(float timeParam) const {
    const int count = static_cast<int>(mNodes.size());
    if (count < 4) throw std::out_of_range("SplineInterpolator: fewer than 4 nodes");
    if (timeParam >= mNodes[count - 2]->Time) return mNodes[count - 2]->Point;
    // Finds the first real node later than timeParam, with the last real one as default. Nodes
    // timed 0, 2 and 4 with timeParam 3 give c = 3, i = 2 and u = 0.5.
    int c = count - 2;
    for (int k = 1; k <= count - 3; ++k) {
        if (mNodes[k]->Time > timeParam) {
            c = k;
            break;
        }
    }
    // Before the first real node the curve has not started.
    if (c == 1) return mNodes[1]->Point;
    const int i = c - 1;
    const float u = (timeParam - mNodes[i]->Time) / (mNodes[c]->Time - mNodes[i]->Time);
    return GetHermiteInternal(i, MathUtils::Ease(u, mNodes[i]->EaseIO.x, mNodes[i]->EaseIO.y));
}

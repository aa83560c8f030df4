// Moves and turns its object along a cardinal Hermite spline through a list of timed nodes,
// with squad interpolation of the node orientations; the mover of the camera flight.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class SplineInterpolator : public engine::Component {
public:
    // The list holds shared nodes: the ends of an AUTO list are the same node twice.
    class SplineNode {
    public:
        engine::Vector3 Point{0.0f};
        engine::Quaternion Rot{1.0f, 0.0f, 0.0f, 0.0f};
        float Time = 0.0f;
        engine::Vector2 EaseIO{0.0f};

        SplineNode(const engine::Vector3& p, const engine::Quaternion& q, float t,
                   const engine::Vector2& io)
            : Point(p), Rot(q), Time(t), EaseIO(io) {}
        SplineNode(const SplineNode& other) = default;
    };

    enum eEndPointsMode { AUTO = 0, AUTOCLOSED = 1, EXPLICIT = 2 };
    enum eWrapMode { ONCE = 0, LOOP = 1 };
    using OnEndCallback = std::function<void()>;

    // Misuse of the node list ("Cannot add points after start", ...).
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    eEndPointsMode mEndPointsMode = AUTO;
    std::vector<std::shared_ptr<SplineNode>> mNodes;
    std::string mState;
    bool mRotations = false;
    OnEndCallback mOnEndCallback;
    float vel = 0.01f;
    float Duracion = 0.0f;
    bool paused = false;
    float mCurrentTime = 0.0f;
    int mCurrentIdx = 1;
    engine::Vector3 PosHermite{0.0f};

    // Creation runs Reset, so a new interpolator is ready to take nodes.
    SplineInterpolator();

    void Update() override;

    void Reset();
    void AddPoint(const engine::Vector3& pos, const engine::Quaternion& quat, float timeInSeconds,
                  const engine::Vector2& easeInOut);
    void SetAutoCloseMode(float joiningPointTime);
    void SetExplicitMode();
    void StartInterpolation(OnEndCallback endCallback, bool bRotations, eWrapMode mode);
    void SetInput();

    void InitPath();
    void StopAnim();
    void PauseAnim();
    void FixDuration(float dur);
    void IncVel();
    void DecVel();
    void updateVel();

    // Segment from node idxFirstPoint to the next; throws std::out_of_range when the four
    // nodes around it do not exist.
    engine::Vector3 GetHermiteInternal(int idxFirstPoint, float t) const;
    engine::Quaternion GetSquad(int idxFirstPoint, float t) const;
    engine::Vector3 GetHermiteAtTime(float timeParam) const;

private:
    void CheckSegment(int idxFirstPoint) const;
};

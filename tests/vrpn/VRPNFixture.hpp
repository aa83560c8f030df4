// A world for the device components: "LoadBox" with the 3-D mouse controller, a manager, and
// the device library replaced by the logging stand-in.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "tools/VRPNAnalogController.hpp"
#include "tools/VRPNAtomSelector.hpp"
#include "tools/VRPNButtonController.hpp"
#include "tools/VRPNForceFeedback.hpp"
#include "tools/VRPNManager.hpp"
#include "tools/VRPNPickerController.hpp"
#include "vrpn/FakeLibrary.hpp"

namespace vrpn_test {

using engine::GameObject;
using engine::Vector3;

// Runs both before and after a test, so neither leftovers of an earlier test nor a table owned by
// a finished fixture stay in use.
inline void ResetVRPNStatics() {
    VRPNManager::ResetStatics();
    VRPNAtomSelector::ResetStatics();
    VRPN::Library::Override(nullptr);
}

class VRPNTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>(0.02);
        ResetVRPNStatics();
        FakeLibrary::Reset();
        table = FakeLibrary::Table();
        VRPN::Library::Override(&table);
        loadBox = GameObject::Create("LoadBox");
        loadBox->SetTag("LoadBox");
        analog = loadBox->AddComponent<VRPNAnalogController>();
    }

    void TearDown() override {
        harness.reset();
        ResetVRPNStatics();
    }

    // A function that returns a value can't use the ASSERT macros, so a failure is recorded and
    // null is returned; callers check the pointer before using it.
    VRPNManager* AddManager() {
        VRPNManager::CreateOnce();
        VRPNManager* manager = VRPNManager::vrpnManagerScript.get();
        EXPECT_NE(manager, nullptr);
        return manager;
    }

    // The picker object the manager makes for the haptic arm.
    GameObject* AddHaptic(VRPNManager& manager) {
        manager.addDevice(VRPNManager::HapticAddress, VRPNDeviceType::Phantom);
        auto pickers = engine::GameObject::FindObjectsOfType<VRPNPickerController>();
        // The search covers the whole world, so this helper is meant for one arm per test: a
        // second picker would fail here.
        EXPECT_EQ(pickers.size(), 1u);
        return pickers.empty() ? nullptr : pickers[0]->gameObject();
    }

    // The calls of the stand-in since the last look, and forgets them.
    static std::vector<std::string> TakeCalls() {
        // Swapping with an empty vector hands over the log and clears it in one step, so the next
        // look sees only later calls.
        std::vector<std::string> calls;
        calls.swap(FakeLibrary::calls);
        return calls;
    }
    static int Count(const std::vector<std::string>& calls, const std::string& name) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

    std::unique_ptr<engine::TestHarness> harness;
    VRPN::Api table;
    GameObject* loadBox = nullptr;
    VRPNAnalogController* analog = nullptr;
};

// The tolerance is absolute and applies to each axis on its own, not to the distance between the
// points.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace vrpn_test

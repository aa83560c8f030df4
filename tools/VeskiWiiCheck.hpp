// Starts the Wii-remote library, shows how many remotes it has found (or how to make one
// discoverable) in every GUI pass, and stops the library when the application quits.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/system/NativeLibrary.hpp"

class VeskiWiiCheck : public engine::Component {
public:
    // The text of the on-screen label, rebuilt in every GUI pass.
    std::string display;

    // The native library a new component binds (tests name a missing one).
    static inline std::string libraryName = "VeskWii";

    // One line per remote, or the instruction when there is none.
    static std::string DisplayFor(std::int32_t count);

    VeskiWiiCheck();
    void Awake() override;
    void Start() override;
    void OnGUI() override;
    void OnApplicationQuit() override;

    bool started() const { return started_; }

private:
    bool Bound();
    // Binds and calls wiimote_start; false (the library or entry point is missing) leaves it
    // for the next pass to try again.
    bool StartLibrary();

    // Open for the rest of the run: the library stays started until the application quits,
    // whatever becomes of the component.
    engine::NativeLibrary& library_;
    void (*start_)() = nullptr;
    void (*stop_)() = nullptr;
    std::int32_t (*count_)() = nullptr;
    bool started_ = false;
};

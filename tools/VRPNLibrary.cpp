/*
 * Keeps the process-wide table of entry points and fills its slots one at a time on demand. An
 * override replaces the whole table, and the bound one stays intact for when the override ends.
 */
#include "tools/VRPNLibrary.hpp"

#include "engine/system/NativeLibrary.hpp"

namespace VRPN {

namespace {

struct State {
    engine::NativeLibrary library{Library::kName};
    Api bound;
    Api overridden;
    bool useOverride = false;
    std::string error;
};

// Never destroyed: the library stays loaded until the process ends, as a library running a
// network connection must.
State& TheState() {
    static State* state = new State;
    return *state;
}

}  // namespace

Api& Library::Table() {
    State& state = TheState();
    return state.useOverride ? state.overridden : state.bound;
}

void Library::Override(const Api* api) {
    State& state = TheState();
    state.useOverride = api != nullptr;
    // The table is copied, so the caller's need not outlive this call.
    state.overridden = api != nullptr ? *api : Api{};
}

const std::string& Library::lastError() { return TheState().error; }

void Library::BindOne(void** slot, const char* name) {
    State& state = TheState();
    // An empty slot in an override is an error; it is never filled from the real library, so the
    // two tables don't mix.
    if (state.useOverride) {
        state.error = std::string("the VRPN entry point ") + name + " is not provided";
        throw LibraryError(state.error);
    }
    if (!state.library.Bind({engine::NativeLibrary::Symbol{name, slot}})) {
        state.error = state.library.error();
        throw LibraryError(state.error);
    }
    state.error.clear();
}

}  // namespace VRPN

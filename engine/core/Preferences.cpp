// Preferences: one JSON object in the persistent folder, rewritten atomically on each change.
#include "engine/core/Preferences.hpp"

#include <cmath>

#include "engine/core/EngineContext.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {

// path records which file values came from, so that Loaded() can tell when the persistent folder
// has moved.
struct PreferenceState {
    bool loaded = false;
    std::string path;
    Json values = Json::object();
};

PreferenceState& State() { return EngineContext::Current().Get<PreferenceState>(); }

std::string CurrentPath() { return (Files::persistentDataPath() / "preferences.json").string(); }

// Loads the file when nothing is loaded yet or the persistent folder changed.
PreferenceState& Loaded() {
    auto& state = State();
    std::string path = CurrentPath();
    if (state.loaded && state.path == path) return state;
    // The state is marked as loaded and emptied before the file is read. A missing or unreadable
    // file therefore counts as an empty set of preferences and is not read, or warned about, again
    // on each access.
    state.loaded = true;
    state.path = path;
    state.values = Json::object();
    auto text = Files::ReadAllText(path);
    if (!text) return state;
    std::string error;
    auto parsed = ParseJson(*text, &error);
    if (!parsed || !parsed->is_object()) {
        Log::Warning("Preferences file \"" + path + "\" is unreadable and was ignored: " +
                     (error.empty() ? std::string("not an object") : error));
        return state;
    }
    state.values = std::move(*parsed);
    return state;
}

void Write(PreferenceState& state) { Files::WriteAllText(state.path, DumpJson(state.values, 2) + "\n"); }

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    // A value of another type counts as absent: a number stored under the key gives the fallback,
    // not its text.
    if (it == values.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    auto& state = Loaded();
    state.values[std::string(key)] = std::string(value);
    Write(state);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    // Only integers qualify. A value stored with SetFloat, even 2.0f, gives the fallback and is
    // not truncated.
    if (it == values.end() || !it->is_number_integer()) return fallback;
    return it->get<int>();
}

void Preferences::SetInt(std::string_view key, int value) {
    auto& state = Loaded();
    state.values[std::string(key)] = value;
    Write(state);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    // Accepts integers as well, so a 3 stored with SetInt reads back as 3.0f.
    if (it == values.end() || !it->is_number()) return fallback;
    return it->get<float>();
}

void Preferences::SetFloat(std::string_view key, float value) {
    auto& state = Loaded();
    // JSON has no infinities or NaN; store what can be read back.
    state.values[std::string(key)] = std::isfinite(value) ? value : 0.0f;
    Write(state);
}

bool Preferences::HasKey(std::string_view key) { return Loaded().values.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
    auto& state = Loaded();
    auto it = state.values.find(key);
    // Deleting an unknown key leaves the file untouched.
    if (it == state.values.end()) return;
    state.values.erase(it);
    Write(state);
}

void Preferences::DeleteAll() {
    // Loading first looks wasteful when everything is thrown away, but it sets state.path, which
    // Write needs.
    auto& state = Loaded();
    state.values = Json::object();
    Write(state);
}

bool Preferences::Save() {
    auto& state = Loaded();
    // Writes the same text as Write() but hands the outcome to the caller, which the setters do
    // not.
    return Files::WriteAllText(state.path, DumpJson(state.values, 2) + "\n");
}

// A fresh state has loaded set to false, which is what makes Loaded() read again; the file itself
// is not touched.
void Preferences::Reset() { State() = PreferenceState{}; }

std::string Preferences::filePath() { return CurrentPath(); }

}  // namespace engine

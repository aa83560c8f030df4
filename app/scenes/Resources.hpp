// Fills the engine's shader, lit-sphere and material tables and the manager registry with
// every subsystem's entries.
// The app calls it at start, the scene fixtures and tests before they build; safe to repeat.
#pragma once

namespace app_scenes {

void RegisterResources();

}  // namespace app_scenes

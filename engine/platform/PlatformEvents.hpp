// The SDL event pump: mouse, keys, text, touches and the window's size go into the core's
// Input and Screen; a quit request goes to Application. Listeners (the immediate-mode GUI's
// back end) see every raw event first.
#pragma once

#include <functional>

union SDL_Event;

namespace engine {

class PlatformEvents {
public:
    // Handles every pending event; does nothing while no window is open.
    static void Pump();
    // The listener returns true to keep the event from the core's input (text fields that
    // have the keyboard, for instance). Returns an id for RemoveListener.
    static int AddListener(std::function<bool(const SDL_Event&)> listener);
    static void RemoveListener(int id);
};

}  // namespace engine

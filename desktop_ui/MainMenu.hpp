// The legacy scene chooser: a small box offering the demonstration scenes, a scene that fetches a
// typed entry code, and the full desktop viewer.
#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class MainMenu : public engine::Component {
public:
    engine::Rect rect_mainmenu;
    // The code typed into the chooser; the "FromPDB" scene's loader reads it.
    static inline std::string pdbID;
    // Why the last chosen scene could not be opened ("" when nothing went wrong).
    std::string message;

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    void Choose(const std::string& scene);
};

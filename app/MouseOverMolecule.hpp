// Drags its atom with the left mouse button: the atom follows the pointer at the depth it has on
// the screen, and the orbit camera takes no input until the button is released. While it drags,
// the atom's body is held where the pointer puts it; its bonded neighbours follow through their
// springs. The ball manager adds one to every shader ball while the interactive mode is on.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class MouseOverMolecule : public engine::Component {
public:
    // True while an atom is being dragged (read by the desktop menus' camera lock).
    static inline bool stopCamera = false;

    bool dragging() const { return dragging_; }

    // Attached by the ball manager to every ball of the interactive mode (done once per program).
    static void AttachToInteractiveBalls();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Drag();
    void Release();

    bool dragging_ = false;
};

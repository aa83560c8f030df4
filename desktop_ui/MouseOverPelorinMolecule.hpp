// Drags a force onto its atom for the molecular-dynamics client: while the left button is held,
// the pull from the atom to the pointer goes to the simulation and shows as an arrow; releasing
// sends a zero force and frees the camera.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class MouseOverPelorinMolecule : public engine::Component {
public:
    static inline bool stopCamera = false;

    engine::Ref<engine::GameObject> arrowParent;

    void Awake() override;
    void OnDestroy() override;

    void Drag();
    void Release();

private:
    bool pulling_ = false;
};

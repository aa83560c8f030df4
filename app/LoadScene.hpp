// The scene loader of the app scene: loads the "cardboard" stereo device at start, switches
// stereo rendering on, off or over one frame after the request, loads other scenes by name and
// turns a list of objects over.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class LoadScene : public engine::Component {
public:
    // ---- Scene values
    bool VREnabled = false;  // stereo wanted at start (phones and tablets only)
    engine::Ref<engine::GameObject> btnVR;  // not used
    bool PedirPermisos = false;             // not used
    // Shown when a VR scene is asked for on a device that cannot run it.
    engine::Ref<engine::GameObject> msgMovil;
    std::vector<engine::Ref<engine::GameObject>> objetos;  // what SwitchObjects turns over

    LoadScene();

    void Start() override;

    engine::Routine LoadDevice();
    engine::Routine LoadStartVR(bool enabled);
    engine::Routine LoadVR(bool enabled);

    void SetStartVR(bool enabled);
    void SetVR(bool enabled);
    void ToggleVR();
    void LoadSceneBtn(const std::string& SceneName);
    // Every object of the list switched over.
    void SwitchObjects();
};

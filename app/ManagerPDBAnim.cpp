// The animation scene's controller.
#include "app/ManagerPDBAnim.hpp"

#include "app/MsgUiManager.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/UIData.hpp"
#include "representations/DisplayMolecule.hpp"

// The root and both style choices are set before the load, so they are already in place when
// ShowMolecules runs. A failed load skips the display and leaves only the message from loadFile.
void ManagerPDBAnim::Start() {
    UI::UIData::RootPrinc = transform();
    UI::UIData::atomtype = UI::UIData::AtomType::tarnel;
    UI::UIData::bondtype = UI::UIData::BondType::tubestick;
    Molecule::Model::AtomModel::InitAtomic();
    if (loadFile()) ShowMolecules();
}

bool ManagerPDBAnim::loadFile() {
    const std::filesystem::path path = folder / (FileName + ".pdb");
    engine::Log::Info(path.string());
    // Both failures end here: the reason is logged, shown if a board is set, and false comes back,
    // so a caller can return the result directly.
    const auto fail = [&](const std::string& why) {
        engine::Log::Error("ManagerPDBAnim::loadFile > " + why);
        if (MsgUiManager* b = board.get()) b->errorMSG(why);
        return false;
    };
    const std::optional<std::string> text = engine::Files::ReadAllText(path);
    if (!text) return fail("The structure file " + path.string() + " cannot be read");
    // An empty string means the text was read as a structure; anything else is the reason to
    // report.
    const std::string error = Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, path.string());
    if (!error.empty()) return fail(error);
    engine::Log::Info("Acabe loadFile ");
    return true;
}

void ManagerPDBAnim::ShowMolecules() { Molecule::View::DisplayMolecule::Display(); }

// GetKeyDown is true only in the frame the key goes down, so holding it sends one factor.
void ManagerPDBAnim::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::DownArrow)) return;
    engine::Log::Info("Pulse");
    // The sphere updaters take it as the global radius factor; the balls of this scene ignore it.
    BroadcastMessage("UpdateRadius", 0.01f, engine::SendMessageOptions::DontRequireReceiver);
}

// The controller of the animation scene "Anim": reads one structure file through the ordinary
// reader, shows it as balls with tube bonds, and pushes a radius factor on each Down Arrow press.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class MsgUiManager;

class ManagerPDBAnim : public engine::Component {
public:
    // Folder of the structure file (the scene sets the data folder) and its base name.
    std::filesystem::path folder;
    std::string FileName = "1d3z";
    // Where a missing or unreadable file is reported.
    engine::Ref<MsgUiManager> board;

    void Start() override;
    void Update() override;

    // Reads folder/FileName.pdb into the molecule store; false, with the reason on the board,
    // when the file is missing or is not a structure.
    bool loadFile();
    void ShowMolecules();
};

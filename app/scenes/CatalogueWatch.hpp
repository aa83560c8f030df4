// Tells the user when the circular menu stays empty: once the catalogue request has ended
// without a card, the message board and the message line say why.
#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class Molecule3D;
class posicionadorJson;

class CatalogueWatch : public engine::Component {
public:
    engine::Ref<posicionadorJson> menu;
    engine::Ref<Molecule3D> controller;
    // The reason shown; the scene fills in what it knows (the server's address, a data folder
    // without PDB files).
    std::string reason;
    bool reported = false;

    void Update() override;
};

// Atom type record (type letter, radius, scale, base colour, base texture) and the static table
// that maps an element, chain class, B-factor class or RNA bead name to one shared record.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

namespace Molecule::Model {

class AtomModel {
public:
    AtomModel(std::string type, float radius, float scale, engine::Color baseColor, std::string baseTexture);

    // Element or class letter the record stands for; fixed once made.
    const std::string type;
    float radius;
    float scale;  // percent
    engine::Color baseColor;
    std::string baseTexture;

    using Table = std::vector<std::pair<std::string, std::shared_ptr<AtomModel>>>;

    // Insertion-ordered; absent until InitAtomic or InitHiRERNA has run. Records handed out
    // before a rebuild stay alive with the atoms that hold them.
    static inline std::optional<Table> s_typeToModel;

    static void InitAtomic();
    static void InitHiRERNA();
    static bool IsAlive() { return s_typeToModel.has_value(); }

    // The record under the key, or null when the table is absent or lacks the key.
    static std::shared_ptr<AtomModel> GetModel(std::string_view key);
    // Base colour of the record under the key; a key missing from the table logs a warning and
    // gives black.
    static engine::Color GetAtomColor(std::string_view key);
    static engine::Color GetChainColor(std::string_view key);
    // Sets the base colour of the shared record, so every atom holding it changes; a missing key
    // logs a warning and changes nothing.
    static void ChangeAtomColor(std::string_view key, const engine::Color& c);
    static void ChangeChainColor(std::string_view key, const engine::Color& c);

    // Drops the table (tests).
    static void Reset() { s_typeToModel.reset(); }
};

}  // namespace Molecule::Model

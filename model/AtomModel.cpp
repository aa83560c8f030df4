// The two atom-type tables and their look-ups.
#include "model/AtomModel.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "model/MoleculeModel.hpp"

namespace Molecule::Model {

using engine::Color;

AtomModel::AtomModel(std::string type_, float radius_, float scale_, Color baseColor_, std::string baseTexture_)
    : type(std::move(type_)),
      radius(radius_),
      scale(scale_),
      baseColor(baseColor_),
      baseTexture(std::move(baseTexture_)) {}

namespace {

// Appends without looking for an existing key; as GetModel returns the first match, a repeated key
// would be hidden by the earlier entry.
void Add(AtomModel::Table& table, std::string key, std::string type, float radius, Color color) {
    table.emplace_back(std::move(key), std::make_shared<AtomModel>(std::move(type), radius, 100.0f, color, ""));
}

std::shared_ptr<AtomModel> FindOrWarn(std::string_view key, std::string_view caller) {
    auto model = AtomModel::GetModel(key);
    if (!model) engine::Log::Warning("AtomModel::" + std::string(caller) + " > no atom type \"" + std::string(key) + "\"");
    return model;
}

}  // namespace

// Builds a complete table of new records and then swaps it in, so colours changed in an earlier
// table are not carried over.
void AtomModel::InitAtomic() {
    Table table;
    Add(table, "O", "O", 1.52f, {0.827f, 0.294f, 0.333f, 1.0f});
    Add(table, "C", "C", 1.70f, {0.282f, 0.6f, 0.498f, 1.0f});
    Add(table, "N", "N", 1.55f, {0.443f, 0.662f, 0.882f, 1.0f});
    Add(table, "H", "H", 1.20f, Color::white());
    Add(table, "S", "S", 2.27f, {1.0f, 0.839f, 0.325f, 1.0f});
    Add(table, "P", "P", 1.80f, {0.96f, 0.521f, 0.313f, 1.0f});
    Add(table, "X", "X", 1.40f, Color::black());
    // Chain records are looked up as "chain" plus the chain id. Ids other than A to H have no
    // entry here and give null from GetModel.
    Add(table, "chainA", "C", 1.70f, Color::red());
    Add(table, "chainB", "C", 1.70f, Color::green());
    Add(table, "chainC", "C", 1.70f, Color::blue());
    Add(table, "chainD", "C", 1.70f, {1.0f, 0.921568632f, 0.0156862754f, 1.0f});
    Add(table, "chainE", "C", 1.70f, Color::gray());
    Add(table, "chainF", "C", 1.70f, {1.0f, 0.5f, 0.0f, 1.0f});
    Add(table, "chainG", "C", 1.70f, {0.5f, 0.2f, 1.0f, 1.0f});
    Add(table, "chainH", "C", 1.70f, Color::white());
    // BF1 has radius 1.0 and is pure blue; each class adds 0.3 and shifts a tenth from blue to
    // red, so BF10 has radius 3.7 and colour (0.9, 0, 0.1).
    for (int k = 1; k <= 10; ++k) {
        const float step = 0.1f * static_cast<float>(k - 1);
        Add(table, "BF" + std::to_string(k), "C", 1.0f + 0.3f * static_cast<float>(k - 1),
            {step, 0.0f, 1.0f - step, 1.0f});
    }
    s_typeToModel = std::move(table);
}

// Replaces the table by bead names alone, so the chain and BF keys are gone afterwards. The three
// MoleculeModel colour objects must exist by now; their colours are copied, and later changes to
// those objects do not reach these records.
void AtomModel::InitHiRERNA() {
    engine::Log::Warning("InitHiRERNA");
    const float r = 3.5f;
    Table table;
    Add(table, "P", "P", r, MoleculeModel::phosphorusColor->color);
    Add(table, "O5*", "O", r, MoleculeModel::oxygenColor->color);
    Add(table, "C5*", "C", r, MoleculeModel::carbonColor->color);
    Add(table, "CA", "C", r, MoleculeModel::carbonColor->color);
    Add(table, "CY", "C", r, MoleculeModel::carbonColor->color);
    Add(table, "G1", "X", r, Color::green());
    Add(table, "G2", "X", r, Color::green());
    Add(table, "C1", "X", r, {1.0f, 0.921568632f, 0.0156862754f, 1.0f});
    Add(table, "A1", "X", r, Color::red());
    Add(table, "A2", "X", r, Color::red());
    Add(table, "U1", "X", r, {0.7f, 0.7f, 0.98f, 1.0f});
    s_typeToModel = std::move(table);
}

// A linear, case-sensitive search. The pointer returned shares the table's own record, so writing
// through it changes the entry.
std::shared_ptr<AtomModel> AtomModel::GetModel(std::string_view key) {
    if (!s_typeToModel) return nullptr;
    for (const auto& [name, model] : *s_typeToModel)
        if (name == key) return model;
    return nullptr;
}

Color AtomModel::GetAtomColor(std::string_view key) {
    auto model = FindOrWarn(key, "GetAtomColor");
    return model ? model->baseColor : Color::black();
}

// The key is the full table key, such as "chainA"; no prefix is added here.
Color AtomModel::GetChainColor(std::string_view key) {
    auto model = FindOrWarn(key, "GetChainColor");
    return model ? model->baseColor : Color::black();
}

// Reaches the record in the current table; atoms still holding one from before a rebuild keep
// their old colour.
void AtomModel::ChangeAtomColor(std::string_view key, const Color& c) {
    if (auto model = FindOrWarn(key, "ChangeAtomColor")) model->baseColor = c;
}

void AtomModel::ChangeChainColor(std::string_view key, const Color& c) {
    if (auto model = FindOrWarn(key, "ChangeChainColor")) model->baseColor = c;
}

}  // namespace Molecule::Model

/*
 * Turns bonds into particles for an effect that another object spawns. The constructor takes the
 * stride and sizes p; DisplayBonds then copies the current bond list, fills p through
 * CreateCylinderByParticle, publishes it in spawnedParticles and sends the message. The message
 * carries just the count, so the static vector is how the particles themselves reach the receiver.
 */
#include "representations/bonds/BondParticleStyle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "model/FunctionConfig.hpp"
#include "representations/bonds/BondList.hpp"

namespace Molecule::View::DisplayBond {

using Model::MoleculeModel;

float BondParticleStyle::ElementRadius(const std::string& type) {
    if (type == "C") return 1.7f;
    if (type == "N") return 1.55f;
    if (type == "O") return 1.52f;
    if (type == "S") return 2.27f;
    if (type == "P") return 1.18f;
    if (type == "H") return 1.2f;
    return 1.0f;
}

BondParticleStyle::BondParticleStyle() {
    number = UI::FunctionConfig::number;
    p.resize(VisitedBondCount(MoleculeModel::bondEPList.size(), number));
}

void BondParticleStyle::DisplayBonds() {
    bondEPList = MoleculeModel::bondEPList;
    engine::Log::Info("DisplayBonds??bondEPList.Count " + std::to_string(bondEPList.size()));
    std::size_t count = VisitedBondCount(bondEPList.size(), number);
    // p grows here but is not shrunk, so after a shorter list it can hold more particles than
    // count.
    if (p.size() < count) p.resize(count);
    CreateCylinderByParticle(0, count);
    if (engine::GameObject* manager = engine::GameObject::Find("ParticleStickManager")) {
        // Must come before the message, because the SpawnEffect handler copies spawnedParticles
        // when it runs.
        spawnedParticles = p;
        manager->SendMessage("SpawnEffect", engine::MessageArg(static_cast<int>(count)),
                             engine::SendMessageOptions::DontRequireReceiver);
    }
    engine::Log::Info("the length of p =" + std::to_string(p.size()));
}

void BondParticleStyle::CreateCylinderByParticle(std::size_t start, std::size_t end) {
    const auto& positions = MoleculeModel::atomsLocationlist;
    const auto& types = MoleculeModel::atomsTypelist;
    auto valid = [&](int atom) {
        return atom >= 0 && atom < static_cast<int>(positions.size()) && atom < static_cast<int>(types.size()) &&
               types[static_cast<std::size_t>(atom)];
    };
    for (std::size_t k = start; k < end; ++k) {
        // k counts visited bonds and the stride turns it into a list index: with number 3, k = 2
        // reads bond 6 and writes slot 2 + bondindex.
        std::size_t bond = k * static_cast<std::size_t>(number);
        std::size_t slot = k + static_cast<std::size_t>(bondindex);
        if (bond >= bondEPList.size() || slot >= p.size()) break;
        int a = bondEPList[bond][0], b = bondEPList[bond][1];
        // A skipped bond still uses up its slot, which keeps its earlier contents, so later bonds
        // do not shift.
        if (!valid(a) || !valid(b)) continue;
        engine::Particle& particle = p[slot];
        particle.position = (positions[static_cast<std::size_t>(a)] + positions[static_cast<std::size_t>(b)]) * 0.5f;
        // The size is the mean of the two table radii: C and O give (1.7 + 1.52) / 2 = 1.61.
        particle.startSize = (ElementRadius(types[static_cast<std::size_t>(a)]->type) +
                              ElementRadius(types[static_cast<std::size_t>(b)]->type)) * 0.5f;
        particle.startColor = engine::Color::yellow().ToColor32();
    }
}

}  // namespace Molecule::View::DisplayBond

// Test helpers: an ideal protein backbone built from (phi, psi) pairs, and straight chains.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "cartoon/RibbonGeometry.hpp"

namespace cartoon_test {

using ResidueDictionary = RibbonGeometry::ResidueDictionary;
using PhiPsi = std::pair<double, double>;

// Places d so that |cd| = length, angle b-c-d = angle and dihedral a-b-c-d = torsion (degrees).
inline glm::dvec3 PlaceAtom(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c,
                            double length, double angle, double torsion) {
    const double theta = glm::radians(angle);
    const double phi = glm::radians(torsion);
    const glm::dvec3 bc = glm::normalize(c - b);
    const glm::dvec3 n = glm::normalize(glm::cross(b - a, bc));
    const glm::dvec3 m = glm::cross(n, bc);
    const glm::dvec3 d(-length * std::cos(theta), length * std::sin(theta) * std::cos(phi),
                       length * std::sin(theta) * std::sin(phi));
    return c + d.x * bc + d.y * m + d.z * n;
}

// Residues with N, CA, C and O at ideal bond lengths and angles, trans peptide bonds, and the
// given backbone torsions (the first phi and the last psi only orient atoms).
inline std::vector<ResidueDictionary> BuildBackbone(const std::vector<PhiPsi>& torsions) {
    std::vector<ResidueDictionary> residues;
    glm::dvec3 n(0.0, 0.0, 0.0);
    glm::dvec3 ca(1.458, 0.0, 0.0);
    glm::dvec3 c = ca + 1.525 * glm::dvec3(-std::cos(glm::radians(111.2)), std::sin(glm::radians(111.2)), 0.0);
    for (size_t i = 0; i < torsions.size(); ++i) {
        if (i > 0) {
            const glm::dvec3 nNext = PlaceAtom(n, ca, c, 1.329, 116.2, torsions[i - 1].second);
            const glm::dvec3 caNext = PlaceAtom(ca, c, nNext, 1.458, 121.7, 180.0);
            const glm::dvec3 cNext = PlaceAtom(c, nNext, caNext, 1.525, 111.2, torsions[i].first);
            n = nNext;
            ca = caNext;
            c = cNext;
        }
        const glm::dvec3 o = PlaceAtom(n, ca, c, 1.231, 120.5, torsions[i].second + 180.0);
        ResidueDictionary residue;
        residue.Add("N", glm::vec3(n));
        residue.Add("CA", glm::vec3(ca));
        residue.Add("C", glm::vec3(c));
        residue.Add("O", glm::vec3(o));
        residues.push_back(residue);
    }
    return residues;
}

inline std::vector<ResidueDictionary> BuildBackbone(size_t count, PhiPsi torsion) {
    return BuildBackbone(std::vector<PhiPsi>(count, torsion));
}

// The residue without the named atoms.
inline ResidueDictionary Without(const ResidueDictionary& residue, std::initializer_list<std::string> names) {
    ResidueDictionary kept;
    for (const auto& [name, position] : residue)
        if (std::find(names.begin(), names.end(), name) == names.end()) kept.Add(name, position);
    return kept;
}

// Structure codes as letters, H, E (strand) and C, for readable expectations.
inline std::string Letters(const std::vector<int>& ss) {
    std::string text;
    for (int code : ss)
        text += code == RibbonGeometry::HELIX ? 'H' : code == RibbonGeometry::STRAND ? 'E' : 'C';
    return text;
}

inline std::vector<int> Codes(const std::string& letters) {
    std::vector<int> ss;
    for (char letter : letters)
        ss.push_back(letter == 'H' ? RibbonGeometry::HELIX
                     : letter == 'E' ? RibbonGeometry::STRAND : RibbonGeometry::COIL);
    return ss;
}

}  // namespace cartoon_test

#include "surfaces/HydrophobicScales.hpp"

#include <algorithm>
#include <cmath>

using engine::Color32;

// Kyte J., Doolittle R. F. (1982) A simple method for displaying the hydropathic character of a
// protein. J. Mol. Biol. 157, 105-132: the hydropathy index of Table 2.
const HydrophobicScales::ScaleValue HydrophobicScales::kKyteDoolittle[20] = {
    {"ILE", 4.5},  {"VAL", 4.2},  {"LEU", 3.8},  {"PHE", 2.8},  {"CYS", 2.5},  {"MET", 1.9},  {"ALA", 1.8},
    {"GLY", -0.4}, {"THR", -0.7}, {"SER", -0.8}, {"TRP", -0.9}, {"TYR", -1.3}, {"PRO", -1.6}, {"HIS", -3.2},
    {"ASN", -3.5}, {"GLN", -3.5}, {"ASP", -3.5}, {"GLU", -3.5}, {"LYS", -3.9}, {"ARG", -4.5}};

// Engelman D. M., Steitz T. A., Goldman A. (1986) Identifying nonpolar transbilayer helices in
// amino acid sequences of membrane proteins. Annu. Rev. Biophys. Biophys. Chem. 15, 321-353:
// free energy of transfer of a residue in a helix from water to oil, kcal/mol, sign turned so
// that hydrophobic is positive.
const HydrophobicScales::ScaleValue HydrophobicScales::kEngelman[20] = {
    {"ILE", 3.1},  {"VAL", 2.6},  {"LEU", 2.8},  {"PHE", 3.7},  {"CYS", 2.0},  {"MET", 3.4},  {"ALA", 1.6},
    {"GLY", 1.0},  {"THR", 1.2},  {"SER", 0.6},  {"TRP", 1.9},  {"TYR", -0.7}, {"PRO", -0.2}, {"HIS", -3.0},
    {"ASN", -4.8}, {"GLN", -4.1}, {"ASP", -9.2}, {"GLU", -8.2}, {"LYS", -8.8}, {"ARG", -12.3}};

// Eisenberg D., Weiss R. M., Terwilliger T. C., Wilcox W. (1982) Hydrophobic moments and protein
// structure. Faraday Symp. Chem. Soc. 17, 109-120: the consensus scale.
const HydrophobicScales::ScaleValue HydrophobicScales::kEisenberg[20] = {
    {"ILE", 1.38},  {"VAL", 1.08},  {"LEU", 1.06},  {"PHE", 1.19},  {"CYS", 0.29},  {"MET", 0.64},
    {"ALA", 0.62},  {"GLY", 0.48},  {"THR", -0.05}, {"SER", -0.18}, {"TRP", 0.81},  {"TYR", 0.26},
    {"PRO", 0.12},  {"HIS", -0.40}, {"ASN", -0.78}, {"GLN", -0.85}, {"ASP", -0.90}, {"GLU", -0.74},
    {"LYS", -1.50}, {"ARG", -2.53}};

// Wimley W. C., Creamer T. P., White S. H. (1996) Solvation energies of amino acid side chains and
// backbone in a family of host-guest pentapeptides. Biochemistry 35, 5109-5124: free energy of
// transfer from water to n-octanol, kcal/mol (charged Asp, Glu, His, Lys, Arg), sign turned so
// that hydrophobic is positive.
const HydrophobicScales::ScaleValue HydrophobicScales::kWimleyWhiteOctanol[20] = {
    {"ILE", 1.12},  {"VAL", 0.46},  {"LEU", 1.25},  {"PHE", 1.71},  {"CYS", 0.02},  {"MET", 0.67},
    {"ALA", -0.50}, {"GLY", -1.15}, {"THR", -0.25}, {"SER", -0.46}, {"TRP", 2.09},  {"TYR", 0.71},
    {"PRO", -0.14}, {"HIS", -2.33}, {"ASN", -0.85}, {"GLN", -0.77}, {"ASP", -3.64}, {"GLU", -3.63},
    {"LYS", -2.80}, {"ARG", -1.81}};

HydrophobicScales::Table HydrophobicScales::FromScale(const ScaleValue (&scale)[20]) {
    double high = 0.0, low = 0.0;
    for (const auto& row : scale) {
        high = std::max(high, row.value);
        low = std::min(low, row.value);
    }
    Table table;
    for (const auto& row : scale) {
        // Halves go to the even neighbour, as every float-to-byte step of the surfaces does.
        const auto fade = [](double fraction) {
            return static_cast<std::uint8_t>(std::nearbyint(255.0 * (1.0 - fraction)));
        };
        if (row.value > 0.0) {
            const std::uint8_t c = fade(row.value / high);
            table[row.residue] = Color32(255, c, c, 255);
        } else if (row.value < 0.0) {
            const std::uint8_t c = fade(row.value / low);
            table[row.residue] = Color32(c, c, 255, 255);
        } else {
            table[row.residue] = Color32(255, 255, 255, 255);
        }
    }
    return table;
}

void HydrophobicScales::InitKyteDoo() { hydro_scale = FromScale(kKyteDoolittle); }
void HydrophobicScales::InitEngleman() { hydro_scale = FromScale(kEngelman); }
void HydrophobicScales::InitEisenberg() { hydro_scale = FromScale(kEisenberg); }
void HydrophobicScales::InitWhiteOct() { hydro_scale = FromScale(kWimleyWhiteOctanol); }

void HydrophobicScales::InitPhysChim() {
    const Color32 apolar(255, 255, 255, 255), polar(0, 255, 0, 255), acidic(255, 0, 0, 255), basic(0, 0, 255, 255);
    hydro_scale = Table{{"ILE", apolar}, {"VAL", apolar}, {"LEU", apolar}, {"PHE", apolar}, {"CYS", polar},
                        {"MET", apolar}, {"ALA", apolar}, {"GLY", apolar}, {"THR", polar},  {"SER", polar},
                        {"TRP", apolar}, {"TYR", polar},  {"PRO", apolar}, {"HIS", basic},  {"ASN", polar},
                        {"GLN", polar},  {"ASP", acidic}, {"GLU", acidic}, {"LYS", basic},  {"ARG", basic}};
}

void HydrophobicScales::InitShapelyColors() {
    hydro_scale = Table{{"ILE", {15, 130, 15, 255}},  {"VAL", {15, 130, 15, 255}},   {"LEU", {15, 130, 15, 255}},
                        {"PHE", {50, 50, 170, 255}},  {"CYS", {230, 230, 0, 255}},   {"MET", {230, 230, 0, 255}},
                        {"ALA", {200, 200, 200, 255}}, {"GLY", {235, 235, 235, 255}}, {"THR", {250, 150, 0, 255}},
                        {"SER", {250, 150, 0, 255}},  {"TRP", {180, 90, 180, 255}},  {"TYR", {50, 50, 170, 255}},
                        {"PRO", {220, 150, 130, 255}}, {"HIS", {130, 130, 210, 255}}, {"ASN", {0, 220, 220, 255}},
                        {"GLN", {0, 220, 220, 255}},  {"ASP", {230, 10, 10, 255}},   {"GLU", {230, 10, 10, 255}},
                        {"LYS", {20, 90, 255, 255}},  {"ARG", {20, 90, 255, 255}}};
}

Color32 HydrophobicScales::GetColorHydro(const std::string& type) {
    if (hydro_scale) {
        const auto it = hydro_scale->find(type);
        if (it != hydro_scale->end()) return it->second;
    }
    return Color32(255, 255, 255, 255);
}

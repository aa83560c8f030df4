// Residue colour tables of the surface colouring: four hydrophobicity scales from red (most
// hydrophobic) through white to blue (most hydrophilic), the physico-chemical classes and the
// residue colours of the cartoon tradition. One table is current at a time.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.hpp"

class HydrophobicScales {
public:
    using Table = std::unordered_map<std::string, engine::Color32>;
    static inline std::optional<Table> hydro_scale;

    static void InitKyteDoo();
    static void InitEngleman();
    static void InitEisenberg();
    static void InitWhiteOct();
    static void InitPhysChim();
    static void InitShapelyColors();
    // The residue's colour in the current table; opaque white without a table or an entry.
    static engine::Color32 GetColorHydro(const std::string& type);

    // One scale value per residue, hydrophobic positive; published tables, cited where defined.
    struct ScaleValue {
        const char* residue;
        double value;
    };
    static const ScaleValue kKyteDoolittle[20];
    static const ScaleValue kEngelman[20];
    static const ScaleValue kEisenberg[20];
    static const ScaleValue kWimleyWhiteOctanol[20];
    // Red for the largest value, blue for the smallest, white at zero, linear on each side.
    static Table FromScale(const ScaleValue (&scale)[20]);
    static void Reset() { hydro_scale.reset(); }
};

// Address input of the desktop menu: the public download prefix an entry id is appended to, and
// the per-element scales and colours the desktop open window edits.
#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace UI {

// Builds a download address from a stored prefix and an entry id, and keeps scales, colours and
// flags as plain values. Scale text passes through one parser before it reaches a field, while the
// colour and flag setters store what they are given. The id and the address are independent:
// setting one leaves the other as it was, so a caller that needs both in step sets both.
class InputURL {
public:
    InputURL();

    std::string id;
    std::string url;
    std::string s;
    float Unknown = 0.0f, Oxygen = 0.0f, Sulphur = 0.0f, Carbon = 0.0f, Nitrogen = 0.0f, Phosphorus = 0.0f;
    bool scaleFlag = false, hasMolecule = false, resumeFlag = false;
    // Alpha starts at 0 as well, so each colour is fully transparent until it is set.
    engine::Color UnknownColor{0, 0, 0, 0}, OxygenColor{0, 0, 0, 0}, SulphurColor{0, 0, 0, 0},
        CarbonColor{0, 0, 0, 0}, NitrogenColor{0, 0, 0, 0}, PhosphorusColor{0, 0, 0, 0};

    const std::string& GetID() const { return id; }
    void SetID(const std::string& _id) { id = _id; }
    // With "1ABC" the result ends in structureId=1ABC; an empty argument yields the bare prefix.
    // The old address is replaced, not extended.
    void SetURL(const std::string& _id) { url = s + _id; }
    // The argument is ignored, and s is kept so that SetURL can build a new address afterwards.
    void ClearURL(const std::string&) { url.clear(); }
    const std::string& GetURL() const { return url; }

    // The scale setters throw std::invalid_argument, naming the text, when it is not a number.
    void SetUnknownScale(const std::string& text) { Unknown = ParseScale(text); }
    // Parsing finishes before the assignment, so a throw leaves the previous scale in place.
    void SetOxygenScale(const std::string& text) { Oxygen = ParseScale(text); }
    void SetSulphurScale(const std::string& text) { Sulphur = ParseScale(text); }
    void SetCarbonScale(const std::string& text) { Carbon = ParseScale(text); }
    void SetNitrogenScale(const std::string& text) { Nitrogen = ParseScale(text); }
    void SetPhosphorusScale(const std::string& text) { Phosphorus = ParseScale(text); }
    float GetUnknownScale() const { return Unknown; }
    float GetOxygenScale() const { return Oxygen; }
    float GetSulphurScale() const { return Sulphur; }
    float GetCarbonScale() const { return Carbon; }
    float GetNitrogenScale() const { return Nitrogen; }
    float GetPhosphorusScale() const { return Phosphorus; }

    void SetScaleFlag(bool flag) { scaleFlag = flag; }
    bool getScaleFlag() const { return scaleFlag; }
    void SetResumeFlag(bool flag) { resumeFlag = flag; }
    bool getResumeFlag() const { return resumeFlag; }
    // Writes hasMolecule; the flag's field and its accessors carry different names.
    void SetHasFlag(bool flag) { hasMolecule = flag; }
    bool getHasFlag() const { return hasMolecule; }

    void SetUnknownColor(const engine::Color& c) { UnknownColor = c; }
    void SetOxygenColor(const engine::Color& c) { OxygenColor = c; }
    void SetSulphurColor(const engine::Color& c) { SulphurColor = c; }
    void SetCarbonColor(const engine::Color& c) { CarbonColor = c; }
    void SetNitrogenColor(const engine::Color& c) { NitrogenColor = c; }
    void SetPhosphorusColor(const engine::Color& c) { PhosphorusColor = c; }
    const engine::Color& GetUnknownColor() const { return UnknownColor; }
    const engine::Color& GetOxygenColor() const { return OxygenColor; }
    const engine::Color& GetSulphurColor() const { return SulphurColor; }
    const engine::Color& GetCarbonColor() const { return CarbonColor; }
    const engine::Color& GetNitrogenColor() const { return NitrogenColor; }
    const engine::Color& GetPhosphorusColor() const { return PhosphorusColor; }

private:
    // Turns the parser's empty result into an exception, so no setter needs its own check.
    static float ParseScale(const std::string& text);
};

}  // namespace UI

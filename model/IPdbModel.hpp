// The getters of a PDB atom record, and a stub atom with fixed answers.
#pragma once

#include <string>

namespace ParseData::IParsePDB {

// Pairs an abstract, read-only atom record with an implementation that holds no data and answers
// from constants, so two Atom objects cannot be told apart through these getters.
class IPdbModel {
public:
    virtual ~IPdbModel() = default;
    virtual int getserial() const = 0;
    virtual std::string getName() const = 0;
    virtual char getAltLoc() const = 0;
    virtual std::string getResName() const = 0;
    virtual int getChainId() const = 0;
    virtual int getResSeq() const = 0;
    virtual int getICode() const = 0;
    // Coordinates are whole numbers, so an implementation holding fractions has to convert them
    // first; a plain conversion turns 12.7 into 12.
    virtual int getX() const = 0;
    virtual int getY() const = 0;
    virtual int getZ() const = 0;
    virtual char getElement() const = 0;
};

}  // namespace ParseData::IParsePDB

namespace ParseData::ParsePDB {

class Atom : public ParseData::IParsePDB::IPdbModel {
public:
    int getserial() const override { return 1; }
    std::string getName() const override { return {}; }
    // The null character is still one char: appended to a string it adds length 1, unlike the
    // empty name above.
    char getAltLoc() const override { return '\0'; }
    std::string getResName() const override { return {}; }
    int getChainId() const override { return 0; }
    int getResSeq() const override { return 0; }
    int getICode() const override { return 0; }
    int getX() const override { return 0; }
    int getY() const override { return 0; }
    int getZ() const override { return 0; }
    char getElement() const override { return '\0'; }
};

}  // namespace ParseData::ParsePDB

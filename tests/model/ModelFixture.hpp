// Helpers of the model tests: fixed-column PDB lines, the small two-chain fixture, real entries,
// and a reset of every static the model owns.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "model/AtomModel.hpp"
#include "model/GUIDisplay.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RequestPDB.hpp"
#include "model/UIData.hpp"

namespace model_test {

// A line built by columns counted from 1, as the PDB format counts them; trailing blanks cut.
class Columns {
public:
    Columns& At(std::size_t column, std::string_view text) {
        const std::size_t offset = column - 1;
        if (line_.size() < offset + text.size()) line_.resize(offset + text.size(), ' ');
        line_.replace(offset, text.size(), text);
        return *this;
    }
    std::string str() const {
        std::string s = line_;
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

private:
    std::string line_;
};

inline std::string Fixed(double value, int width, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
    return buffer;
}

inline std::string Right(long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*ld", width, value);
    return buffer;
}

// An ATOM or HETATM line with every column of the published format; name is the four-column
// field as written (" CA ", "1HB ", "FE  ").
inline std::string AtomLine(std::string_view record, int serial, std::string_view name, std::string_view resName,
                            char chain, int resSeq, double x, double y, double z, double bFactor = 20.0) {
    return Columns()
        .At(1, record)
        .At(7, Right(serial, 5))
        .At(13, name)
        .At(18, resName)
        .At(22, std::string(1, chain))
        .At(23, Right(resSeq, 4))
        .At(31, Fixed(x, 8, 3))
        .At(39, Fixed(y, 8, 3))
        .At(47, Fixed(z, 8, 3))
        .At(55, Fixed(1.0, 6, 2))
        .At(61, Fixed(bFactor, 6, 2))
        .At(77, " C")
        .str();
}

inline std::string HelixLine(char chain, int first, int last, int helixClass, int length) {
    return Columns()
        .At(1, "HELIX")
        .At(8, "  1")
        .At(12, "  1")
        .At(16, "ALA")
        .At(20, std::string(1, chain))
        .At(22, Right(first, 4))
        .At(28, "ALA")
        .At(32, std::string(1, chain))
        .At(34, Right(last, 4))
        .At(39, Right(helixClass, 2))
        .At(72, Right(length, 5))
        .str();
}

inline std::string SheetLine(char chain, int first, int last) {
    return Columns()
        .At(1, "SHEET")
        .At(8, "  1")
        .At(12, "  A")
        .At(15, " 2")
        .At(18, "GLY")
        .At(22, std::string(1, chain))
        .At(23, Right(first, 4))
        .At(29, "GLY")
        .At(33, std::string(1, chain))
        .At(34, Right(last, 4))
        .At(39, " 0")
        .str();
}

// Two chains with TER lines, a helix and a strand, an alternate-location atom, a hydrogen named
// 1HB, a sulphur, a sugar (NAG), a calcium ion named CA, two waters, CONECT records, and a
// second model that must not be read.
//
// Atoms read with the default options (waters dropped), by index:
//   A1 ALA: 0 N, 1 CA, 2 C, 3 O, 4 CB, 5 CB (second copy)
//   A2 GLY: 6 N, 7 CA, 8 C, 9 O
//   A3 ALA: 10 N, 11 CA, 12 C, 13 O, 14 1HB
//   -- TER
//   B11 GLY: 15 N, 16 CA, 17 C, 18 O
//   B12 CYS: 19 N, 20 CA, 21 C, 22 O, 23 SG
//   -- TER
//   C401 NAG: 24 C1, 25 O5
//   D501 CA: 26 CA (calcium)
inline std::string FixtureText() {
    std::ostringstream out;
    out << "HEADER    TEST FIXTURE                            01-JAN-20   TEST\n";
    out << HelixLine('A', 1, 3, 1, 3) << "\n";
    out << SheetLine('B', 11, 12) << "\n";
    out << "MODEL        1\n";
    int serial = 1;
    auto atom = [&](std::string_view record, std::string_view name, std::string_view res, char chain, int seq,
                    double x, double y, double z) {
        const int s = serial++;
        out << AtomLine(record, s, name, res, chain, seq, x, y, z, 11.0 + s) << "\n";
    };
    atom("ATOM", " N  ", "ALA", 'A', 1, 0.0, 0.0, 0.0);
    atom("ATOM", " CA ", "ALA", 'A', 1, 1.45, 0.0, 0.0);
    atom("ATOM", " C  ", "ALA", 'A', 1, 2.0, 1.4, 0.0);
    atom("ATOM", " O  ", "ALA", 'A', 1, 1.3, 2.4, 0.0);
    atom("ATOM", " CB ", "ALA", 'A', 1, 2.0, -0.8, 1.2);
    atom("ATOM", " CB ", "ALA", 'A', 1, 2.1, -0.9, 1.3);
    atom("ATOM", " N  ", "GLY", 'A', 2, 3.3, 1.5, 0.0);
    atom("ATOM", " CA ", "GLY", 'A', 2, 4.0, 2.8, 0.0);
    atom("ATOM", " C  ", "GLY", 'A', 2, 5.5, 2.6, 0.0);
    atom("ATOM", " O  ", "GLY", 'A', 2, 6.1, 1.5, 0.0);
    atom("ATOM", " N  ", "ALA", 'A', 3, 6.1, 3.7, 0.0);
    atom("ATOM", " CA ", "ALA", 'A', 3, 7.5, 3.7, 0.0);
    atom("ATOM", " C  ", "ALA", 'A', 3, 8.1, 5.1, 0.0);
    atom("ATOM", " O  ", "ALA", 'A', 3, 7.4, 6.1, 0.0);
    atom("ATOM", "1HB ", "ALA", 'A', 3, 7.9, 3.1, 0.9);
    out << "TER      16      ALA A   3\n";
    atom("ATOM", " N  ", "GLY", 'B', 11, 20.0, 0.0, 0.0);
    atom("ATOM", " CA ", "GLY", 'B', 11, 21.45, 0.0, 0.0);
    atom("ATOM", " C  ", "GLY", 'B', 11, 22.0, 1.4, 0.0);
    atom("ATOM", " O  ", "GLY", 'B', 11, 21.3, 2.4, 0.0);
    atom("ATOM", " N  ", "CYS", 'B', 12, 23.3, 1.5, 0.0);
    atom("ATOM", " CA ", "CYS", 'B', 12, 24.0, 2.8, 0.0);
    atom("ATOM", " C  ", "CYS", 'B', 12, 25.5, 2.6, 0.0);
    atom("ATOM", " O  ", "CYS", 'B', 12, 26.1, 1.5, 0.0);
    atom("ATOM", " SG ", "CYS", 'B', 12, 23.5, 4.1, 1.0);
    out << "TER      26      CYS B  12\n";
    atom("HETATM", " C1 ", "NAG", 'C', 401, 30.0, 0.0, 0.0);
    atom("HETATM", " O5 ", "NAG", 'C', 401, 31.2, 0.5, 0.0);
    atom("HETATM", "CA  ", " CA", 'D', 501, 40.0, 0.0, 0.0);
    atom("HETATM", " O  ", "HOH", 'W', 601, 50.0, 0.0, 0.0);
    atom("HETATM", " O  ", "HOH", 'W', 602, 55.0, 0.0, 0.0);
    out << "CONECT    1    2\n";
    out << "CONECT   25   26  999\n";
    out << "ENDMDL\n";
    out << "MODEL        2\n";
    out << AtomLine("ATOM", 1, " N  ", "ALA", 'A', 1, 9.0, 9.0, 9.0) << "\n";
    out << "ENDMDL\n";
    out << "END\n";
    return out.str();
}

// Lines before the first ENDMDL of the fixture (header, helix, sheet, MODEL, 29 atom lines, two
// TER lines, two CONECT lines).
inline constexpr int kFixtureLinesBeforeEndmdl = 1 + 1 + 1 + 1 + 29 + 2 + 2;

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string EntryPath(std::string_view name) { return std::string(BRIMVALE_PDB_DIR) + "/" + std::string(name); }

// Every static the model owns back to its default, the all-atom type table built.
inline void ResetModelState() {
    UI::UIData::ResetToDefaults();
    UI::GUIMoleculeController::Reset();
    UI::LoadTypeGUI::Reset();
    UI::GUIDisplay::Reset();
    Molecule::Model::MoleculeModel::Reset();
    Molecule::Model::AtomModel::InitAtomic();
    ParseData::ParsePDB::RequestPDB::mustSplitDictList = false;
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        ResetModelState();
    }
    void TearDown() override { ResetModelState(); }
};

}  // namespace model_test

// A test world for the cartoon in the scene: the representation objects (with the cartoon root
// "RibbonObj"), a path root tagged "SplineRoot", a Ribbons component, and molecules written as
// PDB text and read through the model.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cartoon/RibbonManager.hpp"
#include "cartoon/Ribbons.hpp"
#include "meshing/Splitting.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RequestPDB.hpp"
#include "model/UIData.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "tests/cartoon/Backbone.hpp"

namespace cartoon_scene_test {

using engine::GameObject;
using engine::Vector3;
using Molecule::Model::MoleculeModel;
using ResidueDictionary = Ribbons::ResidueDictionary;
using UI::UIData;

// ---- PDB text

inline std::string Right(const std::string& text, size_t width) {
    // Text already wider than the field is returned whole, never cut, so one overlong value pushes
    // the columns after it to the right.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Pads on the right, so Left("ATOM", 6) gives "ATOM" and two blanks; text that is too long stays
// uncut here as well.
inline std::string Left(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// One ATOM or HETATM line in the fixed columns of the format.
inline std::string AtomLine(const std::string& record, int serial, const std::string& name,
                            const std::string& residue, const std::string& chain, int number,
                            const Vector3& p) {
    // Short names start one column in, so "CA" becomes " CA " as a C-alpha is written. A name of
    // four characters is taken as it stands, which is how Calcium() gets its own "CA  " into the
    // first column.
    const std::string atom = name.size() < 4 ? " " + Left(name, 3) : name;
    // With a one-letter chain these fields add up to 30 characters (6+5+1+4+1+3+1+1+4+4), so the
    // coordinates start in column 31.
    std::string line = Left(record, 6) + Right(engine::FormatInt(serial), 5) + " " + atom + " " +
                       Right(residue, 3) + " " + chain + Right(engine::FormatInt(number), 4) + "    ";
    // Three fields of 8 bring the line to 54 characters; occupancy, temperature factor and blanks
    // then fill it to 76, and the element ends it at 78.
    for (float v : {p.x, p.y, p.z}) line += Right(engine::FormatFloat(static_cast<double>(v), 3), 8);
    // The element is the first letter of the name, right for C, N and O but not for a two-letter
    // element; Calcium() therefore rewrites the end of its line.
    line += "  1.00  0.00          " + Right(name.substr(0, 1), 2) + "\n";
    return line;
}

// Writes residues, records and TER lines in order.
class PdbWriter {
public:
    // Amino-acid residues (their atoms as in the maps), moved by offset, numbered from first.
    void Chain(const std::string& chain, const std::vector<ResidueDictionary>& residues,
               const Vector3& offset = Vector3(0.0f), int first = 1) {
        // Residue i is numbered first + i, so 16 residues from 185 run to 200. The atom serial
        // runs on over chains, hetero atoms and TER lines alike.
        for (size_t i = 0; i < residues.size(); ++i)
            for (const auto& [name, position] : residues[i])
                text_ += AtomLine("ATOM", ++serial_, name, "ALA", chain, first + static_cast<int>(i),
                                  position + offset);
    }
    void Ter() { text_ += "TER   " + Right(engine::FormatInt(++serial_), 5) + "\n"; }
    // A sugar ring (no C-alpha) as hetero atoms.
    void Sugar(const std::string& chain, int number, const Vector3& at) {
        const char* names[] = {"C1", "C2", "C3", "C4", "C5", "O5"};
        for (int k = 0; k < 6; ++k) {
            // 1.0472 radians is about 60 degrees, so the six atoms sit evenly on a circle of
            // radius 1.4 around the given point, in the plane of constant z.
            const float angle = static_cast<float>(k) * 1.0472f;
            text_ += AtomLine("HETATM", ++serial_, names[k], "NAG", chain, number,
                              at + 1.4f * Vector3(std::cos(angle), std::sin(angle), 0.0f));
        }
    }
    // A calcium ion: its atom name reads "CA" like a C-alpha's, in the element's columns.
    void Calcium(const std::string& chain, int number, const Vector3& at) {
        // The line ends in " C" and a newline, three characters; they are cut off and replaced so
        // that the element reads "CA".
        std::string line = AtomLine("HETATM", ++serial_, "CA  ", " CA", chain, number, at);
        text_ += line.substr(0, line.size() - 3) + "CA\n";
    }
    void Water(const std::string& chain, int number, const Vector3& at) {
        text_ += AtomLine("HETATM", ++serial_, "O", "HOH", chain, number, at);
    }
    // END is added to a copy, so the writer can still take more records after its text has been
    // read.
    std::string text() const { return text_ + "END\n"; }

private:
    std::string text_;
    // Counted up before each use, so the first record gets serial 1.
    int serial_ = 0;
};

// Every residue gets the same pair of backbone angles, that of an alpha helix, so the whole chain
// is classified alike and colour tests can expect a single structure colour.
inline std::vector<ResidueDictionary> Helix(size_t count) { return cartoon_test::BuildBackbone(count, {-60.0, -45.0}); }

// ---- The world

inline void ResetSharedState() {
    // All of this is static and outlives a single test, so it is reset both before and after each
    // one; otherwise a changed colour, node counter or vertex limit would leak into the next test.
    UIData::ResetToDefaults();
    UIData::indexSplineRoot = 0;
    MoleculeModel::Reset();
    Molecule::Model::AtomModel::InitAtomic();
    Ribbons::ResetSettings();
    Splitting::ResetVertexLimit();
    ParseData::ParsePDB::RequestPDB::mustSplitDictList = false;
}

class CartoonSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The harness comes first because the objects below are created in its world, and the
        // state is reset before the fixture is built on it.
        harness = std::make_unique<engine::TestHarness>();
        ResetSharedState();
        fixture = Molecule::View::BuildRepresentationFixture();
        cartoonRoot = GameObject::FindWithTag("RibbonObj");
        // The object needs the tag as well as the name: the tag is what marks it as the path root.
        splineRoot = GameObject::Create("SplineRoot");
        splineRoot->SetTag("SplineRoot");
        host = GameObject::Create("RibbonBuilder");
        ribbons = host->AddComponent<Ribbons>();
    }

    void TearDown() override {
        // The world goes before the shared state is reset. The raw object pointers below are not
        // usable after this.
        harness.reset();
        ResetSharedState();
    }

    // Reads the text as a load does.
    static void Load(const std::string& text, const std::string& source = "test.pdb") {
        // An empty string is the expected result. A failed ASSERT leaves only this helper, not the
        // test that called it.
        ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(text, source), "");
    }

    // Starts the routine on the builder's object and steps until it ends; the number of frames.
    int Run(engine::Routine routine, int maxFrames = 50) {
        // The routine runs up to its first wait as soon as it is started, so one that ends at once
        // gives 0 frames.
        engine::Coroutine running = ribbons->StartCoroutine(std::move(routine));
        int frames = 0;
        // The frame limit keeps a routine that never ends from hanging the test; the expectation
        // after the loop then reports it.
        while (!running.finished() && frames < maxFrames) {
            harness->Step();
            ++frames;
        }
        EXPECT_TRUE(running.finished());
        return frames;
    }

    // The nodes come in child order, which the tests rely on when they match node i with sample i
    // or name i + 1.
    std::vector<GameObject*> Nodes() const {
        std::vector<GameObject*> nodes;
        for (engine::Transform* child : splineRoot->transform()->children()) nodes.push_back(child->gameObject());
        return nodes;
    }

    std::vector<GameObject*> MeshObjects() const {
        std::vector<GameObject*> objects;
        // An object marked for destruction can still be listed as a child, so it is skipped; only
        // pieces that will stay are counted.
        for (engine::Transform* child : cartoonRoot->transform()->children())
            if (!child->gameObject()->pendingDestroy()) objects.push_back(child->gameObject());
        return objects;
    }

    // Gives null for an object without a filter or a filter without a mesh. The pointer is
    // borrowed, and the object itself must not be null.
    static engine::Mesh* MeshOf(GameObject* object) {
        auto* filter = object->GetComponent<engine::MeshFilter>();
        return filter ? filter->sharedMesh().get() : nullptr;
    }

    size_t VertexCount() const {
        size_t count = 0;
        for (GameObject* object : MeshObjects())
            if (engine::Mesh* mesh = MeshOf(object)) count += mesh->vertices().size();
        return count;
    }

    // Counts indices, three to a triangle, summed over all pieces so that a cartoon split into
    // several meshes still gives one total.
    size_t TriangleIndexCount() const {
        size_t count = 0;
        for (GameObject* object : MeshObjects())
            if (engine::Mesh* mesh = MeshOf(object)) count += mesh->triangles().size();
        return count;
    }

    // Distance from p to the nearest C-alpha of the chain in the molecule store.
    static float DistanceToChain(const Vector3& p, const std::string& chain) {
        // Stays infinite when the chain has no C-alpha, so a check for a distance below some bound
        // fails instead of passing on an empty chain.
        float best = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < MoleculeModel::atomsLocationlist.size(); ++i)
            if (MoleculeModel::atomsNamelist[i] == "CA" && MoleculeModel::atomsChainList[i] == chain)
                best = std::min(best, engine::Distance(p, MoleculeModel::atomsLocationlist[i]));
        return best;
    }

    std::unique_ptr<engine::TestHarness> harness;
    Molecule::View::RepresentationFixture fixture;
    // This pointer and the three after it only observe objects of the harness's world; the fixture
    // never deletes them.
    GameObject* cartoonRoot = nullptr;
    GameObject* splineRoot = nullptr;
    GameObject* host = nullptr;
    Ribbons* ribbons = nullptr;
};

}  // namespace cartoon_scene_test

// The other loaders of RequestPDB over an in-memory HTTP transport and local files: when isDone
// is set, the two field-line formats, the OBJ file order, failures that build nothing and say why,
// and the whole-file reader on a worker.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/net/FakeTransport.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "model/AsyncRead.hpp"
#include "model/ControlMolecule.hpp"
#include "model/RequestPDB.hpp"
#include "ModelFixture.hpp"

using namespace model_test;
using engine::FakeResponse;
using engine::Vector3;
using Molecule::Control::ControlMolecule;
using Molecule::Model::MoleculeModel;
using ParseData::ParsePDB::RequestPDB;

namespace fs = std::filesystem;

namespace {

// Put before the path both when an answer is registered and when it is requested, since the two
// addresses must match. The fake transport answers, so no network is used.
constexpr const char* kBase = "http://demo.test/";

// Describes one canned answer. The body is held back for delayPolls polls, and a nonempty
// networkError makes the transfer fail whatever the status says.
FakeResponse Reply(long status, std::string body, int delayPolls = 0, std::string networkError = "") {
    FakeResponse response;
    response.status = status;
    response.body = std::move(body);
    response.delayPolls = delayPolls;
    response.networkError = std::move(networkError);
    return response;
}

// One triangle per "copies" (the OBJ files of the order test tell themselves apart by size).
std::string TriangleObj(int copies) {
    std::string text;
    // OBJ counts vertices from 1 across the whole file, so triangle k uses 3k+1 to 3k+3. Two
    // copies give faces 1 2 3 and 4 5 6 over six vertices.
    for (int k = 0; k < copies; ++k) text += "v 0 0 " + std::to_string(k) + "\nv 1 0 0\nv 0 1 0\n";
    for (int k = 0; k < copies; ++k)
        text += "f " + std::to_string(3 * k + 1) + " " + std::to_string(3 * k + 2) + " " + std::to_string(3 * k + 3) + "\n";
    return text;
}

// Has the same linked pair of components as the download tests, but with a transport in memory, so
// the length of a download is counted in polls and does not depend on real time.
class LoadersTest : public ModelTest {
protected:
    engine::TestHarness harness;
    engine::FakeTransport* transport = nullptr;
    RequestPDB* request = nullptr;
    ControlMolecule* builder = nullptr;
    engine::GameObject* surfaces = nullptr;

    void SetUp() override {
        ModelTest::SetUp();
        auto owned = std::make_unique<engine::FakeTransport>();
        // The plain pointer is taken before ownership moves to Http. It may be used until TearDown
        // resets Http.
        transport = owned.get();
        engine::Http::SetTransport(std::move(owned));
        auto* loader = engine::GameObject::Create("Loader");
        request = loader->AddComponent<RequestPDB>();
        builder = loader->AddComponent<ControlMolecule>();
        request->CtrlMol = builder->ref<ControlMolecule>();
        builder->request = request->ref<RequestPDB>();
        // The OBJ loaders hang their meshes under this object. They are never handed a pointer to
        // it, so the name must stay as it is.
        surfaces = engine::GameObject::Create("SurfaceManager");
        // The list is static and would otherwise still hold the field lines of an earlier test.
        MoleculeModel::FieldLineList.clear();
    }
    void TearDown() override {
        engine::Http::Reset();
        ModelTest::TearDown();
    }

    // A later call for the same path replaces the answer, which the tables of cases below rely on
    // when they reuse one address.
    void Respond(const std::string& path, FakeResponse response) { transport->SetResponse(kBase + path, std::move(response)); }

    // Steps until the routine ends; the frames it took.
    int Run(engine::Routine routine) {
        // The 600 frames are a guard against a routine that never ends. Reaching it marks the test
        // as failed but still returns, so the caller goes on.
        auto running = request->StartCoroutine(std::move(routine));
        int frames = 0;
        while (running.running() && frames < 600) {
            harness.Step();
            ++frames;
        }
        EXPECT_FALSE(running.running());
        return frames;
    }

    // Counts children of the surface object, one for a mesh built.
    std::size_t Meshes() const { return surfaces->transform()->childCount(); }
};

}  // namespace

TEST_F(LoadersTest, LoadPDBWWWSetsIsDoneOnlyOnceTheMoleculeIsBuilt) {
    Respond("m.pdb", Reply(200, FixtureText(), 4));
    engine::LogCapture log;
    // Started by hand instead of through Run, because the flag and the progress have to be looked
    // at between frames.
    auto running = request->StartCoroutine(request->LoadPDBWWW(std::string(kBase) + "m.pdb"));
    EXPECT_FALSE(request->isDone);
    EXPECT_EQ(request->progress, 0.0f);
    float lastProgress = 0.0f;
    int frames = 0, buildingFrames = 0;
    while (!request->isDone && frames < 100) {
        // Progress may stand still from one frame to the next but must not fall.
        EXPECT_GE(request->progress, lastProgress);
        lastProgress = request->progress;
        // Downloaded, and the flag still down while the creation runs.
        if (request->progress >= 1.0f) ++buildingFrames;
        harness.Step();
        ++frames;
    }
    ASSERT_TRUE(request->isDone);
    EXPECT_GE(buildingFrames, 3);
    EXPECT_EQ(request->failure, "");
    EXPECT_EQ(request->progress, 1.0f);
    EXPECT_GT(frames, 4 + 3);  // the download's polls, then the creation's frames
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 27u);
    EXPECT_EQ(MoleculeModel::residueDictionaries.size(), 7u);
    EXPECT_NEAR(MoleculeModel::Center.x, 0.0f, 1e-4f);
    EXPECT_TRUE(log.Contains("*** PDB: 0"));
    EXPECT_TRUE(log.Contains("read"));
    // isDone goes up from within the routine, so the routine gets a few more frames to finish.
    harness.Step(3);
    EXPECT_FALSE(running.running());
}

TEST_F(LoadersTest, AFailedDownloadEndsWithIsDoneAndItsReasonAndBuildsNothing) {
    // An earlier molecule, field lines and no mesh: what every failure must leave as it was.
    Respond("good.pdb", Reply(200, FixtureText()));
    Run(request->LoadPDBWWW(std::string(kBase) + "good.pdb"));
    ASSERT_TRUE(request->isDone);
    const auto atoms = MoleculeModel::atomsLocationlist;
    // A single marker line: a failing loader that cleared or extended the list would change its
    // size.
    MoleculeModel::FieldLineList = {{Vector3(1, 2, 3)}};

    // Chooses the loader by the numbers used in the case table, so that one loop can drive all
    // three.
    auto start = [&](int loader, const std::string& address) {
        if (loader == 0) return Run(request->LoadPDBWWW(address));
        if (loader == 1) return Run(request->LoadJsonWWW(address, Vector3(0.0f)));
        return Run(request->LoadOBJWWW(address));
    };
    struct Case {
        const char* what;
        std::vector<int> loaders;  // 0 PDB, 1 field lines, 2 OBJ
        FakeResponse response;
        std::string reason;
    };
    const std::vector<int> all = {0, 1, 2};
    // The first five cases concern the transfer and apply to all loaders; the last three are
    // complete downloads in the wrong format, each given to the one loader that expects it.
    // "server down" and "cut short" carry status 200 on purpose, since the network error has to
    // win over it.
    const std::vector<Case> cases = {
        {"404", all, Reply(404, "Not Found"), "404"},
        {"server down", all, Reply(200, "", 0, "Connection refused"), "Connection refused"},
        {"cut short", all, Reply(200, "ATOM  ", 0, "transfer closed with outstanding read data remaining"), "outstanding"},
        {"empty body", all, Reply(200, ""), "the download is empty"},
        {"blank body", all, Reply(200, "\n  \n"), "the download is empty"},
        {"not a PDB file", {0}, Reply(200, "<html>hello</html>\n"), "the text has no atom records"},
        {"not a field-line file", {1}, Reply(200, "{\"lines\": \"x\"}"), "not a field-line file"},
        {"not an OBJ file", {2}, Reply(200, "v 1 2\nf 1 2 3\n"), "line 1"},
    };
    for (const Case& c : cases) {
        Respond("bad", c.response);
        const std::string address = std::string(kBase) + "bad";
        for (const int loader : c.loaders) {
            SCOPED_TRACE(std::string(c.what) + ", loader " + std::to_string(loader));
            engine::LogCapture log;
            start(loader, address);
            // Here isDone means "ended", not "succeeded": it is true after a failure too, and
            // failure holds the reason. FetchPDB_VeskWebRequest differs and leaves isDone false.
            EXPECT_TRUE(request->isDone);
            // Looks for a part of the message, as the loader may put more text around the reason.
            EXPECT_NE(request->failure.find(c.reason), std::string::npos) << request->failure;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, address));
            EXPECT_EQ(MoleculeModel::atomsLocationlist, atoms);
            ASSERT_EQ(MoleculeModel::FieldLineList.size(), 1u);
            EXPECT_EQ(Meshes(), 0u);
        }
    }
}

TEST_F(LoadersTest, LoadJsonWWWReadsBothFieldLineFormatsWithTheOffset) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Both texts describe the same two lines, of two points and one point. In the line form "n"
    // opens a new line, and the one at the top must not leave an empty line behind; in the JSON
    // form a line is a flat run of x, y, z triples.
    const std::vector<Case> cases = {
        {"line form", "n\nv 1 2 3\nv 4 5 6\nn\nv 7 8 9\n"},
        {"JSON form", R"({"lines": [[1, 2, 3, 4, 5, 6], [7, 8, 9]]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoleculeModel::FieldLineList.clear();
        Respond("f.json", Reply(200, c.text, 2));
        Run(request->LoadJsonWWW(std::string(kBase) + "f.json", Vector3(10, 20, 30)));
        ASSERT_TRUE(request->isDone);
        EXPECT_EQ(request->failure, "");
        // The x of a point is negated before the offset is added, as for atoms: (1,2,3) with
        // offset (10,20,30) gives (10-1, 20+2, 30+3) = (9,22,33).
        const std::vector<std::vector<Vector3>> expected = {{Vector3(9, 22, 33), Vector3(6, 25, 36)},
                                                            {Vector3(3, 28, 39)}};
        EXPECT_EQ(MoleculeModel::FieldLineList, expected);
    }
}

TEST_F(LoadersTest, LoadJsonRequestWaitsInPlaceAndGivesUpAfterItsTimeOut) {
    Respond("f.json", Reply(200, R"({"lines": [[1, 2, 3]]})", 5));
    // An ordinary call, not a routine: it polls until the answer is complete and returns with the
    // lines stored. The five polls of delay pass inside it.
    request->LoadJsonRequest(std::string(kBase) + "f.json", Vector3(0.0f));
    // No frame ran.
    EXPECT_TRUE(request->isDone);
    EXPECT_EQ(request->failure, "");
    ASSERT_EQ(MoleculeModel::FieldLineList.size(), 1u);
    EXPECT_EQ(MoleculeModel::FieldLineList[0][0], Vector3(-1, 2, 3));

    // A server that never finishes its answer.
    Respond("slow.json", Reply(200, R"({"lines": [[1, 2, 3]]})", 1 << 30));
    const double saved = RequestPDB::jsonRequestTimeoutSeconds;
    // Shortened because the call blocks for the full limit when the answer never completes. The
    // old value is put back right after the call, since the setting is static.
    RequestPDB::jsonRequestTimeoutSeconds = 0.05;
    request->LoadJsonRequest(std::string(kBase) + "slow.json", Vector3(0.0f));
    RequestPDB::jsonRequestTimeoutSeconds = saved;
    EXPECT_TRUE(request->isDone);
    EXPECT_NE(request->failure.find("timed out"), std::string::npos) << request->failure;
    // The line from the first request is still there, so a time-out does not empty the list.
    EXPECT_EQ(MoleculeModel::FieldLineList[0][0], Vector3(-1, 2, 3));
}

TEST_F(LoadersTest, LoadOBJWWWBuildsTheMeshBesideTheMolecule) {
    Respond("s.obj", Reply(200, TriangleObj(2), 2));
    Run(request->LoadOBJWWW(std::string(kBase) + "s.obj"));
    ASSERT_TRUE(request->isDone);
    EXPECT_EQ(request->failure, "");
    // Two triangles in one file still make one mesh object.
    EXPECT_EQ(Meshes(), 1u);
}

TEST_F(LoadersTest, LoadOBJRequestTakesTheWholeFileElseTheNumberedPartsInOrder) {
    const fs::path folder = fs::path(BRIMVALE_TEST_DATA_DIR) / "obj-order";
    // Files from an earlier run must go: this test later writes mesh.obj, and if it were still
    // there it would win over the parts.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string base = (folder / "mesh").string();
    // Part 2 is written before part 0, so loading in order of creation would fail the check on
    // vertex counts.
    ASSERT_TRUE(engine::Files::WriteAllText(base + "2.obj", TriangleObj(2)));
    ASSERT_TRUE(engine::Files::WriteAllText(base + "0.obj", TriangleObj(1)));
    ASSERT_TRUE(engine::Files::WriteAllText(base + "7.obj", TriangleObj(3)));
    {
        engine::LogCapture log;
        request->LoadOBJRequest(base);
        EXPECT_TRUE(log.Contains("name:" + base + ".obj"));
        EXPECT_TRUE(log.Contains("file complet :" + base + ".obj"));
        // Part 1 is missing, and the gap must not stop the search before part 2.
        ASSERT_EQ(Meshes(), 2u);
        // 0 then 2; 7 is past the last part looked for.
        auto vertices = [&](int child) {
            auto* filter = surfaces->transform()->GetChild(child)->gameObject()->GetComponent<engine::MeshFilter>();
            EXPECT_NE(filter, nullptr);
            // EXPECT_NE does not leave the function, so a missing filter or mesh gives 0 here
            // instead of a null access.
            return filter && filter->mesh() ? filter->mesh()->vertexCount() : 0;
        };
        // The parts differ in size, which tells them apart: part 0 has 3 vertices, part 2 has 6,
        // and part 7 would have 9.
        EXPECT_EQ(vertices(0), 3);
        EXPECT_EQ(vertices(1), 6);
    }
    // The whole file wins over its parts.
    ASSERT_TRUE(engine::Files::WriteAllText(base + ".obj", TriangleObj(3)));
    {
        engine::LogCapture log;
        request->LoadOBJRequest(base);
        EXPECT_TRUE(log.Contains("Generate new OBJ from " + base + ".obj"));
        // The newline matters: the expected line above also contains "new OBJ", but followed by "
        // from", so it does not match.
        EXPECT_FALSE(log.Contains("new OBJ\n"));
        // The two meshes of the first call stay, and the whole file adds one. Loading the parts
        // again would have given more.
        EXPECT_EQ(Meshes(), 3u);
    }
    // Nothing there: only the two lines.
    {
        engine::LogCapture log;
        request->LoadOBJRequest((folder / "none").string());
        EXPECT_EQ(Meshes(), 3u);
        EXPECT_EQ(log.entries().size(), 2u);
    }
}

TEST_F(LoadersTest, LocalLoadersOfMissingFilesWarnAndBuildNothing) {
    engine::LogCapture log;
    // The path is given without an ending; the loader adds .pdb, as the warning shows.
    request->LoadPDBAnim((fs::path(BRIMVALE_TEST_DATA_DIR) / "no-such").string());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no-such.pdb"));
    request->LoadPDBResource("NoSuchResource");
    EXPECT_TRUE(request->isDone);
    EXPECT_NE(request->failure.find("no such text resource"), std::string::npos);
    // Gives a creation that was started by mistake some frames to run before the store is checked.
    harness.Step(3);
    EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());
}

TEST_F(LoadersTest, TheBackgroundReaderGivesTheWholeTextOrNothingForAMissingFile) {
    const fs::path file = fs::path(BRIMVALE_TEST_DATA_DIR) / "whole.txt";
    // 100,023 characters with no line break at the end, so a reader that stops early or adds a
    // final newline would be noticed.
    const std::string content = "first line\nsecond line\n" + std::string(100000, 'x');
    ASSERT_TRUE(engine::Files::WriteAllText(file, content));

    // A static function has no captures that could go out of scope. The path is taken by value and
    // so lives in the coroutine frame, while out and done are references and must outlive the
    // routine.
    struct Read {
        static engine::Routine Into(std::string path, std::string& out, bool& done) {
            out = co_await RequestPDB::ReadTextFileInBackgroundThread(std::move(path));
            done = true;
        }
    };
    // Not empty at the start, so the empty text below must have come from the reader.
    std::string text = "unset";
    bool done = false;
    engine::LogCapture log;
    const std::string missing = (fs::path(BRIMVALE_TEST_DATA_DIR) / "missing.txt").string();
    request->StartCoroutine(Read::Into(missing, text, done));
    // At once, without a worker.
    EXPECT_TRUE(done);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "This file path is invalid tho: '" + missing + "'"));

    done = false;
    request->StartCoroutine(Read::Into(file.string(), text, done));
    // A worker thread reads the file, so the number of frames needed is unknown and the wait goes
    // by real time.
    ASSERT_TRUE(harness.StepUntilReal([&] { return done; }, 20.0));
    EXPECT_EQ(text, content);
}

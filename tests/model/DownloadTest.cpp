// The structure download against a local HTTP server started by the test: success, HTTP and
// network errors, time-out, refused ids, and a malformed file that must not replace the store.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/net/Http.hpp"
#include "model/ControlMolecule.hpp"
#include "model/RequestPDB.hpp"
#include "ModelFixture.hpp"
#include "StructureServer.hpp"

using namespace model_test;
using Molecule::Control::ControlMolecule;
using Molecule::Model::MoleculeModel;
using ParseData::ParsePDB::RequestPDB;

// Stands outside the unnamed namespace to keep external linkage, so another source file can link
// to it.
std::string FixtureTextForServer() { return FixtureText(); }

namespace {

// Puts a RequestPDB and a ControlMolecule on one object and links them both ways: the request
// hands its text to the builder, and the builder reports back through the request.
class DownloadTest : public ModelTest {
protected:
    engine::TestHarness harness;
    RequestPDB* request = nullptr;
    ControlMolecule* builder = nullptr;

    void SetUp() override {
        ModelTest::SetUp();
        auto* loader = engine::GameObject::Create("Loader");
        request = loader->AddComponent<RequestPDB>();
        builder = loader->AddComponent<ControlMolecule>();
        request->CtrlMol = builder->ref<ControlMolecule>();
        builder->request = request->ref<RequestPDB>();
    }
    void TearDown() override {
        // Http is used through static calls, so its state would otherwise carry over into the next
        // test.
        engine::Http::Reset();
        ModelTest::TearDown();
    }

    // Runs the fetch to its end; false when it did not end within the time.
    bool Fetch(const std::string& url, const std::string& id) {
        auto routine = request->StartCoroutine(request->FetchPDB_VeskWebRequest(url, id, builder));
        // The limit is real time rather than a number of frames, because the answer comes over a
        // real socket and does not depend on the stepping.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (routine.running() && std::chrono::steady_clock::now() < deadline) {
            harness.Step();
            // Keeps the loop from spinning at full speed while the server answers.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !routine.running();
    }
};

}  // namespace

TEST_F(DownloadTest, DownloadsReadsAndBuildsTheEntry) {
    StructureServer server;
    engine::LogCapture log;
    ASSERT_TRUE(Fetch(server.base(), "TeSt"));
    EXPECT_TRUE(request->isDone);
    // The id is put in lower case and given the ending .ent before it is added to the base
    // address.
    EXPECT_EQ(server.lastPath(), "/Brimvale/data/PDBs/test.ent");
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 27u);
    EXPECT_EQ(MoleculeModel::residueDictionaries.size(), 7u);
    EXPECT_NEAR(MoleculeModel::Center.x, 0.0f, 1e-4f);
    EXPECT_TRUE(log.Contains("Creada"));
}

TEST_F(DownloadTest, FailuresEndWithIsDoneFalseAndTheStoreUntouched) {
    StructureServer server;
    // Fills the store first, so that "untouched" is checked against 27 real positions and not
    // against an empty list.
    ASSERT_TRUE(Fetch(server.base(), "test"));
    ASSERT_TRUE(request->isDone);
    const auto positions = MoleculeModel::atomsLocationlist;

    struct Case {
        const char* what;
        std::string url;
        std::string id;
        const char* logged;
    };
    // The cases fail at successive stages: the server's status, the connection, and the reading of
    // a text that did arrive.
    const Case cases[] = {
        {"HTTP 404", server.base(), "9zzz", "9zzz.ent: HTTP/1.1 404"},
        {"closed port", "http://127.0.0.1:" + std::to_string(StructureServer::ClosedPort()) + "/Brimvale/data/PDBs/", "test",
         "RequestPDB::FetchPDB_VeskWebRequest > http://127.0.0.1:"},
        {"malformed file", server.base(), "broken", "broken.ent: line 1: ATOM record: y coordinate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        // Raised by hand so that the false below must have been written by this fetch and is not a
        // leftover.
        request->isDone = true;
        ASSERT_TRUE(Fetch(c.url, c.id));
        EXPECT_FALSE(request->isDone);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        // This is the line a successful fetch logs.
        EXPECT_FALSE(log.Contains("Creada"));
        EXPECT_EQ(MoleculeModel::atomsLocationlist, positions);
    }
}

TEST_F(DownloadTest, RefusesIdsThatAreNoPlainEntryCode) {
    StructureServer server;
    // Covers an empty id, characters that would alter the path or query, and 17 letters, one more
    // than the longest accepted id below.
    for (const char* id : {"", "../test", "te st", "test.ent", "test?x=1", "a%2fb", "ABCDEFGHIJKLMNOPQ"}) {
        SCOPED_TRACE(id);
        engine::LogCapture log;
        request->isDone = true;
        ASSERT_TRUE(Fetch(server.base(), id));
        EXPECT_FALSE(request->isDone);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused entry id"));
    }
    // The refusal comes before any request is sent, so the server has seen nothing.
    EXPECT_EQ(server.hits(), 0);
    EXPECT_TRUE(RequestPDB::IsValidEntryId("6VSB"));
    EXPECT_TRUE(RequestPDB::IsValidEntryId("my_entry-2"));
    EXPECT_TRUE(RequestPDB::IsValidEntryId("ABCDEFGHIJKLMNOP"));
}

TEST_F(DownloadTest, ASilentServerTimesOut) {
    StructureServer server;
    const double saved = RequestPDB::downloadTimeoutSeconds;
    RequestPDB::downloadTimeoutSeconds = 0.3;
    engine::LogCapture log;
    const bool ended = Fetch(server.base(), "slow");
    // The limit is static, so it is put back before the first ASSERT, which would leave the test
    // on failure and keep 0.3 seconds for the tests after it.
    RequestPDB::downloadTimeoutSeconds = saved;
    ASSERT_TRUE(ended);
    EXPECT_FALSE(request->isDone);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "timed out"));
}

TEST_F(DownloadTest, NoBuilderLinkedFailsCleanly) {
    StructureServer server;
    // Fetch still passes the builder as an argument, yet the fetch must fail: the CtrlMol link is
    // what counts.
    request->CtrlMol = {};
    engine::LogCapture log;
    ASSERT_TRUE(Fetch(server.base(), "test"));
    EXPECT_FALSE(request->isDone);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no ControlMolecule linked"));
    EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());
}

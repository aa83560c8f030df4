// The demo paths of the embedded server: the entry form, the fetched entry, the demo scenes'
// files, and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/server/DataServer.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Http.hpp"
#include "services/TestSupport.hpp"

using dataserver::DataServer;
using dataserver::DataServerOptions;

namespace fs = std::filesystem;

namespace {

// Drives the demo addresses of the server through real HTTP: posting an entry code makes that
// entry readable under /pdb_files, and /Scenes serves files from two scene folders. Each test gets
// a fresh server and a freshly written second folder, so nothing posted in one test is visible in
// another. Ordinary requests go through the Http client, and paths meant to break out go raw.
const fs::path kScenes = fs::path(BRIMVALE_PDB_DIR) / ".." / "scenes";

class DemoServerTest : public ::testing::Test {
protected:
    std::unique_ptr<DataServer> server;
    fs::path generated;

    void SetUp() override {
        engine::Log::SetEcho(false);
        // A second folder, as the demoscenes tool fills it; one per test, since the tests of
        // this program run at the same time.
        generated = fs::path(BRIMVALE_TEST_DATA_DIR) / "generated-scenes" /
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left behind; a folder that doesn't exist is no error here.
        fs::remove_all(generated);
        // Has to come before canonical() below, which throws for a path that doesn't exist.
        ASSERT_TRUE(engine::Files::WriteAllText(generated / "fieldlines" / "fieldline.json", R"({"lines": []})"));
        DataServerOptions options{BRIMVALE_PDB_DIR, 0, 1.0f, "", ""};
        // Resolves the ".." in kScenes, so the server gets plain absolute folders. The test of
        // scene files reads one file from each.
        options.sceneFolders = {fs::canonical(kScenes), fs::canonical(generated)};
        server = std::make_unique<DataServer>(options);
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        // The client lets go of its connections before the server goes away.
        engine::Http::Reset();
        server.reset();
    }

    // Sends the body exactly as given, so a test can leave out the field or write its own escapes.
    // Send only starts the request; WaitFor makes the returned one ready to inspect.
    engine::HttpRequestPtr Post(const std::string& body) {
        auto request = std::make_shared<engine::HttpRequest>("POST", server->baseUrl() + DataServer::kFetchPath);
        request->body = body;
        request->contentType = "application/x-www-form-urlencoded";
        engine::Http::Send(request);
        engine::Http::WaitFor(request);
        return request;
    }
    engine::HttpRequestPtr Get(const std::string& path) { return engine::Http::GetBlocking(server->baseUrl() + path); }
    // The path as sent, without the client's normalising.
    std::string Raw(const std::string& path) {
        return testsupport::RawExchange(server->port(), "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    }
};

}  // namespace

TEST_F(DemoServerTest, APostedEntryCodeBecomesReadableAsAPdbFile) {
    // The entry is in the PDB folder from the start, yet it must not be readable here until its
    // code is posted.
    auto before = Get("/pdb_files/1ubq.pdb");
    EXPECT_EQ(before->responseCode(), 404);
    // Posted in upper case and read back in lower case, so the server has to treat both as the
    // same entry.
    auto form = engine::Http::PostForm(server->baseUrl() + DataServer::kFetchPath, {{"pdbID", "1UBQ"}});
    engine::Http::WaitFor(form);
    ASSERT_TRUE(form->succeeded()) << form->error();
    auto file = Get("/pdb_files/1ubq.pdb");
    ASSERT_TRUE(file->succeeded()) << file->error();
    // ReadAllText returns an optional. If the reference file can't be read the comparison fails
    // instead of matching an empty text.
    EXPECT_EQ(file->text(), engine::Files::ReadAllText(fs::path(BRIMVALE_PDB_DIR) / "1ubq.pdb"));
    // Only that entry.
    EXPECT_EQ(Get("/pdb_files/6lu7.pdb")->responseCode(), 404);
}

TEST_F(DemoServerTest, BadEntryCodesGetAClearHttpError) {
    struct Case {
        std::string body;
        long status;
        std::string says;
    };
    // Malformed codes give 400, while a well-formed code that isn't in the folder gives 404.
    // "1ubq1" is one character too long, and "..%2F..%2Fetc" decodes to "../../etc".
    const std::vector<Case> cases = {
        {"pdbID=", 400, "Not an entry code: \"\""},
        {"pdbID=zzzz", 404, "Unknown entry code zzzz"},
        {"pdbID=..%2F..%2Fetc", 400, "Not an entry code"},
        {"pdbID=1ubq1", 400, "Not an entry code"},
        {"other=1ubq", 400, "No field pdbID"},
    };
    for (const Case& c : cases) {
        auto answer = Post(c.body);
        EXPECT_EQ(answer->responseCode(), c.status) << c.body;
        EXPECT_NE(answer->text().find(c.says), std::string::npos) << c.body << ": " << answer->text();
    }
    // An empty code still asks for its file, which is not there.
    auto file = Get("/pdb_files/.pdb");
    EXPECT_EQ(file->responseCode(), 404);
    EXPECT_NE(file->text().find("post its code to FetchPDB.php first"), std::string::npos);
}

TEST_F(DemoServerTest, SceneFilesComeFromTheSceneFoldersAndNothingOutsideThem) {
    auto entry = Get("/Scenes/1KX2/1KX2.pdb");
    ASSERT_TRUE(entry->succeeded()) << entry->error();
    EXPECT_EQ(entry->text(), engine::Files::ReadAllText(kScenes / "1KX2" / "1KX2.pdb"));
    // Shows that the file compared above has real content, which equality alone would not prove.
    EXPECT_NE(entry->text().find("HETATM"), std::string::npos);
    auto generatedFile = Get("/Scenes/fieldlines/fieldline.json");
    ASSERT_TRUE(generatedFile->succeeded());
    EXPECT_EQ(generatedFile->text(), R"({"lines": []})");

    // Besides the ways out of the folder, the list has a directory and a missing file. Any answer
    // other than 200 will do, as long as it carries no atom records.
    for (const char* path : {"/Scenes/../pdb/1ubq.pdb", "/Scenes/%2e%2e/pdb/1ubq.pdb", "/Scenes/1KX2/../../pdb/1ubq.pdb",
                             "/Scenes//etc/passwd", "/Scenes/1KX2", "/Scenes/1KX2/none.pdb"}) {
        const std::string answer = Raw(path);
        EXPECT_EQ(answer.find("HTTP/1.1 200"), std::string::npos) << path << "\n" << answer.substr(0, 200);
        EXPECT_EQ(answer.find("ATOM"), std::string::npos) << path;
    }
}

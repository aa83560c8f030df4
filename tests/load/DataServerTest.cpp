// The embedded catalogue server on the project's PDB folder, and what it refuses.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "services/TestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Http.hpp"
#include "app/server/DataServer.hpp"

using namespace engine;
using namespace dataserver;

namespace {

// Checks the catalogue server end to end over local sockets, and the PDB header parsing behind it
// by direct calls. The fixture's tests share one server on the project's PDB folder, so they only
// read from it; tests that plug in a renderer, need a fixed port or bring their own files start a
// server of their own. Requests go either through the Http client or as raw bytes through
// RawExchange, which the tests use where the exact spelling of a path or a broken request matters.
// Expected ids come from the folder itself, while titles and dates are compared with a few known
// entries.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Writes the request by hand so that dot segments and percent escapes reach the server exactly as
// spelled. "Connection: close" asks the server to end the connection after its answer.
std::string Get(int port, const std::string& path) {
    return testsupport::RawExchange(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// The headers end at the first blank line, and the 4 skips its two CR LF pairs. An answer without
// that blank line counts as having no body.
std::string BodyOf(const std::string& answer) {
    auto end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

class DataServerOnPdbFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Port 0 lets the system pick a free port, so parallel runs don't collide; the tests read
        // the real one back through port() or baseUrl(). The 1.0f is the version that the version
        // file must announce.
        server_ = new DataServer({BRIMVALE_PDB_DIR, 0, 1.0f, "", ""});
        ASSERT_TRUE(server_->Start());
    }
    static void TearDownTestSuite() {
        Http::Reset();  // closes the client's kept-alive connections first
        delete server_;
        server_ = nullptr;
    }
    static DataServer* server_;
};
DataServer* DataServerOnPdbFolder::server_ = nullptr;

}  // namespace

TEST_F(DataServerOnPdbFolder, CatalogueListsEveryFileWithIdTitleAndReleaseDate) {
    Http::Reset();
    auto request = Http::GetBlocking(server_->baseUrl() + DataServer::kCataloguePath);
    ASSERT_TRUE(request->succeeded()) << request->error();
    nlohmann::json list = nlohmann::json::parse(request->text());
    ASSERT_TRUE(list.is_array());

    // The folder is the reference: "6vsb.pdb" gives the id "6VSB". Every directory entry counts,
    // so a stray file in the folder that the server does not list makes this test fail.
    std::set<std::string> expectedIds;
    for (auto& item : std::filesystem::directory_iterator(BRIMVALE_PDB_DIR)) {
        std::string stem = item.path().stem().string();
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char first.
        for (auto& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        expectedIds.insert(stem);
    }
    std::map<std::string, std::pair<std::string, std::string>> listed;  // id -> title, date
    // YYYY-MM-DD
    auto isDate = [](const std::string& text) {
        // The length test has to come first, because the index checks after it rely on ten
        // characters being there.
        if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
        // Positions 4 and 7 are the dashes. Only the shape is checked, so "2020-99-99" would pass
        // too.
        for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        return true;
    };
    // Desc holds two lines, as in "TITLE\nRelease date\t2020-02-05". The loop cuts it at the first
    // line break and checks each half.
    for (auto& entry : list) {
        std::string id = entry.at("ID").get<std::string>();
        std::string desc = entry.at("Desc").get<std::string>();
        auto lineBreak = desc.find('\n');
        ASSERT_NE(lineBreak, std::string::npos) << id;
        std::string title = desc.substr(0, lineBreak);
        std::string dateLine = desc.substr(lineBreak + 1);
        // rfind with position 0 can only match at the very start, so this is a prefix test.
        ASSERT_EQ(dateLine.rfind("Release date\t", 0), 0u) << id << ": " << dateLine;
        // "Release date" has 12 characters and the tab makes 13, so the rest is the date alone.
        std::string release = dateLine.substr(13);
        EXPECT_TRUE(isDate(release)) << id << ": " << release;
        EXPECT_FALSE(title.empty()) << id;
        listed[id] = {title, release};
    }
    std::set<std::string> listedIds;
    for (auto& [id, value] : listed) listedIds.insert(id);
    EXPECT_EQ(listedIds, expectedIds);
    // The set comparison can't see duplicates, because an id listed twice collapses into one key
    // of the map. Comparing the raw list size catches that.
    EXPECT_EQ(list.size(), expectedIds.size());

    struct Case {
        std::string id, title, date;
    };
    // These entries pin down exact values. A TITLE record has room for 70 characters, so the long
    // 6WPS title only comes out whole if its continuation lines are joined.
    std::vector<Case> cases = {
        {"6LU7", "THE CRYSTAL STRUCTURE OF COVID-19 MAIN PROTEASE IN COMPLEX WITH AN INHIBITOR N3", "2020-02-05"},
        // No REVDAT record: the deposition date stands in.
        {"6VSB", "PREFUSION COVID-19 SPIKE GLYCOPROTEIN WITH A SINGLE RECEPTOR-BINDING DOMAIN UP", "2020-02-10"},
        {"1UBQ", "STRUCTURE OF UBIQUITIN REFINED AT 1.8 ANGSTROMS RESOLUTION", "1987-04-16"},
        // Continuation lines of later revisions are not the initial release.
        {"430D", "STRUCTURE OF SARCIN/RICIN LOOP FROM RAT 28S RRNA", "1998-10-07"},
        {"6WPS", "STRUCTURE OF THE SARS-COV-2 SPIKE GLYCOPROTEIN IN COMPLEX WITH THE S309 NEUTRALIZING ANTIBODY FAB FRAGMENT",
         "2020-05-27"},
    };
    for (auto& c : cases) {
        // The lookup below with operator[] would insert an empty title and date for a missing id,
        // so presence is asserted first.
        ASSERT_TRUE(listed.count(c.id)) << c.id;
        EXPECT_EQ(listed[c.id].first, c.title) << c.id;
        EXPECT_EQ(listed[c.id].second, c.date) << c.id;
    }
}

// The request asks for "6vsb.ent" while the file on disk is "6vsb.pdb", so this also covers the
// change of extension between the address and the folder.
TEST_F(DataServerOnPdbFolder, StructureFileIsByteIdentical) {
    Http::Reset();
    auto request = Http::GetBlocking(server_->baseUrl() + DataServer::kStructurePath + "6vsb.ent");
    ASSERT_TRUE(request->succeeded()) << request->error();
    std::string original = ReadFile(std::filesystem::path(BRIMVALE_PDB_DIR) / "6vsb.pdb");
    ASSERT_EQ(request->text().size(), original.size());
    // EXPECT_TRUE on the comparison keeps a mismatch from printing two whole structure files,
    // which EXPECT_EQ would do.
    EXPECT_TRUE(request->text() == original);
}

TEST_F(DataServerOnPdbFolder, PathsOutsideTheFolderAndUnknownIdsGet404) {
    // The first paths climb out of the folder with dots, plain or escaped: "%2e%2e%2f" decodes to
    // "../", in either letter case. A double slash matters because joining an absolute path to a
    // std::filesystem path replaces the folder. The rest are an unknown id, wrong, missing or
    // doubled extensions, the bare folder and addresses outside the structure path.
    const std::vector<std::string> paths = {
        "/Brimvale/data/PDBs/../../etc/passwd",
        "/Brimvale/data/PDBs/../../../../../../etc/passwd",
        "/Brimvale/data/PDBs/%2e%2e/%2e%2e/etc/passwd",
        "/Brimvale/data/PDBs/%2e%2e%2f%2e%2e%2fetc%2fpasswd",
        "/Brimvale/data/PDBs/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.ent",
        "/Brimvale/data/PDBs/..%2f..%2f6lu7.pdb",
        "/Brimvale/data/PDBs/%2e%2e.ent",
        "/Brimvale/data/PDBs/..%2F6vsb.ent",
        "/Brimvale/data/PDBs//etc/passwd.ent",
        "/Brimvale/data/PDBs/zzzz.ent",
        "/Brimvale/data/PDBs/6lu7.pdb",
        "/Brimvale/data/PDBs/6lu7",
        "/Brimvale/data/PDBs/",
        "/Brimvale/data/PDBs/6lu7.pdb.ent",
        "/etc/passwd",
        "/6lu7.pdb",
        "/Brimvale/data/",
    };
    for (auto& path : paths) {
        std::string answer = Get(server_->port(), path);
        EXPECT_EQ(testsupport::StatusOf(answer), 404) << path << "\n" << answer.substr(0, 200);
        // The body is searched as well as the status, so file content sent along with a 404 would
        // still fail the test. "root:" is typical of a passwd file and "ATOM  " of a structure
        // file.
        EXPECT_EQ(BodyOf(answer).find("root:"), std::string::npos) << path;
        EXPECT_EQ(BodyOf(answer).find("ATOM  "), std::string::npos) << path;
    }
    // The counter-check: without it, a server that answers 404 to everything would pass.
    EXPECT_EQ(testsupport::StatusOf(Get(server_->port(), "/Brimvale/data/PDBs/6lu7.ent")), 200);
}

TEST_F(DataServerOnPdbFolder, StaysUpAfterMalformedRequests) {
    struct Case {
        std::string request;
        bool refused;  // must not get a success answer
    };
    // The request with a zero byte is built with an explicit length, since a plain C string would
    // end at "GET /"; the -1 drops the literal's own terminator. The POST promises 100 bytes and
    // sends 5, so its body never completes. Where refused is false, any outcome is accepted.
    const std::vector<Case> cases = {
        {"\r\n\r\n", true},
        {"GARBAGE\r\n\r\n", true},
        {"GET\r\n\r\n", true},
        {"GET /Brimvale/data/data.json HTTP/9.9\r\n\r\n", false},
        {"GET /Brimvale/data/data.json HTTP/1.1\r\nContent-Length: -5\r\n\r\n", false},
        {"GET /Brimvale/data/data.json HTTP/1.1\r\nHost: " + std::string(100000, 'a') + "\r\n\r\n", true},
        {std::string("GET /\0\xff\xfe HTTP/1.1\r\n\r\n", sizeof "GET /\0\xff\xfe HTTP/1.1\r\n\r\n" - 1), true},
        {"POST /Brimvale/data/data.json HTTP/1.1\r\nContent-Length: 100\r\n\r\nshort", true},
        {"GET /Brimvale/data/PDBs/%zz.ent HTTP/1.1\r\n\r\n", true},
    };
    for (auto& c : cases) {
        std::string answer = testsupport::RawExchange(server_->port(), c.request, 300);
        int status = testsupport::StatusOf(answer);
        if (c.refused) {
            // Status 0 counts as a refusal along with 400 and above. The message shows 60
            // characters of the request, which keeps the 100000-character Host value out of the
            // output.
            EXPECT_TRUE(status == 0 || status >= 400) << c.request.substr(0, 60) << " -> " << status;
        }
    }
    // This is the main point of the test: after all the broken input the same server still runs
    // and still answers a normal request.
    EXPECT_TRUE(server_->running());
    EXPECT_EQ(testsupport::StatusOf(Get(server_->port(), DataServer::kCataloguePath)), 200);
}

TEST_F(DataServerOnPdbFolder, VersionFileAnnouncesTheAppVersion) {
    std::string answer = Get(server_->port(), DataServer::kVersionPath);
    ASSERT_EQ(testsupport::StatusOf(answer), 200);
    // Invalid JSON makes parse throw, and a missing key makes at() throw; gtest reports either as
    // a failure of this test.
    auto version = nlohmann::json::parse(BodyOf(answer));
    EXPECT_FLOAT_EQ(version.at("version").get<float>(), 1.0f);
    EXPECT_TRUE(version.at("pathDownload").is_string());
    EXPECT_TRUE(version.at("notas").is_string());
}

// Uses its own server because a renderer, once set, would stay on the shared one and affect other
// tests.
TEST(DataServer, ThumbnailsAre404UntilARendererIsPluggedIn) {
    DataServer server({BRIMVALE_PDB_DIR, 0, 1.0f, "", ""});
    ASSERT_TRUE(server.Start());
    const std::string thumb = std::string(DataServer::kThumbnailPath) + "?type=mine&id=6lu7_BU";
    EXPECT_EQ(testsupport::StatusOf(Get(server.port(), thumb)), 404);

    // The count is atomic because the renderer runs while this thread is waiting in the exchange,
    // so on another thread.
    std::atomic<int> calls{0};
    server.SetThumbnailRenderer([&calls](const std::string& id) -> std::optional<std::string> {
        ++calls;
        // A renderer that returns nullopt stands for an entry without a picture, which the client
        // must see as 404.
        if (id == "1ubq") return std::nullopt;
        return "PNG:" + id;
    });
    std::string answer = Get(server.port(), thumb);
    EXPECT_EQ(testsupport::StatusOf(answer), 200);
    // The id in the query is "6lu7_BU" but the renderer receives "6lu7", so the suffix is cut off
    // before the call.
    EXPECT_EQ(BodyOf(answer), "PNG:6lu7");
    EXPECT_EQ(testsupport::StatusOf(Get(server.port(), std::string(DataServer::kThumbnailPath) + "?type=mine&id=1ubq_BU")), 404);
    // One call for 6lu7 and one for 1ubq. The first request came before the renderer was set and
    // doesn't count.
    EXPECT_EQ(calls.load(), 2);
    // Each query breaks one condition: an id not in the folder, no "_BU" suffix, another type, no
    // type, and an escaped path in the id. The count must stay at 2 afterwards.
    for (auto query : {"?type=mine&id=zzzz_BU", "?type=mine&id=6lu7", "?type=other&id=6lu7_BU", "?id=6lu7_BU",
                       "?type=mine&id=..%2f6lu7_BU"}) {
        EXPECT_EQ(testsupport::StatusOf(Get(server.port(), std::string(DataServer::kThumbnailPath) + query)), 404)
            << query;
    }
    EXPECT_EQ(calls.load(), 2) << "unknown ids never reach the renderer";
}

TEST(DataServer, ListsOnlyFilesReallyInsideItsFolder) {
    testsupport::TempDir dir;
    // The file is called "mine" but its HEADER says 9ZZZ. The header wins, so it is listed and
    // served as 9zzz.
    dir.Write("mine.pdb",
              "HEADER    TEST PROTEIN                            01-JAN-21   9ZZZ              \n"
              "TITLE     A SMALL TEST                                                          \n"
              "ATOM      1  N   ALA A   1      11.104   6.134  -6.504  1.00  0.00           N\n");
    dir.Write("noheader.pdb", "ATOM      1  N   ALA A   1      11.104   6.134  -6.504  1.00  0.00           N\n");
    // Has a valid HEADER but the wrong extension, so 8ZZZ must not show up among the two entries.
    dir.Write("notes.txt", "HEADER    TEXT                                    01-JAN-21   8ZZZ\n");
    // Both links sit inside the folder but lead out of it. The first points at a real entry, so
    // only its location can be the reason to leave it out.
    std::filesystem::create_symlink(std::filesystem::path(BRIMVALE_PDB_DIR) / "1ubq.pdb", dir.path() / "outside.pdb");
    std::filesystem::create_symlink("/etc/passwd", dir.path() / "passwd.ent");

    // Created before the server so that warnings logged while the folder is read are captured.
    LogCapture log;
    DataServer server({dir.path(), 0, 1.0f, "", ""});
    ASSERT_TRUE(server.Start());
    // Fatal, because the next lines index entries 0 and 1. Directory iteration has no set order,
    // so fixed positions require the catalogue to order its entries itself.
    ASSERT_EQ(server.catalogue().entries().size(), 2u);
    EXPECT_EQ(server.catalogue().entries()[0].header.id, "9ZZZ");
    EXPECT_EQ(server.catalogue().entries()[0].header.releaseDate, "2021-01-01");
    EXPECT_EQ(server.catalogue().entries()[1].header.id, "NOHEADER");  // listed under its stem
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "noheader.pdb:1: no HEADER record with an id code; listed as NOHEADER"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside.pdb lies outside"));

    EXPECT_EQ(testsupport::StatusOf(Get(server.port(), "/Brimvale/data/PDBs/9zzz.ent")), 200);
    // The linked entry must be unreachable both under the id in its target's name and, next, under
    // the link's own name.
    EXPECT_EQ(testsupport::StatusOf(Get(server.port(), "/Brimvale/data/PDBs/1ubq.ent")), 404);
    EXPECT_EQ(testsupport::StatusOf(Get(server.port(), "/Brimvale/data/PDBs/outside.ent")), 404);
    EXPECT_EQ(testsupport::StatusOf(Get(server.port(), "/Brimvale/data/PDBs/passwd.ent")), 404);
}

TEST(DataServer, BindsAGivenPortAndReportsABusyOne) {
    int port = testsupport::ClosedPort();
    DataServer first({BRIMVALE_PDB_DIR, port, 1.0f, "", ""});
    ASSERT_TRUE(first.Start());
    EXPECT_EQ(first.port(), port);
    // The base address has no trailing slash; paths such as kCataloguePath bring their own.
    EXPECT_EQ(first.baseUrl(), "http://127.0.0.1:" + std::to_string(port));

    LogCapture log;
    // The first server is still alive here and holds the port. Start() must report that by
    // returning false and logging an error.
    DataServer second({BRIMVALE_PDB_DIR, port, 1.0f, "", ""});
    EXPECT_FALSE(second.Start());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DataServer: cannot listen on 127.0.0.1:" + std::to_string(port)));
}

TEST(PdbHeader, Dates) {
    struct Case {
        std::string pdb, iso;
    };
    // Two-digit years turn over at 70: 70 to 99 become 19xx and 00 to 69 become 20xx, so
    // "31-DEC-69" gives 2069. A one-digit day, an unknown month, letters for the day, day 00 and
    // empty text give an empty string.
    std::vector<Case> cases = {{"05-FEB-20", "2020-02-05"}, {"16-APR-87", "1987-04-16"}, {"01-JAN-70", "1970-01-01"},
                               {"31-DEC-69", "2069-12-31"}, {"5-FEB-20", ""},          {"05-XYZ-20", ""},
                               {"AB-FEB-20", ""},           {"00-FEB-20", ""},         {"", ""}};
    for (auto& c : cases) EXPECT_EQ(PdbDateToIso(c.pdb), c.iso) << c.pdb;
}

TEST(PdbHeader, FilesAsRealFoldersHoldThem) {
    // The id code starts at offset 62 of this line, which is where the case with a bad id cuts it.
    const std::string header = "HEADER    VIRAL PROTEIN                           05-FEB-20   6ABC              ";
    const std::string atom = "ATOM      1  N   ALA A   1      11.104   6.134  -6.504  1.00  0.00           N";
    struct Case {
        const char* what;
        std::string file;
        std::string text;
        std::optional<PdbHeader> expected;  // nullopt: left out
    };
    // A lone byte E9 is not valid UTF-8, so it is read as Latin-1 and becomes C3 A9; a title
    // already in UTF-8 must not be converted twice. In the CR-only case the 2 is a continuation
    // number and not part of the title. The id literal is split after "\xe9" because the hex
    // escape would otherwise swallow the B and C that follow.
    const std::vector<Case> cases = {
        {"a Latin-1 title", "latin.pdb", header + "\nTITLE     PROT\xe9INE\n" + atom + "\n",
         PdbHeader{"6ABC", "PROT\xc3\xa9INE", "2020-02-05"}},
        {"a UTF-8 title stays", "utf8.pdb", header + "\nTITLE     PROT\xc3\xa9INE\n" + atom + "\n",
         PdbHeader{"6ABC", "PROT\xc3\xa9INE", "2020-02-05"}},
        {"CR-only line ends", "cr.pdb", header + "\rTITLE     ONE\rTITLE    2 TWO\r" + atom + "\r",
         PdbHeader{"6ABC", "ONE TWO", "2020-02-05"}},
        {"CRLF line ends", "crlf.pdb", header + "\r\nTITLE     ONE\r\n" + atom + "\r\n",
         PdbHeader{"6ABC", "ONE", "2020-02-05"}},
        {"no HEADER: the stem, dated by the file", "1abc.pdb", "TITLE     ORPHAN\n" + atom + "\n",
         PdbHeader{"1ABC", "ORPHAN", "", true}},
        {"a HEADER without an id code", "short.ent", "HEADER    X\n" + atom + "\n", PdbHeader{"SHORT", "", "", true}},
        {"a Latin-1 byte in the id", "bad.pdb", header.substr(0, 62) + "6\xe9" "BC\n" + atom + "\n", std::nullopt},
        {"a stem that is no entry code", "two words.pdb", atom + "\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const auto path = dir.Write(c.file, c.text);
        std::string reason;
        const auto read = ReadPdbHeaderOfFile(path, &reason);
        // After this check, read holds a value whenever one is expected, so the dereferences below
        // are valid.
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << reason;
        if (!c.expected) {
            EXPECT_NE(reason.find("is not an entry code"), std::string::npos) << reason;
            continue;
        }
        EXPECT_EQ(read->id, c.expected->id);
        EXPECT_EQ(read->title, c.expected->title);
        EXPECT_EQ(read->idFromFileName, c.expected->idFromFileName);
        if (!c.expected->releaseDate.empty()) {
            EXPECT_EQ(read->releaseDate, c.expected->releaseDate);
        } else {
            // The file was written moments ago, so its date can't be in the table. Only the length
            // and the century are checked.
            EXPECT_EQ(read->releaseDate.size(), 10u) << read->releaseDate;  // the file's date, YYYY-MM-DD
            EXPECT_EQ(read->releaseDate.substr(0, 2), "20");
        }
    }
}

TEST(PdbHeader, OneBadFileNeverTakesDownTheCatalogue) {
    testsupport::TempDir dir;
    // The bytes E9, FF and 80 don't form valid UTF-8 here. nlohmann::json throws by default when
    // it serialises such text, so one unconverted title could cost the whole catalogue.
    dir.Write("6abc.pdb", "HEADER    VIRAL PROTEIN                           05-FEB-20   6ABC\nTITLE     PROT\xe9INE \xff\x80\n"
                          "ATOM      1  N   ALA A   1      11.104   6.134  -6.504  1.00  0.00           N\n");
    dir.Write("7abc.pdb", "HEADER    VIRAL PROTEIN                           05-FEB-20   7ABC\nTITLE     FINE\n"
                          "ATOM      1  N   ALA A   1      11.104   6.134  -6.504  1.00  0.00           N\n");
    DataServer server({dir.path(), 0, 1.0f, "", ""});
    ASSERT_TRUE(server.Start());
    Http::Reset();
    auto request = Http::GetBlocking(server.baseUrl() + DataServer::kCataloguePath);
    ASSERT_TRUE(request->succeeded()) << request->error();
    const nlohmann::json list = nlohmann::json::parse(request->text());
    ASSERT_EQ(list.size(), 2u);
    // Read as Latin-1, FF becomes C3 BF and 80 becomes C2 80. The second entry must be listed as
    // usual beside it.
    EXPECT_EQ(list[0]["Desc"], "PROT\xc3\xa9INE \xc3\xbf\xc2\x80\nRelease date\t2020-02-05");
    EXPECT_EQ(list[1]["ID"], "7ABC");
    // Drops the client's connections before the local server is destroyed at the end of the scope.
    Http::Reset();
}

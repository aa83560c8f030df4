// The HTTP client against a real local server (libcurl) and against the in-memory fake.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "TestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/net/FakeTransport.hpp"
#include "engine/net/Http.hpp"
#include "engine/net/UrlEncoding.hpp"
#include "engine/render/Texture2D.hpp"

using namespace engine;

namespace {

// Exercises requests from their creation through Http to their final result, text, progress and
// error. A request advances only when it is polled, which RunFrames does by hand, the harness does
// once per frame, and the blocking helpers do internally. HttpLocal runs against a real server
// whose routes answer properly, stall or hang up, while HttpFake installs a transport with
// prepared answers and delays counted in polls. The transport is shared by the whole process, so
// the fixtures and the tests without one reset Http around their work.
std::string SomeBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // Adding i / 256 shifts the pattern by one for each block of 256: byte 0 is 0 and byte 256 is
    // (1792 + 1) & 0xFF = 1. Plain i * 7 would repeat in every block, and a lost block would leave
    // the same pattern.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

// Steps "frames" (one poll each) until the request ends; returns the number of frames.
int RunFrames(const HttpRequestPtr& request, std::vector<float>* progress = nullptr, int limit = 20000) {
    int frames = 0;
    // The limit keeps a stuck request from hanging the test. Reaching it is not reported, so
    // callers check the request's outcome themselves.
    while (!request->isDone() && frames < limit) {
        Http::Poll();
        // Recorded after the poll, so the last entry is the progress of the very frame in which
        // the request ended.
        if (progress) progress->push_back(request->downloadProgress());
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

// Runs a local server for each test. The handlers capture the fixture and read its members while
// requests are served, so those members are shared with the server's side, and release_ is guarded
// by mutex_.
class HttpLocal : public ::testing::Test {
protected:
    void SetUp() override {
        Http::Reset();
        auto& server = local_.server;
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Hola mundo\nsecond line", "text/plain");
        });
        server.Get("/bytes", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(bytes_, "application/octet-stream");
        });
        server.Get("/never", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Holds the answer back until TearDown sets release_, or for 20 seconds at most. The
            // predicate keeps a spurious wake-up from sending the answer early.
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // promise 1000 bytes, send 400, hang up
                std::string part(400, 'x');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        // Without a Content-Length: the body's end is the chunked encoding's last chunk.
        server.Get("/chunked", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                if (offset >= bytes_.size()) {
                    sink.done();
                    return true;
                }
                // The body of 3145745 bytes goes out as 48 pieces of 65536 and a last one of 17.
                // The next call then finds the offset at the end and finishes the body.
                const std::size_t piece = std::min<std::size_t>(64 * 1024, bytes_.size() - offset);
                sink.write(bytes_.data() + offset, piece);
                return true;
            });
        });
        server.Get("/chunked-cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset > 0) return false;  // hang up before the last chunk
                std::string part(400, 'x');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            // Echoes the content type and the raw body, joined by a bar, so a test can check both
            // from the response text.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        ASSERT_TRUE(local_.Start());
    }
    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock and before the notify, so a handler that is about to wait cannot
            // miss it. Without the release a waiting handler would hold the server for up to 20
            // seconds.
            release_ = true;
        }
        released_.notify_all();
        Http::Reset();
    }

    testsupport::LocalServer local_;
    // The extra 17 bytes make the size uneven, so the last piece is a short one.
    std::string bytes_ = SomeBytes(3 * 1024 * 1024 + 17);
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

}  // namespace

TEST_F(HttpLocal, GetsTextAndBytesWithProgressReachingOne) {
    auto text = Http::Get(local_.Url("/text"));
    EXPECT_FALSE(text->isDone()) << "a request never finishes inside the call";
    RunFrames(text);
    ASSERT_TRUE(text->succeeded()) << text->error();
    EXPECT_EQ(text->text(), "Hola mundo\nsecond line");
    EXPECT_EQ(text->responseCode(), 200);
    // The name is given in lower case although the header is usually written Content-Type, so the
    // lookup must not depend on case.
    EXPECT_EQ(text->GetResponseHeader("content-type"), "text/plain");
    EXPECT_EQ(text->error(), "");

    std::vector<float> progress;
    auto bytes = Http::Get(local_.Url("/bytes"));
    RunFrames(bytes, &progress);
    ASSERT_TRUE(bytes->succeeded()) << bytes->error();
    ASSERT_EQ(bytes->bytes().size(), bytes_.size());
    EXPECT_TRUE(std::equal(bytes->bytes().begin(), bytes->bytes().end(),
                           reinterpret_cast<const std::uint8_t*>(bytes_.data())));
    ASSERT_FALSE(progress.empty());
    // Progress may stand still between two frames but must never fall back.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_FLOAT_EQ(bytes->downloadProgress(), 1.0f);
}

TEST_F(HttpLocal, MissingPageIsAnHttpErrorWithTheStatusLine) {
    auto request = Http::Get(local_.Url("/no/such/page"));
    RunFrames(request);
    EXPECT_TRUE(request->isHttpError());
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_EQ(request->responseCode(), 404);
    // For an HTTP error the message is the status line itself, and the kind of error is kept apart
    // from a failed connection.
    EXPECT_EQ(request->error(), "HTTP/1.1 404 Not Found");
}

TEST(HttpNetwork, ClosedPortIsANetworkError) {
    Http::Reset();
    auto request = Http::Get("http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/x");
    RunFrames(request);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->isHttpError());
    EXPECT_FALSE(request->timedOut());
    // No response ever arrived, so there is no status and the code stays 0.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
    Http::Reset();
}

TEST_F(HttpLocal, ServerThatNeverAnswersTimesOutWhileFramesGoOn) {
    HttpOptions options;
    // Far shorter than the 20 seconds for which the route can hold its answer, so the client's own
    // timeout has to end the request.
    options.timeoutSeconds = 0.3;
    auto request = Http::Get(local_.Url("/never"), options);
    int frames = RunFrames(request);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_TRUE(request->timedOut());
    EXPECT_FALSE(request->error().empty());
    // 300 ms of frames that each sleep 1 ms: the loop was never held up by the transfer.
    EXPECT_GT(frames, 30);
}

namespace {

// Fetches an address in a routine and counts the frames that pass meanwhile.
class Fetcher : public Component {
public:
    std::string url;
    HttpOptions options;
    HttpRequestPtr request;
    bool finished = false;
    int frames = 0;
    // Stays at -1 until the routine has ended, so it cannot be mistaken for a real frame count.
    int framesWhenFinished = -1;

    // The routine begins with the component's first frame, not in AddComponent. That leaves a test
    // time to set url and options after adding it.
    void Start() override { StartCoroutine(Fetch()); }
    void Update() override { ++frames; }
    Routine Fetch() {
        request = Http::Get(url, options);
        // Suspends the routine until the request has ended, whether it succeeded or not, while
        // Update goes on counting frames.
        co_await Http::Completion(request);
        finished = true;
        framesWhenFinished = frames;
    }
};

}  // namespace

TEST_F(HttpLocal, FrameLoopKeepsSteppingWhileARoutineWaits) {
    TestHarness harness;
    auto* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->url = local_.Url("/never");
    fetcher->options.timeoutSeconds = 0.3;
    int frames = 0;
    // The second condition bounds the loop; if the routine never ends, the assertion after it
    // fails instead of the test hanging.
    while (!fetcher->finished && frames < 100000) {
        harness.Step();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(fetcher->finished);
    EXPECT_TRUE(fetcher->request->timedOut());
    EXPECT_GT(fetcher->framesWhenFinished, 30);

    // A second request after the timed-out one shows that the timeout leaves the client and the
    // frame loop usable.
    auto* second = GameObject::Create("Second")->AddComponent<Fetcher>();
    second->url = local_.Url("/text");
    ASSERT_TRUE(harness.StepUntil([&] { return second->finished; }, 100000));
    EXPECT_EQ(second->request->text(), "Hola mundo\nsecond line");
}

TEST_F(HttpLocal, TruncatedBodyIsAnError) {
    auto request = Http::Get(local_.Url("/truncated"));
    RunFrames(request);
    // The server promised 1000 bytes and sent 400. The response had begun normally, yet the short
    // body must count as a failed transfer.
    EXPECT_TRUE(request->isNetworkError()) << request->error();
    EXPECT_FALSE(request->succeeded());
}

TEST_F(HttpLocal, ABodyCutShortWithoutAContentLengthIsAnError) {
    auto request = Http::Get(local_.Url("/chunked-cut"));
    RunFrames(request);
    // No length was announced, so the only sign of the cut is that the closing chunk never came.
    EXPECT_TRUE(request->isNetworkError()) << request->error();
    EXPECT_FALSE(request->succeeded());
}

TEST_F(HttpLocal, BodiesLargerThanTheCapEndWithAClearError) {
    struct Case {
        const char* path;
        std::size_t cap;
        bool succeeds;
    };
    const std::size_t size = bytes_.size();
    // The small cap is 1048576 bytes against a body of 3145745. A body of exactly the cap is still
    // accepted, and a cap of 0 means no limit.
    const std::vector<Case> cases = {
        {"/bytes", 1 << 20, false},   // announced too large
        {"/chunked", 1 << 20, false},  // no length announced: stopped once past the cap
        {"/bytes", size, true},        // exactly the cap
        {"/chunked", size, true},
        {"/chunked", 0, true},         // no cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
        HttpOptions options;
        options.maxBodyBytes = c.cap;
        auto request = Http::Get(local_.Url(c.path), options);
        RunFrames(request);
        ASSERT_EQ(request->succeeded(), c.succeeds) << request->error();
        if (c.succeeds) {
            EXPECT_EQ(request->text(), bytes_);
        } else {
            // Being over the cap counts as a processing error, not as a network or HTTP error.
            EXPECT_EQ(request->result(), HttpResult::DataProcessingError);
            EXPECT_NE(request->error().find("is larger than " + std::to_string(c.cap) + " bytes"), std::string::npos)
                << request->error();
            EXPECT_EQ(request->downloadedBytes(), 0u);  // nothing of it kept
        }
    }
}

TEST_F(HttpLocal, FormPostSendsUrlEncodedFields) {
    auto request = Http::PostForm(local_.Url("/form"), {{"pdbID", "6lu7"}, {"note", "a b&c=d"}});
    RunFrames(request);
    ASSERT_TRUE(request->succeeded()) << request->error();
    // In a form a space becomes a plus, and the & and = inside a value are escaped as %26 and %3D,
    // so the server cannot take them for separators between fields.
    EXPECT_EQ(request->text(), "application/x-www-form-urlencoded|pdbID=6lu7&note=a+b%26c%3Dd");
}

TEST_F(HttpLocal, BlockingGetReturnsTheFinishedRequest) {
    // No polling is needed here: the call returns only once the request has ended.
    auto request = Http::GetBlocking(local_.Url("/text"));
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->text(), "Hola mundo\nsecond line");
}

TEST_F(HttpLocal, AbortEndsARunningRequest) {
    auto request = Http::Get(local_.Url("/never"));
    // A few polls get the request under way before it is aborted.
    for (int i = 0; i < 5; ++i) Http::Poll();
    Http::Abort(request);
    // The abort takes effect at once, without another poll, and is reported as a network error.
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST(HttpFile, FileAddressesReadFromDisk) {
    Http::Reset();
    testsupport::TempDir dir;
    auto file = dir.Write("with space.pdb", "HEADER    TEST\n");
    // The %20 has to be decoded to find the file, whose name on disk contains a real space.
    auto found = Http::Get("file://" + dir.path().string() + "/with%20space.pdb");
    RunFrames(found);
    ASSERT_TRUE(found->succeeded()) << found->error();
    EXPECT_EQ(found->text(), "HEADER    TEST\n");

    auto missing = Http::Get("file://" + dir.path().string() + "/nothing.pdb");
    RunFrames(missing);
    // An absent file has no HTTP status to report, so it is treated like a failed connection.
    EXPECT_TRUE(missing->isNetworkError());

    auto blocking = Http::GetBlocking("file://" + file.string());
    EXPECT_TRUE(blocking->succeeded());
    Http::Reset();
}

class HttpFake : public ::testing::Test {
protected:
    void SetUp() override {
        auto transport = std::make_unique<FakeTransport>();
        // Ownership of the transport moves to Http on the next line; this plain pointer is kept so
        // the tests can still set responses and read what was sent. It must not be used after the
        // reset in TearDown.
        fake_ = transport.get();
        Http::SetTransport(std::move(transport));
    }
    void TearDown() override { Http::Reset(); }
    FakeTransport* fake_ = nullptr;
};

TEST_F(HttpFake, DelayedResponseShowsPartialProgress) {
    fake_->SetResponse("http://server/data.json", {200, std::string(1000, 'a'), {}, 3, "", false});
    auto request = Http::Get("http://server/data.json");
    std::vector<float> progress;
    while (!request->isDone()) {
        Http::Poll();
        progress.push_back(request->downloadProgress());
    }
    // With a delay of 3 the first three polls show partial progress and the fourth completes the
    // request, which makes four entries.
    EXPECT_EQ(progress.size(), 4u);
    EXPECT_GT(progress[0], 0.0f);
    EXPECT_LT(progress[2], 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(request->text().size(), 1000u);
}

TEST_F(HttpFake, WorldPollsOncePerFrame) {
    fake_->SetResponse("http://server/slow.json", {200, "[]", {}, 3, "", false});
    TestHarness harness;
    auto* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->url = "http://server/slow.json";
    // Frame 1 starts the component and sends; frames 2 to 5 poll; the fourth poll completes it.
    harness.Step(4);
    // Four frames contain just three polls, one short of what a delay of 3 needs.
    EXPECT_FALSE(fetcher->finished);
    harness.Step();
    EXPECT_TRUE(fetcher->finished);
    EXPECT_EQ(fetcher->request->text(), "[]");
}

TEST_F(HttpFake, ErrorsAreKeptApart) {
    fake_->SetResponse("http://server/gone", {410, "gone", {}, 0, "", false});
    fake_->SetResponse("http://server/down", {0, "", {}, 1, "Cannot connect to destination host", false});
    fake_->SetResponse("http://server/slow", {0, "", {}, 0, "Request timeout", true});
    struct Case {
        std::string url;
        HttpResult result;
        std::string error;
        bool timedOut;
    };
    // A response with a status, such as 410, is a protocol error. Status 0 means that no answer
    // came, so the prepared message is passed on as a connection error, and an address without a
    // prepared response is reported as an unresolved host.
    std::vector<Case> cases = {
        {"http://server/gone", HttpResult::ProtocolError, "HTTP/1.1 410", false},
        {"http://server/down", HttpResult::ConnectionError, "Cannot connect to destination host", false},
        {"http://server/slow", HttpResult::ConnectionError, "Request timeout", true},
        {"http://server/unknown", HttpResult::ConnectionError, "Cannot resolve destination host http://server/unknown",
         false},
    };
    for (auto& c : cases) {
        auto request = Http::Get(c.url);
        Http::WaitFor(request);
        EXPECT_EQ(request->result(), c.result) << c.url;
        EXPECT_EQ(request->error(), c.error) << c.url;
        EXPECT_EQ(request->timedOut(), c.timedOut) << c.url;
        // A request that has failed also reports full progress, so code that waits for 1.0 does
        // not wait forever.
        EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f) << c.url;
    }
}

TEST_F(HttpFake, PostIsRecordedWithItsBody) {
    fake_->SetResponse("http://demo/FetchPDB.php", {200, "ok", {}, 0, "", false});
    auto request = Http::PostForm("http://demo/FetchPDB.php", {{"pdbID", ""}});
    Http::WaitFor(request);
    ASSERT_EQ(fake_->sent().size(), 1u);
    EXPECT_EQ(fake_->sent()[0].method, "POST");
    // A field with an empty value is still sent, with its name and the equals sign.
    EXPECT_EQ(fake_->sent()[0].body, "pdbID=");
    EXPECT_EQ(fake_->sent()[0].contentType, "application/x-www-form-urlencoded");
}

TEST_F(HttpFake, ImagesAreDecodedAndGarbageIsRejected) {
    // 2 x 1 PNG: red, then half-transparent blue.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
    std::string png;
    // The encoder hands its output to the callback, which appends it to the string, so the image
    // may arrive in one call or in several. The final 8 is the row length: 2 pixels of 4 bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &png, 2, 1, 4, pixels, 8);
    fake_->SetResponse("http://render/thumb.png", {200, png, {}, 0, "", false});
    fake_->SetResponse("http://render/garbage.png", {200, "not an image", {}, 0, "", false});

    auto image = Http::GetTexture("http://render/thumb.png");
    Http::WaitFor(image);
    ASSERT_TRUE(image->succeeded()) << image->error();
    ASSERT_NE(image->texture(), nullptr);
    EXPECT_EQ(image->texture()->width(), 2);
    EXPECT_EQ(image->texture()->height(), 1);
    // One pixel is opaque and one half transparent; the alpha of 128 must come back unchanged and
    // the blue must not be scaled by it.
    Color32 red = image->texture()->GetPixel32(0, 0), blue = image->texture()->GetPixel32(1, 0);
    EXPECT_EQ(std::vector<int>({red.r, red.g, red.b, red.a}), std::vector<int>({255, 0, 0, 255}));
    EXPECT_EQ(std::vector<int>({blue.r, blue.g, blue.b, blue.a}), std::vector<int>({0, 0, 255, 128}));

    auto garbage = Http::GetTexture("http://render/garbage.png");
    Http::WaitFor(garbage);
    // The transfer itself succeeded with status 200, so the failure belongs to the decoding and no
    // texture is kept.
    EXPECT_EQ(garbage->result(), HttpResult::DataProcessingError);
    EXPECT_EQ(garbage->texture(), nullptr);
}

TEST(UrlEncoding, OutsideValuesCannotChangeTheAddress) {
    struct Case {
        std::string value, segment, form;
    };
    // A value of "." or ".." is escaped as a path segment because on its own it would be a step in
    // the path. In "../etc" escaping the slash is enough, so the dots stay. Bytes outside ASCII
    // are escaped one by one, as in %C3%A9.
    std::vector<Case> cases = {
        {"6LU7", "6LU7", "6LU7"},
        {"a b", "a%20b", "a+b"},
        {"../etc", "..%2Fetc", "..%2Fetc"},
        {"..", "%2E%2E", ".."},
        {".", "%2E", "."},
        {"x?y#z", "x%3Fy%23z", "x%3Fy%23z"},
        {"~_-.", "~_-.", "~_-."},
        {"\xC3\xA9", "%C3%A9", "%C3%A9"},
        {"", "", ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(EncodePathSegment(c.value), c.segment) << c.value;
        EXPECT_EQ(EncodeFormComponent(c.value), c.form) << c.value;
        // The round trip uses the segment form only, because the form encoding writes a space as a
        // plus, which is not a percent escape.
        EXPECT_EQ(PercentDecode(EncodePathSegment(c.value)), c.value) << c.value;
    }
    // Hex digits are accepted in either case.
    EXPECT_EQ(PercentDecode("%2e%2E"), "..");
    // An escape that is cut short or has digits that are not hex makes the whole result empty; the
    // readable part before it is not returned.
    EXPECT_EQ(PercentDecode("bad%2"), std::nullopt);
    EXPECT_EQ(PercentDecode("bad%zz"), std::nullopt);
}

TEST_F(HttpFake, TheBodyCapHoldsForEveryTransport) {
    fake_->SetResponse("http://fake/big", {200, std::string(5000, 'x'), {}, 2, "", false});
    HttpOptions options;
    // The body of 5000 bytes is over this limit. The fake has to end with the same error as the
    // real server does, so the limit is not left to libcurl alone.
    options.maxBodyBytes = 4096;
    auto request = Http::Get("http://fake/big", options);
    RunFrames(request);
    EXPECT_EQ(request->result(), HttpResult::DataProcessingError);
    EXPECT_EQ(request->downloadedBytes(), 0u);
}

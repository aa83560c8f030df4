// The version check against a fake version server: the alert, its notes and the download button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/UpdateRefresh.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/net/FakeTransport.hpp"
#include "engine/net/Http.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace {

using engine::GameObject;

// Runs the version check against a single fake address and observes the alert object, the notes
// text, the button's listeners, the log and the addresses handed to the browser. A test sets the
// answer with Respond, builds the check with MakeCheck and then lets Run step the frames in which
// the answer is fetched and applied. The pointers button and alert belong to the check made last.
constexpr const char* kUrl = "http://versions.test/wp-content/uploads/2017/03/dravikversion.txt";

class VersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>();
        auto fake = std::make_unique<engine::FakeTransport>();
        // Http takes ownership in the next line. The raw pointer lets Respond change answers later
        // and is good until TearDown resets Http.
        transport = fake.get();
        engine::Http::SetTransport(std::move(fake));
        capture = std::make_unique<engine::LogCapture>();
        // Opened addresses are recorded instead of reaching a real browser.
        engine::Application::SetOpenURLHandler([this](std::string_view url) { opened.emplace_back(url); });
    }
    void TearDown() override {
        capture.reset();
        harness.reset();
        engine::Http::Reset();
        // The handler captured this fixture, so it must be gone before the fixture is destroyed.
        engine::Application::SetOpenURLHandler(nullptr);
        engine::Application::Reset();
    }
    // Callers pick the alert's first state so that a change, or its absence, can be seen: shown
    // when it should be hidden, hidden when it should appear. The fields are set after
    // AddComponent, so the check must not need them before the first step.
    UpdateRefresh* MakeCheck(bool alertShown = false) {
        GameObject* box = GameObject::Create("LoadBox");
        auto* check = box->AddComponent<UpdateRefresh>();
        check->URL = kUrl;
        check->TextMsg = GameObject::Create("Notes")->AddComponent<engine::ui::Text>();
        button = GameObject::Create("Download")->AddComponent<engine::ui::Button>();
        check->BtnDownload = button;
        alert = GameObject::Create("Alert");
        alert->SetActive(alertShown);
        check->BtnAlertNewVersion = alert;
        return check;
    }
    void Respond(long status, std::string body) {
        engine::FakeResponse response;
        response.status = status;
        response.body = std::move(body);
        transport->SetResponse(kUrl, response);
    }
    void Run() { harness->Step(4); }

    std::unique_ptr<engine::TestHarness> harness;
    engine::FakeTransport* transport = nullptr;
    std::unique_ptr<engine::LogCapture> capture;
    std::vector<std::string> opened;
    engine::ui::Button* button = nullptr;
    GameObject* alert = nullptr;
};

TEST_F(VersionCheckTest, TheSameVersionHidesTheAlert) {
    // Version 1.0 counts as the running one; the next test's 1.1 counts as newer.
    Respond(200, R"({"version": 1.0, "pathDownload": "https://example.org/get", "notas": "nada"})");
    UpdateRefresh* check = MakeCheck(true);
    Run();
    EXPECT_FALSE(alert->activeSelf());
    EXPECT_FLOAT_EQ(check->dataServer.version, 1.0f);
    EXPECT_EQ(check->dataServer.pathDownload, "https://example.org/get");
    EXPECT_TRUE(capture->Contains("https://example.org/get"));
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST_F(VersionCheckTest, ANewerVersionShowsTheNotesOnTwoLinesAndTheButtonOpensThePage) {
    // Two unescaping steps: JSON turns the doubled backslash into one, leaving backslash and n as
    // two characters, and the check then makes a line break of them.
    Respond(200, R"({"version": 1.1, "pathDownload": "https://example.org/get", "notas": "uno\\ndos"})");
    UpdateRefresh* check = MakeCheck();
    Run();
    EXPECT_TRUE(alert->activeSelf());
    EXPECT_EQ(check->TextMsg->text, "uno\ndos");
    ASSERT_EQ(button->onClick.listenerCount(), 1);
    button->onClick.Invoke();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/get");
}

TEST_F(VersionCheckTest, OnlyAWebAddressReachesTheBrowser) {
    Respond(200, R"({"version": 2, "pathDownload": "file:///etc/passwd", "notas": ""})");
    MakeCheck();
    Run();
    // The button is wired even for this address; the refusal happens on the click, not when the
    // answer arrives.
    ASSERT_EQ(button->onClick.listenerCount(), 1);
    button->onClick.Invoke();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "not a web address"));
}

TEST_F(VersionCheckTest, AnEmptyOrFailedAnswerLogsServerErrorAndKeepsTheAlert) {
    Respond(200, "");
    MakeCheck(true);
    Run();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Server error"));
    EXPECT_TRUE(alert->activeSelf());

    // Without clearing, the message of the first half would satisfy the check in the second.
    capture->Clear();
    engine::FakeResponse refused;
    refused.networkError = "connection refused";
    transport->SetResponse(kUrl, refused);
    // Starts hidden this time. Together with the shown alert above, this proves that a failure
    // leaves either state as it was.
    MakeCheck(false);
    Run();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Server error"));
    EXPECT_FALSE(alert->activeSelf());
}

TEST_F(VersionCheckTest, AnswersThatAreNotAVersionRecordLeaveTheAlertAlone) {
    // Three ways to miss: valid JSON that is no object, plain words, and text that begins with a
    // number.
    for (const char* body : {"[1, 2]", "not json", "404 Not Found"}) {
        Respond(200, body);
        MakeCheck(true);
        Run();
        EXPECT_TRUE(alert->activeSelf()) << body;
    }
}

TEST_F(VersionCheckTest, MissingKeysLeaveTheirFieldsEmpty) {
    DataUpdateServer record;
    ASSERT_TRUE(UpdateRefresh::ParseVersionFile(R"({"notas": "x"})", record));
    EXPECT_FLOAT_EQ(record.version, 0.0f);
    EXPECT_EQ(record.pathDownload, "");
    EXPECT_EQ(record.notas, "x");
    // A version given as text is not converted: the field reads 0, not 1.5.
    ASSERT_TRUE(UpdateRefresh::ParseVersionFile(R"({"version": "1.5"})", record));
    EXPECT_FLOAT_EQ(record.version, 0.0f);
    EXPECT_FALSE(UpdateRefresh::ParseVersionFile("[]", record));
}

TEST(VersionNotes, EscapesOfRegularExpressionSyntaxAreResolved) {
    // The inputs are raw strings, so the backslashes reach Unescape. Code 00f1 comes out as the
    // two UTF-8 bytes C3 B1, and control-A as byte 1. An x without hex digits merely loses its
    // backslash, while a lone backslash at the end is kept.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {R"(uno\ndos)", "uno\ndos"},  {R"(a\tb)", "a\tb"},        {R"(back\\slash)", "back\\slash"},
        {R"(\x41\u00f1)", "A\xC3\xB1"}, {R"(dot\.)", "dot."},       {R"(end\)", "end\\"},
        {R"(\xZ)", "xZ"},             {R"(\cA)", "\x01"},          {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(UpdateRefresh::Unescape(c.in), c.out) << c.in;
}

}  // namespace

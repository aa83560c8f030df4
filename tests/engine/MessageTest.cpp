// Name-addressed messages, broadcasts, receiver-required errors and delayed invocation.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"

using namespace engine;

namespace {

// Exercises messages sent by name to components, up and down the object hierarchy, and after a
// delay. A receiving component registers handlers in its constructor; each appends a line with the
// component's id to a vector owned by the fixture, so one comparison proves who was called, in
// what order and with which argument. Errors are read from a log capture instead. Delayed calls go
// through the same handlers, but fire only as the harness steps the world forward in half-second
// frames.
struct Receiver : Component {
    std::string id;
    // Borrowed from the test, which must keep the vector alive for as long as a handler can run.
    std::vector<std::string>* heard;
    Receiver(std::string id_, std::vector<std::string>* heard_) : id(std::move(id_)), heard(heard_) {
        RegisterMessage("SetAutoMove", [this](const MessageArg& arg) {
            heard->push_back(id + " SetAutoMove " + (arg.AsBool() ? "true" : "false"));
        });
        RegisterMessage("InicioApp", [this] { heard->push_back(id + " InicioApp"); });
        RegisterMessage("percenImageOpen", [this](const MessageArg& arg) {
            // Scales to a whole percentage and drops the fraction, so 0.25 is recorded as 25.
            heard->push_back(id + " percen " + std::to_string(static_cast<int>(arg.AsFloat() * 100)));
        });
        RegisterMessage("errorMSG", [this](const MessageArg& arg) { heard->push_back(id + " error " + arg.AsString()); });
    }
};

// Registers no handler, so an object can have a component and still have no receiver.
struct Deaf : Component {};

class Messages : public ::testing::Test {
protected:
    // Several tests provoke errors on purpose, so echoing is off while they run. The switch is
    // static and outlives the fixture, which is why TearDown turns it back on.
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    // Each Step advances half a second; the delays in the tests below are chosen as multiples of
    // that.
    TestHarness harness{0.5};
    std::vector<std::string> heard;
    LogCapture log;
};

}  // namespace

TEST_F(Messages, SendMessageReachesEveryHandlingComponentEnabledOrNot) {
    auto* box = GameObject::Create("LoadBox");
    box->AddComponent<Receiver>("controller", &heard);
    box->AddComponent<Deaf>();
    auto* camera = box->AddComponent<Receiver>("orbit", &heard);
    // Disabling the component must not stop messages: both receivers are expected, in the order
    // they were added. The deaf component between them causes no error, because others handled the
    // message.
    camera->SetEnabled(false);
    box->SendMessage("SetAutoMove", true);
    EXPECT_EQ(heard, (std::vector<std::string>{"controller SetAutoMove true", "orbit SetAutoMove true"}));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(Messages, ArgumentsOfEachKindArrive) {
    auto* box = GameObject::Create("box");
    box->AddComponent<Receiver>("r", &heard);
    box->SendMessage("InicioApp");
    box->SendMessage("percenImageOpen", 0.25f);
    // An int argument must be readable as a float: 1 becomes 1.0 and is recorded as 100.
    box->SendMessage("percenImageOpen", 1);
    box->SendMessage("errorMSG", "no such entry");
    box->SendMessage("errorMSG", std::string("second"));
    EXPECT_EQ(heard, (std::vector<std::string>{"r InicioApp", "r percen 25", "r percen 100", "r error no such entry",
                                               "r error second"}));
}

TEST_F(Messages, MessageArgConversions) {
    EXPECT_TRUE(MessageArg().isNone());
    // Conversion to int truncates and does not round.
    EXPECT_EQ(MessageArg(2.9f).AsInt(), 2);
    EXPECT_EQ(MessageArg(3).AsFloat(), 3.0f);
    EXPECT_TRUE(MessageArg(1).AsBool());
    // Text is not parsed as a number; the caller's fallback comes back. The next line shows the
    // same in the other direction.
    EXPECT_EQ(MessageArg("x").AsInt(7), 7);
    EXPECT_EQ(MessageArg(5).AsString("none"), "none");
    // In C++ a char pointer converts to bool more readily than to std::string, so literals need
    // their own handling to arrive as text.
    EXPECT_TRUE(MessageArg("text").isString()) << "a string literal is a string, not a bool";
    // 1e20 does not fit in an int and a plain cast would be undefined, so the fallback is
    // returned.
    EXPECT_EQ(MessageArg(1e20f).AsInt(-1), -1);
}

TEST_F(Messages, RequireReceiverLogsAnErrorWhenNobodyHandlesIt) {
    auto* box = GameObject::Create("LoadBox");
    box->AddComponent<Deaf>();
    // With no options given, a receiver is required.
    box->SendMessage("ZoomIn");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage \"ZoomIn\" to \"LoadBox\" has no receiver"));
    // Emptied so that the check below sees only what the second send logs.
    log.Clear();
    box->SendMessage("ZoomIn", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(Messages, InactiveObjectsReceiveNothing) {
    auto* box = GameObject::Create("box");
    box->AddComponent<Receiver>("r", &heard);
    // Unlike a disabled component, an inactive object gets nothing. The send option keeps the
    // absent receiver from being an error.
    box->SetActive(false);
    box->SendMessage("InicioApp", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Messages, BroadcastReachesActiveDescendantsInHierarchyOrder) {
    auto* root = GameObject::Create("root");
    root->AddComponent<Receiver>("root", &heard);
    auto* a = GameObject::Create("a", root);
    a->AddComponent<Receiver>("a", &heard);
    auto* a1 = GameObject::Create("a1", a);
    a1->AddComponent<Receiver>("a1", &heard);
    auto* b = GameObject::Create("b", root);
    b->AddComponent<Receiver>("b", &heard);
    auto* off = GameObject::Create("off", root);
    off->AddComponent<Receiver>("off", &heard);
    GameObject::Create("offChild", off)->AddComponent<Receiver>("offChild", &heard);
    // Deactivating the parent also cuts off offChild, although that object was not switched off
    // itself.
    off->SetActive(false);
    root->BroadcastMessage("InicioApp");
    // A parent comes before its children, and a whole branch is finished before the next sibling:
    // a1 is called before b.
    EXPECT_EQ(heard, (std::vector<std::string>{"root InicioApp", "a InicioApp", "a1 InicioApp", "b InicioApp"}));

    heard.clear();
    // Goes the other way, from the object itself through each parent to the root; the sibling b is
    // not visited.
    a1->SendMessageUpwards("InicioApp");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1 InicioApp", "a InicioApp", "root InicioApp"}));

    GameObject::Create("empty")->BroadcastMessage("InicioApp");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no receiver"));
}

TEST_F(Messages, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    auto* box = GameObject::Create("box");
    struct Bad : Component {
        Bad() {
            RegisterMessage("InicioApp", [] { throw std::runtime_error("handler broke"); });
        }
    };
    // Added first so that its handler throws before the second receiver has had its turn.
    box->AddComponent<Bad>();
    box->AddComponent<Receiver>("r", &heard);
    box->SendMessage("InicioApp");
    EXPECT_EQ(heard, (std::vector<std::string>{"r InicioApp"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "handler broke"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "message \"InicioApp\""));
}

TEST_F(Messages, AHandlerMayReplaceOrRemoveItselfWhileRunning) {
    auto* box = GameObject::Create("box");
    struct Fickle : Component {
        int calls = 0;
        Fickle() {
            RegisterMessage("Ping", [this] {
                ++calls;
                // Replaces the handler that is running at this moment, so the callable being
                // executed must stay alive until it returns.
                RegisterMessage("Ping", [this] { calls += 10; });
            });
        }
    };
    auto* fickle = box->AddComponent<Fickle>();
    box->SendMessage("Ping");
    box->SendMessage("Ping");
    // The first Ping adds 1 and installs the replacement, the second adds 10. A result of 2 would
    // mean the old handler had run again.
    EXPECT_EQ(fickle->calls, 11);
    fickle->UnregisterMessage("Ping");
    EXPECT_FALSE(fickle->HandlesMessage("Ping"));
}

TEST_F(Messages, InvokeCallsTheRegisteredNameAfterTheDelay) {
    auto* box = GameObject::Create("board");
    auto* receiver = box->AddComponent<Receiver>("board", &heard);
    receiver->Invoke("InicioApp", 1.0f);
    EXPECT_TRUE(receiver->IsInvoking("InicioApp"));
    EXPECT_TRUE(receiver->IsInvoking());
    harness.Step();  // t = 0.5
    EXPECT_TRUE(heard.empty());
    harness.Step();  // t = 1.0
    EXPECT_EQ(heard, (std::vector<std::string>{"board InicioApp"}));
    EXPECT_FALSE(receiver->IsInvoking("InicioApp"));
    // Two more seconds pass to show that a plain Invoke fires once.
    harness.Step(4);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Messages, InvokeRunsOnDisabledComponentsAndIsCancelled) {
    auto* receiver = GameObject::Create("board")->AddComponent<Receiver>("board", &heard);
    receiver->SetEnabled(false);
    receiver->Invoke("InicioApp", 0.5f);
    receiver->Invoke("errorMSG", 0.5f);
    // Cancels by name; the other call, due at the same time, must still arrive.
    receiver->CancelInvoke("errorMSG");
    EXPECT_FALSE(receiver->IsInvoking("errorMSG"));
    harness.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"board InicioApp"}));

    receiver->Invoke("InicioApp", 0.5f);
    // Without a name, all of the component's pending calls are dropped.
    receiver->CancelInvoke();
    harness.Step(2);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Messages, InvokeRepeatingUntilCancelled) {
    auto* receiver = GameObject::Create("r")->AddComponent<Receiver>("r", &heard);
    receiver->InvokeRepeating("InicioApp", 0.5f, 1.0f);
    harness.Step(6);  // t = 0.5, 1.5, 2.5 due
    EXPECT_EQ(heard.size(), 3u);
    receiver->CancelInvoke("InicioApp");
    // Runs on to t = 5.0, past the times 3.5 and 4.5 at which a call would have been due.
    harness.Step(4);
    EXPECT_EQ(heard.size(), 3u);
    // With a repeat rate of 0 the due time would never move forward, so the request is refused
    // with an error.
    receiver->InvokeRepeating("InicioApp", 0, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "repeat rate must be above 0"));
}

TEST_F(Messages, InvokeOfADestroyedComponentNeverFiresAndUnknownNamesAreReported) {
    auto* object = GameObject::Create("gone");
    auto* receiver = object->AddComponent<Receiver>("gone", &heard);
    receiver->Invoke("InicioApp", 0.5f);
    GameObject::DestroyImmediate(object);
    harness.Step(2);
    EXPECT_TRUE(heard.empty());
    // The pending entry itself must be gone, not merely skipped when its time comes.
    EXPECT_EQ(harness.world().pendingInvokeCount(), 0);

    auto* other = GameObject::Create("other")->AddComponent<Receiver>("other", &heard);
    other->Invoke("CleanMsg", 0.5f);
    harness.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"CleanMsg\" is not a registered method"));
}

TEST_F(Messages, InvokesDueTogetherRunInTheOrderOfTheirDueTimes) {
    auto* receiver = GameObject::Create("r")->AddComponent<Receiver>("r", &heard);
    // Requested in the reverse of the due order, so that running calls in request order would
    // fail.
    receiver->Invoke("errorMSG", 1.0f);
    receiver->Invoke("InicioApp", 0.5f);
    // One step of 2 seconds passes both due times within a single frame.
    harness.SetDeltaTime(2.0);
    harness.Step();
    // Invoke carries no argument, so the error line has no text after the word.
    EXPECT_EQ(heard, (std::vector<std::string>{"r InicioApp", "r error "}));
}

/*
 * Checks how SendMessage reaches behaviours by method name and converts the argument to the
 * receiver's parameter, and how Invoke and InvokeRepeating time calls by name. Probes write the
 * calls they receive into the static Probe::journal, so a test clears it after set-up and then
 * compares it. Captured log lines tell a refused argument, which is reported, from a missing
 * receiver, which is not.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/TestNames.h"
#include "tests/engine/core/Probe.h"

using namespace engine;

namespace {

struct MessageTest : ::testing::Test, WorldFixture {};

struct MessageCase {
    const char* method;
    Value argument;
    const char* expected;  // journal line, or "" when the call must not happen
};

class MessageArguments : public MessageTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageArguments, ConvertToTheReceiversParameter) {
    const MessageCase& c = GetParam();
    Probe* p = MakeProbe("p");
    Object* target = Object::Create("target");
    // A label that differs from the object's name shows in the journal whether the receiver got
    // the object ("object target") or its behaviour ("probe other").
    target->AddBehaviour<Probe>()->label = "other";
    Probe::journal.clear();
    // The table is built before the fixture's world exists, so two marker texts stand in it for
    // live references and are replaced here. After the first replacement arg no longer holds a
    // string, so the second test leaves it alone.
    Value arg = c.argument;
    if (std::holds_alternative<std::string>(arg) && std::get<std::string>(arg) == "<target>") arg = target->GetRef();
    if (std::holds_alternative<std::string>(arg) && std::get<std::string>(arg) == "<probe>")
        arg = target->Get<Probe>()->GetRef();
    Log::StartCapture();
    p->object().SendMessage(c.method, arg);
    const bool logged = !Log::StopCapture().empty();
    if (std::string(c.expected).empty()) {
        EXPECT_TRUE(Probe::journal.empty());
        EXPECT_TRUE(logged);  // a receiver that cannot take the argument is worth a line
    } else {
        EXPECT_EQ(Probe::journal, std::vector<std::string>{std::string("p:") + c.expected});
    }
}

// A float is cut to an int (2.9f gives 2) and true counts as 1. The TakeFloat rows expect a
// hundred times the float, so 2 gives 200. A Vec3 loses its z for a Vec2 parameter. The text "7"
// is not parsed as an int, and an absent argument does not become 0: both are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageArguments,
    ::testing::Values(MessageCase{"Ping", {}, "ping"}, MessageCase{"Ping", Value{3}, "ping"},
                      MessageCase{"TakeInt", Value{7}, "int 7"}, MessageCase{"TakeInt", Value{2.9f}, "int 2"},
                      MessageCase{"TakeFloat", Value{2}, "float 200"},
                      MessageCase{"TakeFloat", Value{true}, "float 100"},
                      MessageCase{"TakeText", Value{std::string("hi")}, "text hi"},
                      MessageCase{"TakeVec", Value{Vec2{3, 4}}, "vec 3,4"},
                      MessageCase{"TakeVec", Value{Vec3{1, 2, 3}}, "vec 1,2"},
                      MessageCase{"TakeObject", Value{std::string("<target>")}, "object target"},
                      MessageCase{"TakeObject", Value{std::string("<probe>")}, "object target"},
                      MessageCase{"TakeProbe", Value{std::string("<target>")}, "probe other"},
                      MessageCase{"TakeInt", Value{std::string("7")}, ""}, MessageCase{"TakeInt", {}, ""}),
    [](const ::testing::TestParamInfo<MessageCase>& c) {
        // The index keeps the names apart where the text cannot: two TakeInt rows both end in
        // "refused".
        return testnames::Numbered(
            std::string(c.param.method) + " " + (*c.param.expected ? c.param.expected : "refused"), c.index);
    });

TEST_F(MessageTest, GoesToEveryBehaviourOfAnActiveObjectEnabledOrNot) {
    Object* o = Object::Create("o");
    o->AddBehaviour<Probe>();
    o->AddBehaviour<Probe>()->SetEnabled(false);
    Probe::journal.clear();
    o->SendMessage("Ping");
    EXPECT_EQ(Probe::journal, (std::vector<std::string>{"o:ping", "o:ping"}));
    o->SetActive(false);
    Probe::journal.clear();
    o->SendMessage("Ping");
    EXPECT_TRUE(Probe::journal.empty());
}

TEST_F(MessageTest, MissingReceiverIsSilent) {
    Probe* p = MakeProbe("p");
    Log::StartCapture();
    p->object().SendMessage("NoSuchMethod", Value{1});
    EXPECT_TRUE(Log::StopCapture().empty());
}

TEST_F(MessageTest, RepeatingCallsRunAfterTheirDelayAtMostOncePerFrame) {
    Probe* p = MakeProbe("p");
    Frames(1);
    p->InvokeRepeating("Ping", 0.5f, 0.25f);
    p->Invoke("Ping", 0.0f);
    // Counts ping lines alone, because the probe's frame hooks write to the same journal.
    auto pings = [] { return std::count(Probe::journal.begin(), Probe::journal.end(), "p:ping"); };
    Probe::journal.clear();
    Frames(1);
    EXPECT_EQ(pings(), 1);  // the single call with no delay
    Frames(29);             // game time 0.5 s after the request: first repeat
    EXPECT_EQ(pings(), 2);
    // Repeats fall due at 0.75 s and 1.0 s, which takes the count from 2 to 4.
    Frames(30);  // 1.0 s: two more
    EXPECT_EQ(pings(), 4);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    p->CancelInvoke("Ping");
    Frames(60);
    EXPECT_EQ(pings(), 4);
    // A frame far longer than the period still makes one call; the rest follow one a frame.
    p->InvokeRepeating("Ping", 0.0f, 0.01f);
    Probe::journal.clear();
    // The 0.1 s step spans ten periods of 0.01 s, yet one ping is expected.
    world.Step(0.1f);
    EXPECT_EQ(pings(), 1);
}

}  // namespace

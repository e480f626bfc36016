/*
 * Provides the recording behaviour and the fixture that the engine tests build on. Stepping the
 * fixture's world makes the engine call the probe's hooks, and each hook or message adds a line of
 * the form "name:what" to one journal, which tests compare as a whole.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

// A behaviour that writes every hook and message it gets into one shared journal, so a test can
// compare the order of calls across objects.
class Probe : public engine::Behaviour {
public:
    // Shared by all probes and not tied to a world, so lines stay until a test clears them.
    inline static std::vector<std::string> journal;
    // Journal lines begin with the object's name, not with this label; TakeProbe writes the label
    // of the probe it is given.
    std::string label = "probe";
    int intField = 0;
    float floatField = 0;
    std::string textField;
    engine::Ref<engine::Object> target;
    engine::Ref<Probe> other;
    std::vector<engine::Ref<engine::Object>> targets;

    // Needs the probe to be attached, because object() asserts on a detached one.
    void Note(const std::string& what) { journal.push_back(object().Name() + ":" + what); }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnSceneLoaded(const std::string& scene) override { Note("loaded " + scene); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnAppQuit() override { Note("quit"); }
    void OnDestroyed() override { Note("destroyed"); }

    void Ping() { Note("ping"); }
    void TakeInt(int v) { Note("int " + std::to_string(v)); }
    // Written as whole hundredths to keep float formatting out of the comparison: 2.0 gives "float
    // 200".
    void TakeFloat(float v) { Note("float " + std::to_string(static_cast<int>(v * 100))); }
    void TakeText(std::string v) { Note("text " + v); }
    // The z part is left out of the line, so {1, 2, 3} gives "vec 1,2".
    void TakeVec(engine::Vec3 v) {
        Note("vec " + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)));
    }
    void TakeObject(engine::Object* o) { Note("object " + (o ? o->Name() : std::string("null"))); }
    void TakeProbe(Probe* p) { Note("probe " + (p ? p->label : std::string("null"))); }

    // Messages are found by these strings. A test that sends a name not listed here gets silence,
    // not an error.
    static void Describe(engine::ClassInfo<Probe>& info) {
        info.Field("label", &Probe::label);
        info.Field("intField", &Probe::intField);
        info.Field("floatField", &Probe::floatField);
        info.Field("textField", &Probe::textField);
        info.Field("target", &Probe::target);
        info.Field("other", &Probe::other);
        info.Field("targets", &Probe::targets);
        info.Message("Ping", &Probe::Ping);
        info.Message("TakeInt", &Probe::TakeInt);
        info.Message("TakeFloat", &Probe::TakeFloat);
        info.Message("TakeText", &Probe::TakeText);
        info.Message("TakeVec", &Probe::TakeVec);
        info.Message("TakeObject", &Probe::TakeObject);
        info.Message("TakeProbe", &Probe::TakeProbe);
    }
};

// A fresh world with the probe registered and an empty journal.
struct WorldFixture {
    // An earlier world writes disable and destroyed lines as it goes down, so the journal has to
    // be cleared at the start of each test.
    WorldFixture() {
        engine::ClassRegistry::Register<Probe>("Probe");
        Probe::journal.clear();
    }
    engine::World world;
    // With the default step, 60 frames make one second of game time and 30 make half a second.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Static, so a behaviour can call it from inside an update. The label is set after
    // AddBehaviour, when an active object has already run its create and enable hooks; those lines
    // are right because they use the object's name.
    static Probe* MakeProbe(const std::string& label, engine::Object* parent = nullptr) {
        engine::Object* o = engine::Object::Create(label, parent);
        Probe* p = o->AddBehaviour<Probe>();
        p->label = label;
        return p;
    }
};

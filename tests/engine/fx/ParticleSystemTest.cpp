/*
 * Steps a world in frames of 1/60 s and checks a particle system by its count, its particles and
 * its draw commands. The fixture's system starts silent, with no rate, no speed and no play on
 * awake, so a test sets what it examines and then calls Play. Play starts emission, Stop ends it
 * but lets living particles finish, and IsAlive stays true until they are gone, child systems
 * included unless it is told otherwise. Expected counts follow from frames divided by 60.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RegisterFxClasses.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the world already exists when the emitter is
    // created. The long lifetime keeps particles from dying in the middle of a count.
    ParticleSystemTest() {
        RegisterFxClasses();
        emitter = Object::Create("PS1");
        ps = emitter->AddBehaviour<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startLifetime = 5;
        ps->startSpeed = 0;
    }
    // Project settings outlive the fixture, so the sorting layers loaded by one test must not
    // reach the next.
    ~ParticleSystemTest() override { ProjectSettings::Reset(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(kStep);
    }

    World world;
    Object* emitter = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAtItsTimeInEveryCycle) {
    ps->bursts = {{0, 12}, {0.5f, 3}};
    ps->duration = 1;
    ps->Play();
    Steps(1);
    EXPECT_EQ(ps->ParticleCount(), 12);
    Steps(28);  // 29 frames: just before 0.5 s
    EXPECT_EQ(ps->ParticleCount(), 12);
    Steps(1);
    EXPECT_EQ(ps->ParticleCount(), 15);
    // Frame 61 is just past one second, so the burst at 0 fires again, 15 + 12 = 27, while the one
    // at 0.5 s is not due yet.
    Steps(31);  // into the second cycle
    EXPECT_EQ(ps->ParticleCount(), 27);
}

TEST_F(ParticleSystemTest, OneShotSystemEmitsOnceAndEndsItsEmission) {
    ps->bursts = {{0, 5}};
    ps->looping = false;
    ps->duration = 0.5f;
    ps->startLifetime = 1;
    ps->Play();
    // 31 frames are about 0.52 s, past the duration of 0.5 s but within the particles' lifetime of
    // 1 s.
    Steps(31);
    EXPECT_EQ(ps->ParticleCount(), 5);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    Steps(30);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, RateOverTimeSpreadsOverTheSecond) {
    ps->rateOverTime = 10;
    ps->Play();
    Steps(30);
    EXPECT_EQ(ps->ParticleCount(), 5);
    Steps(30);
    EXPECT_EQ(ps->ParticleCount(), 10);
    // Each particle was born when its share of the rate came due, a tenth of a second apart.
    std::vector<float> ages;
    for (const auto& p : ps->Particles()) ages.push_back(p.age);
    std::sort(ages.begin(), ages.end());
    // Sorted from the youngest: the last one born has an age near 0, the first one about 0.9 s.
    for (size_t i = 0; i < ages.size(); ++i) EXPECT_NEAR(ages[i], 0.1f * static_cast<float>(i), 1e-4f) << i;
}

TEST_F(ParticleSystemTest, StopLetsTheParticlesLiveOutTheirLifetime) {
    ps->rateOverTime = 30;
    ps->startLifetime = 0.5f;
    ps->Play();
    // At 30 per second and half a second of life, about 15 particles are alive at a time.
    Steps(60);
    EXPECT_GT(ps->ParticleCount(), 10);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    // 25 frames are about 0.42 s, so the youngest particles still live; six more bring it to about
    // 0.52 s, past every lifetime.
    Steps(25);
    EXPECT_GT(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsAlive());
    Steps(6);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    ps->rateOverTime = 120;  // two per frame: one of them between the frames' positions
    ps->Play();
    for (int i = 0; i < 30; ++i) {
        emitter->SetPosition({0.1f * static_cast<float>(i), 1, -1});
        world.Step(kStep);
    }
    ASSERT_EQ(ps->ParticleCount(), 60);
    std::vector<float> xs;
    for (const auto& p : ps->Particles()) {
        xs.push_back(ps->WorldPositionOf(p).x);
        EXPECT_FLOAT_EQ(ps->WorldPositionOf(p).y, 1);
    }
    std::sort(xs.begin(), xs.end());
    // A trail along the path, evenly filled, not clumps at the frames' positions.
    EXPECT_NEAR(xs.front(), 0.0f, 1e-4f);
    EXPECT_NEAR(xs.back(), 2.9f, 1e-4f);
    // The emitter moves 0.1 a frame and emits twice, so neighbours lie about 0.05 apart. Births
    // only at the frames' positions would leave gaps of 0.1 and fail the limit of 0.06.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_LT(xs[i] - xs[i - 1], 0.06f) << i;
    const Vec2 first = ps->Particles().front().position;
    // World-space positions are stored in world coordinates, so a later move of the emitter must
    // not change them.
    emitter->SetPosition({-4, -4, -1});
    ps->Stop();
    Steps(10);
    EXPECT_EQ(ps->Particles().front().position, first);
}

TEST_F(ParticleSystemTest, PlayStartsTheTrailWhereTheEmitterStandsNext) {
    ps->rateOverTime = 60;
    emitter->SetPosition({5, 0, 0});
    ps->Play();
    // If the trail began at the position held during Play, the first particles would be spread
    // between x = 5 and x = 0.
    emitter->SetPosition({0, 0, 0});  // moved to the trail's start after Play, as a flight begins
    Steps(5);
    for (const auto& p : ps->Particles()) EXPECT_NEAR(p.position.x, 0, 1e-5f);
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesMoveWithTheEmitter) {
    ps->simulationSpace = ParticleSystem::Space::Local;
    ps->bursts = {{0, 1}};
    ps->Play();
    Steps(1);
    const Vec2 before = ps->WorldPositionOf(ps->Particles().front());
    emitter->SetPosition({5, 0, 0});
    // No step runs in between: the world position is worked out from the emitter's present
    // transform.
    EXPECT_NEAR(ps->WorldPositionOf(ps->Particles().front()).x, before.x + 5, 1e-5f);
}

TEST_F(ParticleSystemTest, SpeedShapeAndGravityMoveTheParticles) {
    ps->bursts = {{0, 20}};
    // Equal ends pin the random speed to 2, which makes the distance predictable.
    ps->startSpeed = FloatRange(2, 2);
    ps->shape = ParticleSystem::Shape::Cone;
    ps->angle = 10;
    ps->Play();
    Steps(30);
    for (const auto& p : ps->Particles()) {
        // The emitter stands at the origin, so the length is the distance flown. The cosine of 10
        // degrees is about 0.985, hence the factor 0.98 below.
        const float distance = ps->WorldPositionOf(p).Length();
        EXPECT_NEAR(distance, 1.0f, 1e-3f);                             // 2 units/s for 0.5 s
        EXPECT_GT(ps->WorldPositionOf(p).y, distance * 0.98f - 1e-4f);  // within 10 degrees of up
    }
    ps->Clear();
    ps->looping = false;  // one burst only: sixty float steps pass a one-second cycle's end
    ps->duration = 2;
    ps->startSpeed = 0;
    ps->gravity = 10;
    ps->shape = ParticleSystem::Shape::Point;
    // The system is still playing from the first half, so Stop and Play start a new run with the
    // changed settings and a fresh burst.
    ps->Stop();
    ps->Play();
    Steps(60);
    // Free fall for 1 s gives 10 / 2 = 5 units down. Adding it up in 60 steps can miss that by
    // about 0.083, which the tolerance covers.
    for (const auto& p : ps->Particles()) EXPECT_NEAR(p.position.y, -5.0f, 0.1f);
}

TEST_F(ParticleSystemTest, CircleShapeStartsInsideItsRadius) {
    ps->bursts = {{0, 50}};
    ps->shape = ParticleSystem::Shape::Circle;
    ps->radius = 2;
    emitter->SetPosition({3, 3, 0});
    ps->Play();
    Steps(1);
    float farthest = 0;
    for (const auto& p : ps->Particles()) farthest = std::max(farthest, Vec2::Distance(p.position, {3, 3}));
    EXPECT_LE(farthest, 2.0f + 1e-4f);
    // Rules out particles that all start at or near the centre, which the upper limit alone would
    // accept.
    EXPECT_GT(farthest, 1.0f);
}

TEST_F(ParticleSystemTest, ChildSystemsPlayAndStopWithTheParent) {
    auto* child = Object::Create("Sparks", emitter)->AddBehaviour<ParticleSystem>();
    child->playOnAwake = false;
    child->rateOverTime = 0;
    child->bursts = {{0, 4}};
    child->startLifetime = 1;
    ps->Play();
    EXPECT_TRUE(child->IsEmitting());
    Steps(1);
    EXPECT_EQ(child->ParticleCount(), 4);
    ps->Stop();
    EXPECT_FALSE(child->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());  // the child's particles still fly
    // With false the children are left out, and the parent has emitted nothing of its own.
    EXPECT_FALSE(ps->IsAlive(false));
    Steps(60);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnActivationAndDeactivationClears) {
    ps->playOnAwake = true;
    ps->rateOverTime = 60;
    // The emitter was already active when the flag was set, so it takes a new activation to start
    // playing.
    emitter->SetActive(false);
    emitter->SetActive(true);
    EXPECT_TRUE(ps->IsEmitting());
    Steps(10);
    EXPECT_EQ(ps->ParticleCount(), 10);
    emitter->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, DrawsFromTheVisualStreamOnly) {
    ps->bursts = {{0, 30}};
    // The ranges for size and speed make the burst draw random numbers.
    ps->startSize = FloatRange(0.1f, 0.5f);
    ps->startSpeed = FloatRange(1, 3);
    Random::Gameplay().Seed(77);
    // A second generator with the same seed gives the same first value only if the burst took
    // nothing from the gameplay stream.
    Random expected(77);
    ps->Play();
    Steps(1);
    EXPECT_EQ(Random::Gameplay().Value(), expected.Value());
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleOnItsSortingLayer) {
    // A layer's number is its place in this list counted from 0, so TOOL is 3 and UI is 4.
    ProjectSettings::Load(nlohmann::json::parse(R"({"sortingLayers": ["Default", "HINT", "MOVE", "TOOL", "UI"]})"),
                          "test");
    ps->bursts = {{0, 3}};
    ps->startLifetime = 1;
    ps->startColor = Color(1, 0.5f, 0.5f, 1);
    ps->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    ps->sortingLayerName = "TOOL";
    ps->sortingOrder = 2;
    ps->Play();
    Steps(30);  // half of the life
    std::vector<DrawCommand> commands;
    DrawContext context;
    context.commands = &commands;
    context.opacity = 0.5f;
    ps->Draw(context);
    ASSERT_EQ(commands.size(), 1u);
    // Three particles at six vertices each, two triangles to a quad.
    EXPECT_EQ(commands[0].vertices.size(), 18u);
    EXPECT_EQ(commands[0].drawOrder.sortingLayer, 3);
    EXPECT_EQ(commands[0].drawOrder.order, 2);
    // Alpha fades from 1 to 0, so half way it is 0.5, and the context's opacity halves it again.
    EXPECT_NEAR(commands[0].vertices[0].color.a, 0.25f, 0.01f);  // half faded, under half opacity
    // The lifetime colour multiplies the start colour: 0.5 x 1 stays 0.5, where a blend from one
    // to the other would give 0.75 here.
    EXPECT_FLOAT_EQ(commands[0].vertices[0].color.g, 0.5f);
    // The renderer's layer may change at run time, as the room's set-up does.
    ps->sortingLayerName = "UI";
    // Emptied so that the first command below comes from the second draw.
    commands.clear();
    ps->Draw(context);
    EXPECT_EQ(commands[0].drawOrder.sortingLayer, 4);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    ps->bursts = {{0, 50}};
    ps->maxParticles = 20;
    ps->Play();
    Steps(1);
    EXPECT_EQ(ps->ParticleCount(), 20);
}

}  // namespace
}  // namespace engine

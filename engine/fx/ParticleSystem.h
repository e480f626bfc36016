#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/draw/DrawContext.h"
#include "engine/fx/FloatRange.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/render/Sprite.h"

namespace engine {

// A particle emitter that draws its own particles. While playing it emits at rateOverTime per second
// and in bursts, cycle after cycle of `duration` seconds when looping (once otherwise); each particle
// lives startLifetime seconds, flies at startSpeed from the shape, falls with gravity, and goes from
// its start size and colour to the end ones over its life. Stop ends the emission and lets the
// particles play out. In world space particles stay where they were emitted when the system moves
// (a moving emitter leaves a trail, emitted along its path between frames); in local space they move
// with it. Sizes, speeds, radius and gravity are in the emitter's units: its world scale applies.
// Play, Stop and Clear reach the ParticleSystems of child objects too (sub-emitters), unless told not to.
// Advanced in OnUpdate by the game's frame time; random numbers come from Random::Visual() only.
class ParticleSystem : public Behaviour, public Drawable {
public:
    enum class Shape { Point, Circle, Cone };
    enum class Space { World, Local };

    struct Particle {
        Vec2 position;  // world units in world space, the emitter's units in local space
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;         // degrees
        float angularVelocity = 0;  // degrees per second
        Color color;
    };

    static void Describe(ClassInfo<ParticleSystem>& info);

    // Main settings.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    FloatRange startLifetime = 1;
    FloatRange startSpeed = 1;
    FloatRange startSize = 0.2f;
    FloatRange startRotation = 0;
    FloatRange angularVelocity = 0;
    Color startColor;
    float gravity = 0;  // units per second squared, pulling down
    Space simulationSpace = Space::World;
    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape: Point throws in every direction; Circle starts inside radius and throws outwards; Cone
    // starts on a line of half-width radius and throws within angle degrees of the emitter's up.
    Shape shape = Shape::Point;
    float radius = 0;
    float angle = 25;
    // Over the particle's life, multiplying its start size and colour.
    float sizeOverLifetimeStart = 1;
    float sizeOverLifetimeEnd = 1;
    Color colorOverLifetimeStart;
    Color colorOverLifetimeEnd;
    // Renderer. Resolved by name at draw time; unknown names draw on "Default".
    std::shared_ptr<const Sprite> sprite;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool IsEmitting() const { return emitting_; }
    // Emitting or with particles left (in this system or, withChildren, a child system).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    Vec2 WorldPositionOf(const Particle& particle) const;
    // Seconds into the current cycle.
    float CycleTime() const { return static_cast<float>(cycleTime_); }
    // Moves the simulation on by deltaTime seconds; OnUpdate runs it with the frame time.
    void Simulate(float deltaTime);

    // Runs when the system becomes active and enabled: plays if playOnAwake.
    void OnEnable() override;
    // Runs when it stops being active and enabled: its particles vanish.
    void OnDisable() override;
    // Runs every frame while active and enabled; asks for the next one while alive.
    void OnUpdate() override;
    void Draw(DrawContext& context) override;

private:
    // The messages "Play", "Stop" and "Clear": with the child systems.
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    void ClearAll() { Clear(true); }
    void ForEachChild(bool withChildren, void (ParticleSystem::*action)(bool));
    // stepAt: seconds into the current step; piece: seconds of the step within the current cycle.
    void Emit(int count, float stepAt, float deltaTime);
    void EmitRate(double stepAt, double piece, float deltaTime);
    void EmitBursts(double stepAt, double piece, float deltaTime);
    int SortingLayer();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    double cycleTime_ = 0;
    double rateCarry_ = 0;    // particles owed to the rate, below one
    double burstsFrom_ = -1;  // bursts of the cycle after this time are due
    bool pathReset_ = true;   // the next step starts the emitter's path where it stands
    Vec2 lastEmitterPosition_;
    Vec2 emitterFrom_;
    Vec2 emitterTo_;
    std::string resolvedLayerName_;
    int resolvedLayer_ = 0;
    bool layerResolved_ = false;
};

template <>
struct EnumNames<ParticleSystem::Shape> {
    static const std::vector<std::string>& Get() {
        static const std::vector<std::string> names = {"Point", "Circle", "Cone"};
        return names;
    }
};

template <>
struct EnumNames<ParticleSystem::Space> {
    static const std::vector<std::string>& Get() {
        static const std::vector<std::string> names = {"World", "Local"};
        return names;
    }
};

}  // namespace engine

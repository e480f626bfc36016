#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Frame steps summed up to a burst's time or a cycle's end may fall short of it by a rounding
// error; within this margin it counts as reached on that step.
constexpr double kTimeTolerance = 1e-6;
// A cycle this short still advances (a zero duration would never end).
constexpr float kShortestCycle = 0.01f;
constexpr float kShortestLife = 1e-4f;

float EmitterScale(const Object& o) {
    const Vec2 s = o.LossyScale();
    return (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
}

// A particle's motion over seconds: falling with its gravity, turning at its angular velocity.
void Move(ParticleSystem::Particle& p, float seconds, float gravity) {
    p.velocity.y -= gravity * seconds;
    p.position += p.velocity * seconds;
    p.rotation += p.angularVelocity * seconds;
}

}  // namespace

void ParticleSystem::Describe(ClassInfo<ParticleSystem>& info) {
    info.Field("duration", &ParticleSystem::duration);
    info.Field("looping", &ParticleSystem::looping);
    info.Field("playOnAwake", &ParticleSystem::playOnAwake);
    info.Field("maxParticles", &ParticleSystem::maxParticles);
    info.Field("startLifetime", &ParticleSystem::startLifetime);
    info.Field("startSpeed", &ParticleSystem::startSpeed);
    info.Field("startSize", &ParticleSystem::startSize);
    info.Field("startRotation", &ParticleSystem::startRotation);
    info.Field("angularVelocity", &ParticleSystem::angularVelocity);
    info.Field("startColor", &ParticleSystem::startColor);
    info.Field("gravity", &ParticleSystem::gravity);
    info.Field("simulationSpace", &ParticleSystem::simulationSpace);
    info.Field("rateOverTime", &ParticleSystem::rateOverTime);
    info.Field("bursts", &ParticleSystem::bursts);
    info.Field("shape", &ParticleSystem::shape);
    info.Field("radius", &ParticleSystem::radius);
    info.Field("angle", &ParticleSystem::angle);
    info.Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart);
    info.Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd);
    info.Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart);
    info.Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd);
    info.Field("sprite", &ParticleSystem::sprite);
    info.Field("sortingLayerName", &ParticleSystem::sortingLayerName);
    info.Field("sortingOrder", &ParticleSystem::sortingOrder);
    info.Message("Play", &ParticleSystem::PlayAll);
    info.Message("Stop", &ParticleSystem::StopAll);
    info.Message("Clear", &ParticleSystem::ClearAll);
}

void ParticleSystem::ForEachChild(bool withChildren, void (ParticleSystem::*action)(bool)) {
    if (!withChildren) return;
    std::vector<ParticleSystem*> all;
    object().GetAllInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* child : all) {
        if (child != this) (child->*action)(false);
    }
}

void ParticleSystem::Play(bool withChildren) {
    if (!emitting_) {
        emitting_ = true;
        cycleTime_ = 0;
        burstsFrom_ = -1;
        rateCarry_ = 0;
        pathReset_ = true;
    }
    ForEachChild(withChildren, &ParticleSystem::Play);
}

void ParticleSystem::Stop(bool withChildren) {
    emitting_ = false;
    ForEachChild(withChildren, &ParticleSystem::Stop);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    ForEachChild(withChildren, &ParticleSystem::Clear);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (emitting_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    std::vector<ParticleSystem*> all;
    object().GetAllInChildren<ParticleSystem>(all, true);
    return std::any_of(all.begin(), all.end(), [this](const ParticleSystem* ps) {
        return ps != this && (ps->emitting_ || !ps->particles_.empty());
    });
}

Vec2 ParticleSystem::WorldPositionOf(const Particle& particle) const {
    return simulationSpace == Space::World ? particle.position : object().TransformPoint(particle.position);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::OnUpdate() {
    Simulate(engine::Time::DeltaTime());
    if (IsAlive(false)) RequestNextFrame();
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0) return;
    const float fall = simulationSpace == Space::World ? gravity * EmitterScale(object()) : gravity;
    for (Particle& p : particles_) {
        p.age += deltaTime;
        Move(p, deltaTime, fall);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    const Vec2 here = object().Position().XY();
    emitterFrom_ = pathReset_ ? here : lastEmitterPosition_;
    emitterTo_ = here;
    lastEmitterPosition_ = here;
    pathReset_ = false;

    // The step in pieces that end where a cycle ends, so bursts and the rate follow each cycle.
    const double cycle = std::max(duration, kShortestCycle);
    double done = 0;
    while (emitting_ && done < deltaTime) {
        const double piece = std::min<double>(deltaTime - done, std::max(0.0, cycle - cycleTime_));
        EmitBursts(done, piece, deltaTime);
        EmitRate(done, piece, deltaTime);
        cycleTime_ += piece;
        done += piece;
        if (cycleTime_ + kTimeTolerance >= cycle) {
            if (!looping) {
                emitting_ = false;
                break;
            }
            cycleTime_ = 0;
            burstsFrom_ = -1;
        }
    }
}

void ParticleSystem::EmitBursts(double stepAt, double piece, float deltaTime) {
    const double to = cycleTime_ + piece + kTimeTolerance;
    for (const ParticleBurst& b : bursts) {
        if (b.time <= burstsFrom_ || b.time > to) continue;
        const double at = std::clamp(stepAt + (b.time - cycleTime_), stepAt, stepAt + piece);
        Emit(b.count, static_cast<float>(at), deltaTime);
    }
    burstsFrom_ = to;
}

void ParticleSystem::EmitRate(double stepAt, double piece, float deltaTime) {
    if (rateOverTime <= 0 || piece <= 0) return;
    const double owed = rateCarry_;
    rateCarry_ += rateOverTime * piece;
    const int count = static_cast<int>(std::floor(rateCarry_ + kTimeTolerance));
    rateCarry_ = std::max(0.0, rateCarry_ - count);
    // The m-th particle is due when the carried count reaches m.
    for (int m = 1; m <= count; ++m) {
        const double at = std::clamp(stepAt + (m - owed) / rateOverTime, stepAt, stepAt + piece);
        Emit(1, static_cast<float>(at), deltaTime);
    }
}

void ParticleSystem::Emit(int count, float stepAt, float deltaTime) {
    Random& random = Random::Visual();
    const bool world = simulationSpace == Space::World;
    const Affine2& matrix = object().WorldMatrix();
    const float scale = world ? EmitterScale(object()) : 1.0f;
    const float fall = gravity * scale;
    // Emitted stepAt seconds into the step: it has lived the rest of it, from where the emitter was then.
    const float age = std::max(0.0f, deltaTime - stepAt);
    const Vec2 origin = emitterFrom_ + (emitterTo_ - emitterFrom_) * (deltaTime > 0 ? stepAt / deltaTime : 1.0f);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vec2 start;
        float heading = 0;
        switch (shape) {
            case Shape::Point:
                heading = random.Range(0.0f, 360.0f);
                break;
            case Shape::Circle: {
                heading = random.Range(0.0f, 360.0f);
                const float distance = radius * std::sqrt(random.Value());
                start = Vec2(std::cos(heading * kDegToRad), std::sin(heading * kDegToRad)) * distance;
                break;
            }
            case Shape::Cone:
                start = {radius > 0 ? random.Range(-radius, radius) : 0.0f, 0.0f};
                heading = 90.0f + random.Range(-angle, angle);
                break;
        }
        const Vec2 direction(std::cos(heading * kDegToRad), std::sin(heading * kDegToRad));
        const float speed = startSpeed.Pick(random);
        Particle p;
        p.lifetime = std::max(startLifetime.Pick(random), kShortestLife);
        p.size = startSize.Pick(random) * scale;
        p.rotation = startRotation.Pick(random) + (world ? object().Rotation() : 0.0f);
        p.angularVelocity = angularVelocity.Pick(random);
        p.color = startColor;
        if (world) {
            p.position = origin + matrix.ApplyVector(start);
            p.velocity = matrix.ApplyVector(direction * speed);
        } else {
            p.position = start;
            p.velocity = direction * speed;
        }
        p.age = age;
        if (p.age >= p.lifetime) continue;
        Move(p, age, world ? fall : gravity);
        particles_.push_back(p);
    }
}

int ParticleSystem::SortingLayer() {
    if (layerResolved_ && resolvedLayerName_ == sortingLayerName) return resolvedLayer_;
    layerResolved_ = true;
    resolvedLayerName_ = sortingLayerName;
    resolvedLayer_ = ProjectSettings::SortingLayerIndex(sortingLayerName);
    if (resolvedLayer_ < 0) {
        // One line per name set: the next draw finds the name already resolved.
        Log::Warning("ParticleSystem on '" + object().Name() + "': no sorting layer '" + sortingLayerName +
                     "'; drawn on Default");
        resolvedLayer_ = std::max(0, ProjectSettings::SortingLayerIndex("Default"));
    }
    return resolvedLayer_;
}

void ParticleSystem::Draw(DrawContext& context) {
    if (!context.commands || particles_.empty()) return;
    DrawCommand command;
    command.texture = sprite ? sprite->SourceTexture() : nullptr;
    command.drawOrder = context.NextOrder(SortingLayer(), sortingOrder);
    command.clip = context.clip;
    // A unit quad with the sprite's proportions: a particle's size is its longer side.
    WorldRect quad{-0.5f, -0.5f, 1, 1};
    UvRect uv;
    if (sprite) {
        const Vec2 s = sprite->WorldSize();
        const float longer = std::max(s.x, s.y);
        if (longer > 0) quad = {-0.5f * s.x / longer, -0.5f * s.y / longer, s.x / longer, s.y / longer};
        uv = sprite->Uv();
    }
    const bool local = simulationSpace == Space::Local;
    const Affine2& emitter = object().WorldMatrix();
    for (const Particle& p : particles_) {
        const float life = Clamp01(p.age / p.lifetime);
        const float size = p.size * Lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, life);
        Color color = p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, life);
        color.a *= context.opacity;
        if (size <= 0 || color.a <= 0) continue;
        Affine2 m = Affine2::FromTRS(p.position, p.rotation, {size, size});
        if (local) m = emitter * m;
        AppendQuad(command.vertices, m, quad, uv, color);
    }
    if (!command.vertices.empty()) context.commands->push_back(std::move(command));
}

}  // namespace engine

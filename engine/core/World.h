#pragma once
#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Input.h"
#include "engine/core/InvokeRunner.h"
#include "engine/core/Object.h"
#include "engine/core/SequenceRunner.h"

namespace engine {

// When a world next changes by itself, with no input: at the next frame, after some real seconds,
// or only once input (or the platform) comes. What a window's frame loop sleeps on.
struct NextChange {
    bool nextFrame = false;
    std::optional<double> seconds;  // real seconds from now, when not nextFrame; none: input only
};

// Every loaded scene object and everything that runs them: the frame loop and its systems, the
// sequences and repeating calls, look-ups and end-of-frame destruction. One world is current at a time.
//
// A frame: systems' input -> updates (first frames' OnStart, then OnUpdate) -> repeating calls ->
// sequence step -> systems' animation -> late updates -> systems' drawing -> end-of-frame sequences
// -> destruction -> a requested scene load.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World& Current();
    static bool HasCurrent();

    // Roots. A detached tree enters the loaded scene here; its created hooks run at once.
    Object* AddRoot(std::shared_ptr<Object> root);
    // A detached tree enters the world as the last child of parent (a root when parent is null);
    // its created hooks run at once when parent is in the loaded scenes.
    Object* Adopt(std::shared_ptr<Object> tree, Object* parent);
    const std::vector<std::shared_ptr<Object>>& SceneRoots() const { return sceneRoots_; }
    const std::vector<std::shared_ptr<Object>>& PersistentRoots() const { return persistentRoots_; }
    void MakePersistent(Object* root);

    // Look-ups among active objects, scenes first, then persistent objects, in hierarchy order.
    // A path "a/b/c" matches anywhere in the hierarchy. Objects destroyed this frame still count.
    Object* Find(std::string_view nameOrPath) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindBehaviour() const {
        T* found = nullptr;
        ReadActive([&](Object& o) {
            found = o.Get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindBehaviours() const {
        std::vector<T*> out;
        ReadActive([&](Object& o) {
            for (T* t : o.GetAll<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Every object, inactive ones included, in hierarchy order; stop by returning false. The
    // visitor may change the tree: each object's children are taken as they were when it was reached.
    void VisitAll(const std::function<bool(Object&)>& visit) const;
    void VisitActive(const std::function<bool(Object&)>& visit) const;
    // The same walk over active objects for a visitor that only reads (it calls out to nothing that
    // could add, move or remove an object), so no list is copied: what the frame's look-ups use.
    template <class F>
    void ReadActive(F&& read) const {
        for (const auto* roots : {&sceneRoots_, &persistentRoots_}) {
            for (const auto& r : *roots) {
                if (!ReadTree(*r, read)) return;
            }
        }
    }

    // One frame of realDelta seconds (clamped), after idleSeconds the loop slept because NextChange
    // said nothing was due: they pass on the clocks unclamped before the frame (Time::IdleTime).
    void Step(float realDelta, double idleSeconds = 0);
    // When the world next changes by itself, asked after a step: the next frame when anything asked
    // for one during it (RequestNextFrame, a new or re-activated object, a sequence waiting for a
    // frame or a condition, a scene load), else the first timed wait, repeating call, delayed
    // destruction or system's own event (FrameSystem::SecondsToNextChange).
    NextChange NextChangeDue() const;
    // Asks for the next frame to come at the display's rate even though nothing else is due: what
    // changes by itself as time passes (an animation playing, particles, a glide an update moves)
    // asks on every frame it is still at it, or a window would sleep through it.
    void RequestNextFrame() { nextFrameWanted_ = true; }
    // Makes the world's system of type T, given this world and args; one of each type. Systems
    // live as long as the world and go after its objects, the last added first.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<FrameSystem, T>, "a world's systems are FrameSystems");
        assert(!Get<T>() && "a world has one system of each type");
        auto system = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& added = *system;
        systems_.push_back({typeid(T), std::move(system)});
        return added;
    }
    // The world's system of type T; null when none was added.
    template <class T>
    T* Get() const {
        for (const InstalledSystem& s : systems_) {
            if (s.type == typeid(T)) return static_cast<T*>(s.system.get());
        }
        return nullptr;
    }
    // Runs at the end of the current frame, after destruction (the scene loader's hook).
    void RequestEndOfFrame(std::function<void()> action);

    // Destroys every scene object now (not persistent ones): the first step of a scene load.
    void UnloadScene();
    // Runs OnSceneLoaded on every live behaviour, then on every frame system.
    void NotifySceneLoaded(const std::string& sceneName);

    void SetAppPaused(bool paused);
    bool AppPaused() const { return appPaused_; }
    void Quit();
    bool QuitRequested() const { return quit_; }

    SequenceRunner& Sequences() { return sequences_; }
    InvokeRunner& Invokes() { return invokes_; }

private:
    // The hooks by which objects and behaviours tell their world of changes to its tree.
    friend class Object;
    friend class Behaviour;
    friend void Destroy(Object* object);
    friend void Destroy(Behaviour* behaviour);
    std::shared_ptr<Object> TakeRoot(Object* root);
    void PutRoot(std::shared_ptr<Object> root, bool persistent);
    void QueueDestroy(Object* object, float delay = 0);
    void QueueDestroy(Behaviour* behaviour);
    void RunCreatedHooks(Object& subtree);
    void OnActiveChanged(Object& subtree, bool nowActive);
    void OnEnabledChanged(Behaviour& b);

    template <class F>
    static bool ReadTree(Object& o, F& read) {
        if (!o.ActiveSelf()) return true;
        if (!read(o)) return false;
        for (const auto& c : o.Children()) {
            if (!ReadTree(*c, read)) return false;
        }
        return true;
    }

    struct InstalledSystem {
        std::type_index type;
        std::unique_ptr<FrameSystem> system;
    };
    struct PendingDestroy {
        std::weak_ptr<Object> object;
        double at = 0;
    };

    void CollectBehaviours(std::vector<Behaviour*>& out) const;
    // The one walk of the frame's hooks: every live behaviour, in hierarchy order.
    template <class F>
    void ForEachBehaviour(F&& call, bool persistentFirst = false) const;
    void RunStarts();
    // OnUpdate or OnLateUpdate of every started, active and enabled behaviour.
    void RunFrameHook(void (Behaviour::*hook)());
    // Whether anything was destroyed.
    bool RunDestruction();
    void DestroyNow(Object& object);
    void DestroyBehaviourNow(Behaviour& b);
    void ForgetBehaviour(const Behaviour& b);

    std::vector<std::shared_ptr<Object>> sceneRoots_;
    std::vector<std::shared_ptr<Object>> persistentRoots_;
    SequenceRunner sequences_;
    InvokeRunner invokes_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::weak_ptr<Behaviour>> behaviourDestroyQueue_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<InstalledSystem> systems_;
    bool appPaused_ = false;
    bool quit_ = false;
    bool nextFrameWanted_ = true;  // the first frame is always wanted
    World* previous_ = nullptr;
};

}  // namespace engine

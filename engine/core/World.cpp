/*
 * Keeps the object trees of a scene, calls their behaviours' lifecycle hooks and drives the frame
 * through Step. Trees enter through AddRoot or Adopt, which run OnCreate and OnEnable at once,
 * while OnStart waits for the RunStarts of a Step. Queued destruction is carried out by
 * RunDestruction after the drawing. Hooks may change the trees during a walk, so walks that call
 * hooks work on copied lists, and flags on each behaviour keep its hooks paired. NextChangeDue,
 * asked after a step, combines the wanted-frame flag with the pending waits.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The top of a stack of worlds: each world holds the one below it in previous_.
World* g_current = nullptr;

// Depth first, parent before children. False from the visitor ends the whole walk, while an
// inactive object returns true, so its subtree is skipped and its siblings are still visited.
bool VisitTree(Object& o, bool activeOnly, const std::function<bool(Object&)>& visit) {
    if (activeOnly && !o.ActiveSelf()) return true;
    if (!visit(o)) return false;
    // Children present when the walk reached this object; a visitor may add more.
    const std::vector<std::shared_ptr<Object>> children = o.Children();
    // The copied list shares ownership, so a child the visitor detaches stays alive and is still
    // visited.
    for (const auto& c : children) {
        if (!VisitTree(*c, activeOnly, visit)) return false;
    }
    return true;
}

}  // namespace

// previous_ is read in the initialiser, before the body overwrites g_current. Time and Input are
// reached through static calls and not held by a world, so a new world resets them.
World::World() : previous_(g_current) {
    g_current = this;
    Time::Reset();
    Input::Reset();
}

World::~World() {
    // A world restores the one that was current when it was made, so worlds nest like scopes.
    assert(g_current == this && "worlds are destroyed in the reverse order of their creation");
    sequences_.StopEverything();
    invokes_.Clear();
    for (auto* roots : {&sceneRoots_, &persistentRoots_}) {
        // DestroyNow erases the root from the list it stands in, which would invalidate an
        // iteration over that list itself.
        const std::vector<std::shared_ptr<Object>> snapshot = *roots;
        for (const auto& r : snapshot) DestroyNow(*r);
        roots->clear();
    }
    // The objects' last hooks may still reach the systems (an input blocker asking the event system).
    while (!systems_.empty()) systems_.pop_back();
    // Restored last, so the hooks run above still get this world from Current().
    g_current = previous_;
}

// Needs a living world; code that may run without one asks HasCurrent first.
World& World::Current() {
    assert(g_current && "no world exists");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

Object* World::AddRoot(std::shared_ptr<Object> root) {
    if (!root) return nullptr;
    assert(!root->inWorld_ && !root->parent_);
    Object* raw = root.get();
    // The world must be set and the tree marked as in it before the hooks run: RunCreatedHooks
    // returns at once for an object that is not in the world.
    raw->world_ = this;
    sceneRoots_.push_back(std::move(root));
    raw->SetInWorld(true);
    RunCreatedHooks(*raw);
    return raw;
}

Object* World::Adopt(std::shared_ptr<Object> tree, Object* parent) {
    if (!parent) return AddRoot(std::move(tree));
    Object* raw = tree.get();
    parent->AdoptChild(std::move(tree));
    // Under a parent outside the world the tree is attached and nothing more; no hook runs.
    if (parent->inWorld_) {
        raw->world_ = this;
        raw->SetInWorld(true);
        RunCreatedHooks(*raw);
    }
    return raw;
}

// Hands back a shared owner, so erasing the list's entry does not free the object. An object in
// neither list is returned as it is.
std::shared_ptr<Object> World::TakeRoot(Object* root) {
    for (auto* roots : {&sceneRoots_, &persistentRoots_}) {
        auto it = std::find_if(roots->begin(), roots->end(), [&](const auto& r) { return r.get() == root; });
        if (it != roots->end()) {
            std::shared_ptr<Object> taken = *it;
            roots->erase(it);
            return taken;
        }
    }
    return root->shared_from_this();
}

// Keeps the flag and the list in step: persistent_ decides the start order and MakePersistent's
// early return, the list decides whether UnloadScene destroys the tree.
void World::PutRoot(std::shared_ptr<Object> root, bool persistent) {
    root->world_ = this;
    root->persistent_ = persistent;
    (persistent ? persistentRoots_ : sceneRoots_).push_back(std::move(root));
}

// Works on the whole tree, whichever of its objects is passed. Moving the root between lists runs
// no hooks, and the local pointer owns it in between.
void World::MakePersistent(Object* object) {
    Object* root = object->Root();
    if (root->persistent_) return;
    std::shared_ptr<Object> taken = TakeRoot(root);
    PutRoot(std::move(taken), true);
}

void World::VisitAll(const std::function<bool(Object&)>& visit) const {
    for (const auto* roots : {&sceneRoots_, &persistentRoots_}) {
        const std::vector<std::shared_ptr<Object>> snapshot = *roots;
        for (const auto& r : snapshot) {
            // A visitor's false ends the walk over both lists, not just this tree.
            if (!VisitTree(*r, false, visit)) return;
        }
    }
}

void World::VisitActive(const std::function<bool(Object&)>& visit) const {
    for (const auto* roots : {&sceneRoots_, &persistentRoots_}) {
        const std::vector<std::shared_ptr<Object>> snapshot = *roots;
        for (const auto& r : snapshot) {
            if (!VisitTree(*r, true, visit)) return;
        }
    }
}

Object* World::Find(std::string_view nameOrPath) const {
    const std::vector<std::string_view> parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    Object* found = nullptr;
    // Stops at the first match, so among objects of the same name the earliest in the walk wins.
    ReadActive([&](Object& o) {
        if (MatchesPath(o, parts)) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    ReadActive([&](Object& o) {
        if (o.CompareTag(tag)) out.push_back(&o);
        return true;
    });
    return out;
}

// Goes object by object, parents first, and gives each behaviour OnCreate and then OnEnable before
// the next behaviour gets either. created_ stays set, so a later activation runs just OnEnable.
void World::RunCreatedHooks(Object& o) {
    if (!o.inWorld_ || !o.ActiveInHierarchy()) return;
    // A new or re-activated object starts, and shows, on the next frame.
    nextFrameWanted_ = true;
    const std::vector<std::shared_ptr<Behaviour>> behaviours = o.behaviours_;
    for (const auto& b : behaviours) {
        if (b->destroyed_) continue;
        // A hook may deactivate its own object (a menu hiding its popups): check before each call.
        if (!o.ActiveInHierarchy()) return;
        if (!b->created_) {
            // Set before the call, so a hook that leads back into this function does not create
            // the behaviour twice.
            b->created_ = true;
            b->OnCreate();
        }
        // Read again after OnCreate, which may have disabled the behaviour or hidden its object.
        if (b->enabled_ && !b->enabledNotified_ && o.ActiveInHierarchy()) {
            b->enabledNotified_ = true;
            b->OnEnable();
        }
    }
    const std::vector<std::shared_ptr<Object>> children = o.children_;
    for (const auto& c : children) {
        // Hooks run since the copy was made may have moved this child elsewhere or switched it
        // off.
        if (c->parent_ == &o && c->active_) RunCreatedHooks(*c);
    }
}

void World::OnActiveChanged(Object& subtree, bool nowActive) {
    if (nowActive) {
        RunCreatedHooks(subtree);
        return;
    }
    // Only objects active on their own were active in the hierarchy until now.
    VisitTree(subtree, false, [&](Object& o) {
        // Passes over this object's behaviours, but the walk still enters its children, where
        // enabledNotified_ tells whether an OnDisable is owed. The top object is let through
        // because its own flag may already be off.
        if (&o != &subtree && !o.active_) return true;
        const std::vector<std::shared_ptr<Behaviour>> behaviours = o.behaviours_;
        for (const auto& b : behaviours) {
            if (b->enabledNotified_) {
                b->enabledNotified_ = false;
                b->OnDisable();
            }
            // Outside the test above, so a disabled behaviour's sequences stop too. Repeating
            // calls are left alone here.
            sequences_.StopAll(b.get());
        }
        return true;
    });
}

// Keeps OnEnable and OnDisable in pairs. Enabling under an inactive object calls nothing yet;
// RunCreatedHooks does it on activation. Disabling does not stop sequences here, unlike
// deactivating the object.
void World::OnEnabledChanged(Behaviour& b) {
    if (b.enabled_ && !b.enabledNotified_ && b.object_->ActiveInHierarchy()) {
        b.enabledNotified_ = true;
        b.OnEnable();
    } else if (!b.enabled_ && b.enabledNotified_) {
        b.enabledNotified_ = false;
        b.OnDisable();
    }
}

void World::CollectBehaviours(std::vector<Behaviour*>& out) const {
    ReadActive([&](Object& o) {
        for (const auto& b : o.behaviours_) {
            if (b->created_ && !b->destroyed_) out.push_back(b.get());
        }
        return true;
    });
}

// Behaviours are freed only in the destruction step, so the raw pointers of a snapshot stay valid
// for the whole step that took it; one destroyed earlier in the step is skipped.
template <class F>
void World::ForEachBehaviour(F&& call, bool persistentFirst) const {
    // A snapshot: a behaviour added by one of the calls is first met by a later walk.
    std::vector<Behaviour*> all;
    CollectBehaviours(all);
    if (persistentFirst) {
        // Stable, so hierarchy order holds within both groups: scene behaviours A, B and
        // persistent P, Q run as P, Q, A, B.
        std::stable_partition(all.begin(), all.end(),
                              [](const Behaviour* b) { return b->object().Root()->persistent_; });
    }
    for (Behaviour* b : all) {
        if (!b->destroyed_) call(*b);
    }
}

// Objects kept across loads (the sound manager, the back-key stack) start before any scene object,
// so a scene's first frame reads the settings they load, never their class-load values.
void World::RunStarts() {
    ForEachBehaviour(
        [](Behaviour& b) {
            // An inactive or disabled behaviour is left unmarked, so it is tried again each frame
            // until it can start.
            if (b.started_ || !b.IsActiveAndEnabled()) return;
            b.started_ = true;
            b.OnStart();
        },
        true);
}

void World::RunFrameHook(void (Behaviour::*hook)()) {
    ForEachBehaviour([hook](Behaviour& b) {
        // Tested just before each call, so a behaviour switched off by an earlier one in the same
        // pass is skipped.
        if (b.started_ && b.IsActiveAndEnabled()) (b.*hook)();
    });
}

void World::RequestEndOfFrame(std::function<void()> action) { endOfFrame_.push_back(std::move(action)); }

void World::Step(float realDelta, double idleSeconds) {
    // Cleared before anything runs, so a request made during the step survives until NextChangeDue
    // reads it.
    nextFrameWanted_ = false;
    Time::BeginFrame(realDelta, appPaused_, idleSeconds);
    const std::vector<InputEvent> events = Input::BeginFrame();
    // Indexed: a system's hook may add another system, which then runs from its next phase on.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnInput(events);
    // Comes before the updates, so a behaviour gets its first OnUpdate in the frame it starts.
    RunStarts();
    RunFrameHook(&Behaviour::OnUpdate);
    invokes_.RunFrameStep();
    sequences_.RunFrameStep();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnAnimate();
    RunFrameHook(&Behaviour::OnLateUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnDraw();
    // What changes after the drawing shows only in the next frame, so that one is wanted.
    if (sequences_.RunEndOfFrame()) nextFrameWanted_ = true;
    if (RunDestruction()) nextFrameWanted_ = true;
    std::vector<std::function<void()>> actions;
    // Swapped out first: an action that requests another one adds to the emptied list, which waits
    // for the end of the next step, and does not disturb the loop below.
    actions.swap(endOfFrame_);
    if (!actions.empty()) nextFrameWanted_ = true;
    for (auto& a : actions) a();
}

NextChange World::NextChangeDue() const {
    const SequenceRunner::Due sequences = sequences_.NextDue();
    if (nextFrameWanted_ || sequences.everyFrame || !endOfFrame_.empty()) return {true, {}};
    std::optional<double> seconds;
    // Keeps the smallest wait seen so far; an empty value means that nothing timed was found.
    const auto soonest = [&seconds](double s) { seconds = seconds ? std::min(*seconds, s) : s; };
    // Game time stands still in the background and at time scale 0: its waits are not due then.
    if (!appPaused_ && Time::TimeScale() > 0) {
        std::optional<double> game = sequences.gameTime;
        const auto earlier = [&game](std::optional<double> t) {
            if (t) game = game ? std::min(*game, *t) : *t;
        };
        earlier(invokes_.NextCallTime());
        for (const PendingDestroy& p : destroyQueue_) {
            // An entry whose object is already gone must not wake the loop.
            if (!p.object.expired()) earlier(p.at);
        }
        // Turns game time into real seconds. At game time 10 and scale 0.5, a call due at 13 is
        // (13 - 10) / 0.5 = 6 real seconds away.
        if (game) soonest((*game - Time::GameTime()) / Time::TimeScale());
    }
    if (sequences.realTime) soonest(*sequences.realTime - Time::RealTime());
    for (const InstalledSystem& s : systems_) {
        if (const std::optional<double> own = s.system->SecondsToNextChange()) soonest(*own);
    }
    // A wait that is due or overdue becomes a next frame, so the caller is not handed a zero or
    // negative sleep.
    if (seconds && *seconds <= 0) return {true, {}};
    return {false, seconds};
}

void World::QueueDestroy(Object* object, float delay) {
    if (!object) return;
    // A delayed request does not mark the object; it counts as pending from the moment DestroyNow
    // takes it.
    if (delay <= 0) object->destroyPending_ = true;
    // The weak pointer does not keep the object alive while it waits. The delay runs on game time,
    // and a negative one counts as zero.
    destroyQueue_.push_back({object->weak_from_this(), Time::GameTime() + std::max(0.0f, delay)});
}

void World::QueueDestroy(Behaviour* behaviour) {
    if (!behaviour) return;
    behaviour->destroyPending_ = true;
    behaviourDestroyQueue_.push_back(behaviour->weak_from_this());
}

bool World::RunDestruction() {
    bool destroyed = false;
    // OnDestroyed hooks may destroy more; those go in the same frame. The bound stops a cycle.
    for (int round = 0; round < 16 && (!destroyQueue_.empty() || !behaviourDestroyQueue_.empty()); ++round) {
        std::vector<std::weak_ptr<Behaviour>> behaviours;
        // Taken out first, so what the hooks queue meanwhile lands in the emptied queue for the
        // next round.
        behaviours.swap(behaviourDestroyQueue_);
        for (auto& weak : behaviours) {
            if (auto b = weak.lock()) {
                DestroyBehaviourNow(*b);
                destroyed = true;
            }
        }
        const double now = Time::GameTime();
        std::vector<PendingDestroy> due, later;
        for (auto& p : destroyQueue_) (now + kTimeEpsilon >= p.at ? due : later).push_back(p);
        // Stored before any object is destroyed, so requests added by the hooks below are kept.
        destroyQueue_ = std::move(later);
        // With nothing but later requests left, further rounds would find no work.
        if (due.empty() && behaviourDestroyQueue_.empty()) break;
        for (auto& p : due) {
            if (auto o = p.object.lock()) {
                // An object can be queued twice; after the first time it is out of the world.
                if (o->inWorld_) {
                    DestroyNow(*o);
                    destroyed = true;
                }
            }
        }
    }
    // Drops waiting requests whose objects were freed in some other way.
    std::erase_if(destroyQueue_, [](const PendingDestroy& p) { return p.object.expired(); });
    return destroyed;
}

// Called after OnDestroyed, so sequences started by a behaviour's last hooks are stopped as well.
void World::ForgetBehaviour(const Behaviour& b) {
    sequences_.StopAll(&b);
    invokes_.Cancel(&b, "");
}

void World::DestroyBehaviourNow(Behaviour& b) {
    if (b.destroyed_ || !b.object_) return;
    // Erasing the list entry below may drop another owner, and b is still used after that.
    std::shared_ptr<Behaviour> keep = b.shared_from_this();
    if (b.enabledNotified_) {
        b.enabledNotified_ = false;
        b.OnDisable();
    }
    // Set before OnDestroyed, so a repeated destruction from inside the hook returns at the first
    // test.
    b.destroyed_ = true;
    // Pairs with OnCreate: a behaviour that was not created gets no OnDestroyed.
    if (b.created_) b.OnDestroyed();
    ForgetBehaviour(b);
    auto& list = b.object_->behaviours_;
    std::erase_if(list, [&](const auto& x) { return x.get() == &b; });
    b.object_->ForgetLookups();
}

// Runs the last hooks over the whole subtree, inactive objects included, while it is still
// attached and in the world. It is taken out afterwards, so hooks can still reach their parents.
void World::DestroyNow(Object& object) {
    // Owns the object after its parent or the root list lets go of it below.
    std::shared_ptr<Object> keep = object.shared_from_this();
    object.destroyPending_ = true;
    VisitTree(object, false, [&](Object& o) {
        o.destroyPending_ = true;
        const std::vector<std::shared_ptr<Behaviour>> behaviours = o.behaviours_;
        for (const auto& b : behaviours) {
            if (b->destroyed_) continue;
            if (b->enabledNotified_) {
                b->enabledNotified_ = false;
                b->OnDisable();
            }
            b->destroyed_ = true;
            if (b->created_) b->OnDestroyed();
            ForgetBehaviour(*b);
        }
        return true;
    });
    if (object.parent_) {
        object.DetachFromParent();
    } else {
        TakeRoot(&object);
    }
    object.SetInWorld(false);
    object.inWorld_ = false;
}

void World::UnloadScene() {
    const std::vector<std::shared_ptr<Object>> roots = sceneRoots_;
    for (const auto& r : roots) DestroyNow(*r);
    sceneRoots_.clear();
    std::erase_if(destroyQueue_, [](const PendingDestroy& p) { return p.object.expired(); });
}

void World::NotifySceneLoaded(const std::string& sceneName) {
    // Has no started or enabled test, unlike the frame hooks: disabled and not yet started
    // behaviours on active objects are told too.
    ForEachBehaviour([&](Behaviour& b) { b.OnSceneLoaded(sceneName); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnSceneLoaded(sceneName);
}

void World::SetAppPaused(bool paused) {
    // OnAppPause reports changes, so repeating the same state calls nothing.
    if (appPaused_ == paused) return;
    appPaused_ = paused;
    ForEachBehaviour([paused](Behaviour& b) { b.OnAppPause(paused); });
}

void World::Quit() {
    if (quit_) return;
    // Set before the hooks, so an OnAppQuit that calls Quit again returns at once. Nothing is torn
    // down here.
    quit_ = true;
    ForEachBehaviour([](Behaviour& b) { b.OnAppQuit(); });
}

}  // namespace engine

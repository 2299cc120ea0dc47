/*
 * Steps the game frame by frame and carries components from shown through started to destroyed. A
 * frame moves the clock, polls the services, starts waiting components and runs the two hook
 * passes with the scheduler between them; then it frees what was doomed, switches the scene and
 * commits the store. Handlers run while lists of raw component pointers are being walked, so
 * destruction and scene changes asked for inside a frame are queued until near its end. Outside a
 * frame, destruction holds delay the freeing instead. The hook passes are cached lists, rebuilt
 * when an epoch counter has moved.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tenfold {

// Members are built in the order the class declares them: clock_ comes before the scheduler and
// the manual device clock that refer to it, and prefs_ and deviceClock_ before the sandbox store
// that takes both.
Runtime::Runtime(RuntimeOptions options)
    : scheduler_(clock_),
      log_(options.echoLog),
      random_(options.random ? std::move(options.random) : std::make_unique<Random>(options.seed)),
      prefs_(options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPrefStore>()),
      deviceClock_(options.deviceClock ? std::move(options.deviceClock)
                                       : std::make_unique<ManualDeviceClock>(
                                             clock_, DateTime::fromCivilOrZero(2026, 1, 1, 12))),
      http_(options.http ? std::move(options.http) : std::make_unique<FakeHttpClient>()),
      reachability_(options.reachability ? std::move(options.reachability)
                                         : std::make_unique<ManualReachability>()),
      ads_(options.ads ? std::move(options.ads) : std::make_unique<SandboxAdService>(options.seed)),
      storeService_(options.storeService ? std::move(options.storeService)
                                         : std::make_unique<SandboxStoreService>(*prefs_, *deviceClock_)),
      persistentRoot_(std::make_unique<SceneObject>(*this, "", nullptr)),
      sceneRoot_(std::make_unique<SceneObject>(*this, "", nullptr)) {}

Runtime::~Runtime() {
    // Destroy the scene first, then what survives loads; every created component hears onDestroyed.
    sceneRoot_->destroySubtreeNow();
    persistentRoot_->destroySubtreeNow();
    // Freed by hand because the roots are declared before pendingStart_, hooked_ and instances_:
    // left to implicit destruction, they would go after the lists that componentDestroyed works
    // on.
    sceneRoot_.reset();
    persistentRoot_.reset();
}

void Runtime::frame(double realDelta) {
    // From here on loadScene and markForDestruction queue their work instead of doing it at once.
    inFrame_ = true;
    clock_.advance(realDelta);
    http_->poll();
    ads_->poll(clock_.realTime());
    storeService_->poll(clock_.realTime());
    // Comes before the hooks, so a component shown since the last frame hears onStarted before its
    // first onFrame.
    startPending();
    runFrameHooks(Component::kFrameHook);
    scheduler_.runDueCalls();
    scheduler_.resumeDueRoutines();
    runFrameHooks(Component::kAfterFrameHook);
    // Waits until both hook passes are over, since they hold raw pointers to the components freed
    // here.
    flushDestroyed();
    // Before the pendingScene_ check, so a background load that finishes now switches scenes in
    // this same frame.
    advanceLoads();
    inFrame_ = false;
    if (pendingScene_ >= 0) {
        // The request is taken out as it is read; left in place, it would rebuild the scene every
        // frame.
        const int index = std::exchange(pendingScene_, -1);
        unloadScene();
        buildScene(index);
    }
    // While the store fails to commit the frames leave it be; the next save tries again. A frame
    // that changed nothing has nothing to commit.
    if (!prefs_->failing() && prefs_->hasPendingChanges()) commitStore();
}

bool Runtime::commitStore() {
    // The state before the attempt is kept to tell a first failure from a repeated one, and a
    // recovery from an ordinary save.
    const bool wasFailing = prefs_->failing();
    const std::string before = prefs_->failure().message;
    const std::uint64_t commits = prefs_->commitCount();
    if (prefs_->commit()) {
        // A commit can succeed with nothing to hand over; the signal is raised only when the count
        // moved.
        if (prefs_->commitCount() != commits) storeCommitted.emit();
        if (wasFailing)
            log_.write("store: saved again after " + std::to_string(prefs_->failedCommits()) +
                       " failed commits");
        return true;
    }
    // Repeated failures with the same message stay silent; a changed message is logged again.
    if (!wasFailing || prefs_->failure().message != before)
        log_.write("store: " + prefs_->failure().message +
                   "; the changes stay in memory and the next save tries again");
    return false;
}

void Runtime::runFor(double seconds, double fps) {
    // Written as a negation so that NaN falls back to 60 as well as zero and negative rates.
    if (!(fps > 0)) fps = 60;
    const double dt = 1.0 / fps;
    // Rounds to whole frames: at 60 fps, 0.5 s gives 30 frames, 0.01 s (0.6 of a frame) gives one
    // and 0.005 s none.
    const auto frames = static_cast<long long>(std::llround(seconds * fps));
    for (long long i = 0; i < frames; ++i) frame(dt);
}

void Runtime::startPending() {
    // Components shown by an onStarted handler start in the same pass.
    for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
        // The batch is moved out because onStarted may show components, which appends to
        // pendingStart_. After 64 passes the rest wait for the next frame.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : batch) {
            // A component hidden before its turn is dropped here, and componentShown queues it
            // again. One queued twice by showing, hiding and showing is started once, thanks to
            // started_.
            if (c->destroyed_ || c->started_ || !c->shown_) continue;
            c->started_ = true;
            if (c->frameHooks_ != Component::kNoFrameHooks) {
                // Appended at the end, beyond the ordered part, so no pass visits it until
                // orderHooks has placed it.
                hooked_.push_back(c);
                hooksUnordered_ = true;
                ++hookEpoch_;
            }
            c->onStarted();
        }
    }
}

// Collects the components first and calls f afterwards, so handlers can change the tree during the
// walk. The list holds raw pointers: callers keep a DestructionHold so that none is freed before
// its turn.
template <class F>
void Runtime::forEachComponent(F&& f, bool activeOnly) {
    // The walk's list is reused from frame to frame; handlers that walk again get their own.
    std::vector<Component*> local;
    std::vector<Component*>& all = walking_ ? local : walkBuffer_;
    all.clear();
    auto collect = [&](auto& self, SceneObject& o) -> void {
        if (activeOnly && !o.activeSelf()) return;
        for (auto& c : o.components_) all.push_back(c.get());
        for (auto& ch : o.children_) self(self, *ch);
    };
    collect(collect, *persistentRoot_);
    collect(collect, *sceneRoot_);
    const bool outer = !walking_;
    walking_ = true;
    for (Component* c : all) {
        // Checked again at the call, because an earlier handler may have destroyed or hidden this
        // one.
        if (c->destroyed_ || (activeOnly && (!c->shown_ || !c->started_))) continue;
        f(*c);
    }
    if (outer) walking_ = false;
}

void Runtime::runFrameHooks(std::uint8_t hook) {
    if (hooksUnordered_) orderHooks();
    // As a walk of the tree would find them when the pass begins: the components of objects active
    // in the hierarchy; each is called if it is still active and started when its turn comes.
    std::vector<Component*> local;
    const int which = hook == Component::kFrameHook ? 0 : 1;
    std::vector<Component*>& pass = runningHooks_ ? local : hookPasses_[which];
    // A nested pass builds its own list each time, so the vector the outer pass is iterating is
    // left alone.
    if (&pass == &local || hookPassEpochs_[which] != hookEpoch_) {
        pass.clear();
        for (std::size_t i = 0; i < hookedInTrees_; ++i)
            if (Component* c = hooked_[i]; (c->frameHooks_ & hook) && c->object_->activeInHierarchy())
                pass.push_back(c);
        // Recorded before any hook runs: a change made by a hook moves the epoch on and forces a
        // rebuild at the next pass.
        if (&pass != &local) hookPassEpochs_[which] = hookEpoch_;
    }
    const bool outer = !runningHooks_;
    runningHooks_ = true;
    for (Component* c : pass) {
        if (c->destroyed_ || !c->shown_ || !c->started_) continue;
        if (hook == Component::kFrameHook)
            c->onFrame();
        else
            c->onAfterFrame();
    }
    if (outer) runningHooks_ = false;
}

// Sorts hooked_ by tree position. The key is gathered from the component upwards and then
// reversed: the second component on the third child of the scene root's second child gets {1, 2,
// 3, 0, 1}. A first child of that object has {1, 2, 3, 1, ...} and so comes later, because sibling
// indices are counted from 1 and the 0 is left to the object's own components.
void Runtime::orderHooks() {
    hooksUnordered_ = false;
    ++hookEpoch_;
    // The place of a component in the tree: the root (what survives loads first), then the index
    // of each object among its siblings, then 0 and its index on its object, so an object's
    // components come before its children's. Components outside both trees are never visited.
    struct Placed {
        std::vector<std::uint32_t> key;
        Component* component;
    };
    std::vector<Placed> placed;
    placed.reserve(hooked_.size());
    for (Component* c : hooked_) {
        std::vector<std::uint32_t> key;
        const auto& own = c->object_->components_;
        key.push_back(static_cast<std::uint32_t>(
            std::find_if(own.begin(), own.end(), [c](const auto& p) { return p.get() == c; }) - own.begin()));
        key.push_back(0);
        const SceneObject* o = c->object_;
        for (; o->parent_; o = o->parent_) {
            const auto& siblings = o->parent_->children_;
            const auto at =
                std::find_if(siblings.begin(), siblings.end(), [o](const auto& p) { return p.get() == o; });
            key.push_back(static_cast<std::uint32_t>(at - siblings.begin()) + 1);
        }
        // The climb ended at a root that is neither tree, so the component gets no place in the
        // order.
        if (o != persistentRoot_.get() && o != sceneRoot_.get()) continue;
        key.push_back(o == persistentRoot_.get() ? 0 : 1);
        std::reverse(key.begin(), key.end());
        placed.push_back({std::move(key), c});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.key < b.key; });
    std::vector<Component*> ordered;
    ordered.reserve(hooked_.size());
    for (const Placed& p : placed) ordered.push_back(p.component);
    // Marks the end of the ordered part; runFrameHooks looks no further.
    hookedInTrees_ = ordered.size();
    // Components outside both trees stay in the list, after the others, in case they join a tree.
    for (Component* c : hooked_)
        if (std::find(ordered.begin(), ordered.end(), c) == ordered.end()) ordered.push_back(c);
    hooked_ = std::move(ordered);
}

void Runtime::componentShown(Component& c) {
    if (!c.started_) pendingStart_.push_back(&c);
}

// Removes the raw pointers to c from the registry, the start queue and the hook list.
void Runtime::componentDestroyed(Component& c) {
    if (c.singletonType_) clearInstance(c.singletonType_, &c);
    // Only a component that was ever registered can be in the registry (a hit effect never is).
    for (auto it = c.registered_ ? instances_.begin() : instances_.end(); it != instances_.end();) {
        if (it->second == &c) {
            // Done before the erase, while the iterator is still valid. A slot left behind would
            // keep answering instance() with the destroyed component.
            forgetInstanceSlot(it->first);
            it = instances_.erase(it);
        } else
            ++it;
    }
    std::erase(pendingStart_, &c);
    if (auto it = std::find(hooked_.begin(), hooked_.end(), &c); it != hooked_.end()) {
        // The ordered part shrinks only if c was inside it; otherwise the count would take in a
        // component outside the trees or run past the end of the list.
        if (static_cast<std::size_t>(it - hooked_.begin()) < hookedInTrees_) --hookedInTrees_;
        hooked_.erase(it);
        ++hookEpoch_;
    }
}

// Erases the entry only while it still names c, so a component already replaced through
// setInstance does not unregister its successor.
void Runtime::clearInstance(TypeKey type, const Component* c) {
    auto it = instances_.find(type);
    if (it != instances_.end() && it->second == c) {
        forgetInstanceSlot(type);
        instances_.erase(it);
    }
}

// Delays run on scaled time: a delay of 2 at scaled time 10 is due at 12, and stands still at time
// scale 0. Without a delay, an object asked for repeatedly is listed once.
void Runtime::markForDestruction(SceneObject& o, double delay) {
    if (delay > 0) {
        delayed_.push_back({&o, clock_.scaledTime() + delay});
        delayedDue_ = std::min(delayedDue_, delayed_.back().due);
    } else if (std::find(doomed_.begin(), doomed_.end(), &o) == doomed_.end()) {
        doomed_.push_back(&o);
    }
    if (!inFrame_ && destructionHolds_ == 0) flushDestroyed();
}

void Runtime::releaseDestruction() {
    // With nested holds only the last release frees anything; inside a frame the freeing is left
    // to frame().
    if (--destructionHolds_ == 0 && !inFrame_) flushDestroyed();
}

void Runtime::flushDestroyed() {
    const double now = clock_.scaledTime();
    // delayedDue_ is a lower bound on the delayed entries, so most frames can leave without
    // scanning them. The scan below computes it anew from the entries that stay.
    if (doomed_.empty() && now < delayedDue_) return;
    delayedDue_ = std::numeric_limits<double>::infinity();
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->due <= now) {
            if (std::find(doomed_.begin(), doomed_.end(), it->object) == doomed_.end())
                doomed_.push_back(it->object);
            it = delayed_.erase(it);
        } else {
            delayedDue_ = std::min(delayedDue_, it->due);
            ++it;
        }
    }
    // Destroying a subtree runs handlers that may doom more objects, so batches are taken until
    // none is left.
    while (!doomed_.empty()) {
        auto doomed = std::move(doomed_);
        doomed_.clear();
        // An object whose ancestor is also doomed goes with the ancestor.
        auto isDoomedAncestor = [&](SceneObject* o) {
            for (SceneObject* p = o->parent(); p; p = p->parent())
                if (std::find(doomed.begin(), doomed.end(), p) != doomed.end()) return true;
            return false;
        };
        // Chosen before anything is freed: once an ancestor is gone, following a descendant's
        // parent pointers would read freed memory.
        std::vector<SceneObject*> tops;
        for (SceneObject* o : doomed)
            if (!isDoomedAncestor(o)) tops.push_back(o);
        for (SceneObject* o : tops) {
            o->destroySubtreeNow();
            // Pending delayed destructions inside this subtree are void now.
            std::erase_if(delayed_, [&](const DelayedDestroy& d) {
                for (SceneObject* p = d.object; p; p = p->parent())
                    if (p == o) return true;
                return false;
            });
            SceneObject* parent = o->parent();
            if (!parent) continue;
            auto& siblings = parent->children_;
            // Comes after the delayed_ scan, which walks through objects inside this subtree. The
            // remaining siblings keep their relative order, so the hooks need no new sort.
            std::erase_if(siblings, [o](const auto& p) { return p.get() == o; });
        }
    }
}

void Runtime::loadScene(int index) {
    if (inFrame_) {
        // One slot holds the request, so the last one in a frame wins, including a background load
        // that finishes in it.
        pendingScene_ = index;
        return;
    }
    unloadScene();
    buildScene(index);
}

std::shared_ptr<SceneLoadProgress> Runtime::loadSceneAsync(int index) {
    auto load = std::make_shared<SceneLoadProgress>();
    load->sceneIndex = index;
    loads_.push_back(load);
    return load;
}

void Runtime::advanceLoads() {
    // A background load reports 0.9 when the scene is ready; it becomes active on the next frame.
    for (auto& l : loads_) {
        // Progress is 0.3, 0.6 and 0.9 after the first three frames; the fourth sets 1 and
        // requests the switch made at the end of that frame.
        if (l->progress < 0.9f) {
            l->progress = std::min(0.9f, l->progress + 0.3f);
        } else if (!l->isDone) {
            pendingScene_ = l->sceneIndex;
            l->progress = 1.0f;
            l->isDone = true;
        }
    }
    // Only the runtime's share is dropped; the caller's pointer still shows the finished state.
    std::erase_if(loads_, [](const auto& l) { return l->isDone; });
}

void Runtime::unloadScene() {
    sceneRoot_->destroySubtreeNow();
    doomed_.clear();
    // Needs the old root and its objects alive for the parent walk, so it comes before the root is
    // replaced. Delayed destructions in the persistent tree stay.
    std::erase_if(delayed_, [&](const DelayedDestroy& d) {
        for (SceneObject* p = d.object; p; p = p->parent())
            if (p == sceneRoot_.get()) return true;
        return false;
    });
    sceneRoot_ = std::make_unique<SceneObject>(*this, "", nullptr);
    activeScene_ = -1;
}

void Runtime::buildScene(int index) {
    // Set before the builder runs, so code called during the build already sees the new index.
    activeScene_ = index;
    if (!builder_) return;
    // The scene is built hidden, so every reference is wired before the first component is created.
    sceneRoot_->activeSelf_ = false;
    sceneRoot_->refreshInHierarchy();
    builder_(*this, index, *sceneRoot_);
    sceneRoot_->setActive(true);
}

// When both trees have the path, the loaded scene's object hides the persistent one.
SceneObject* Runtime::find(std::string_view path) const {
    if (SceneObject* o = sceneRoot_->find(path)) return o;
    return persistentRoot_->find(path);
}

SceneObject& Runtime::createObject(std::string name, SceneObject* parent, bool active) {
    SceneObject& p = parent ? *parent : *sceneRoot_;
    SceneObject& o = p.addChild(std::move(name), active);
    return o;
}

namespace {
// Copies the objects and records their mapping, but only lists the live source components, each
// with an empty place that instantiate fills with its copy.
void cloneTree(const SceneObject& from, SceneObject& to, ReferenceMap& map,
               std::vector<std::pair<const Component*, Component*>>& comps) {
    map.add(&from, &to);
    to.rect = from.rect;
    for (auto& ch : from.children()) {
        SceneObject& copy = to.addChild(ch->name(), ch->activeSelf());
        cloneTree(*ch, copy, map, comps);
    }
    for (auto& c : from.components()) {
        if (c->isDestroyed()) continue;
        comps.emplace_back(c.get(), nullptr);
    }
}
}  // namespace

SceneObject& Runtime::instantiate(const SceneObject& original, SceneObject& parent) {
    // Build the copy hidden, attach copied components, remap references, then show it.
    SceneObject& copy = parent.addChild(original.name(), false);
    ReferenceMap map;
    std::vector<std::pair<const Component*, Component*>> comps;
    cloneTree(original, copy, map, comps);
    for (auto& [from, to] : comps) {
        auto c = from->clone();
        // A component without a clone is left out: its place stays null and the remapping below
        // skips it.
        if (!c) continue;
        // The copy begins its own lifecycle, whatever stage the source had reached.
        c->created_ = c->shown_ = c->started_ = false;
        SceneObject* owner = map.map(&from->object());
        c->object_ = owner;
        owner->components_.push_back(std::move(c));
        to = owner->components_.back().get();
        map.add(from, to);
    }
    // A second pass, because a component may refer to one copied after it; by now the map holds
    // every copy that was made.
    for (auto& [from, to] : comps)
        if (to) to->remapReferences(map);
    copy.setActive(original.activeSelf());
    return copy;
}

// Moves the whole top-level object: for a component on Canvas/Fight/TapArea, all of Canvas goes to
// the persistent root. Objects already there or outside the scene tree are left where they are.
void Runtime::dontDestroyOnLoad(SceneObject& object) {
    SceneObject* top = &object;
    while (top->parent() && top->parent() != sceneRoot_.get() && top->parent() != persistentRoot_.get())
        top = top->parent();
    if (top->parent() == sceneRoot_.get()) top->setParent(*persistentRoot_);
}

void Runtime::sendFocus(bool focused) {
    // A handler that destroys its object outside a frame would otherwise free components still
    // waiting in the walk's list.
    DestructionHold hold(*this);
    forEachComponent(
        [&](Component& c) {
            if (c.created_) c.onFocus(focused);
        },
        false);
}

void Runtime::sendPause(bool paused) {
    DestructionHold hold(*this);
    forEachComponent(
        [&](Component& c) {
            if (c.created_) c.onPause(paused);
        },
        false);
}

void Runtime::sendQuit() {
    DestructionHold hold(*this);
    forEachComponent(
        [&](Component& c) {
            if (c.created_) c.onQuit();
        },
        false);
    // Runs after the handlers so that what they wrote is saved, and before the hold ends and frees
    // what they destroyed.
    if (!commitStore()) log_.write("store: the save on quit failed; the last good save stays on disk");
}

}  // namespace tenfold

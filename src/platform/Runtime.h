// The one object that owns a game process: clocks, scheduler, scenes, services and the registry of
// process-wide components and shared state. Tests build a fresh Runtime per case.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Ads.h"
#include "platform/DateTime.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Signal.h"
#include "platform/Store.h"

namespace tenfold {

// The device clock of headless runs: a set moment that moves on with the runtime's real time.
class ManualDeviceClock : public DeviceClock {
public:
    ManualDeviceClock(const FrameClock& clock, DateTime start) : clock_(clock) { set(start); }
    DateTime now() const override { return base_ + TimeSpan::fromSeconds(clock_.realTime() - realAtBase_); }
    void set(DateTime moment) {
        base_ = moment;
        realAtBase_ = clock_.realTime();
    }

private:
    const FrameClock& clock_;
    DateTime base_;
    double realAtBase_ = 0;
};

// A background scene load: progress runs to 0.9 while loading, 1 when the scene is active.
struct SceneLoadProgress {
    int sceneIndex = 0;
    float progress = 0.0f;
    bool isDone = false;
};

class Runtime;
using SceneBuilder = std::function<void(Runtime&, int sceneIndex, SceneObject& sceneRoot)>;

struct RuntimeOptions {
    std::uint32_t seed = 20261223u;
    std::unique_ptr<Random> random;              // default: seeded with `seed`
    std::unique_ptr<PrefStore> prefs;            // default: in memory
    std::unique_ptr<DeviceClock> deviceClock;    // default: manual, starting 2026-01-01 12:00:00
    std::unique_ptr<HttpClient> http;            // default: a fake with no answers
    std::unique_ptr<Reachability> reachability;  // default: manual, reachable
    std::unique_ptr<AdService> ads;              // default: the ad service in test mode
    std::unique_ptr<StoreService> storeService;  // default: the in-app store in test mode
    bool echoLog = false;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- Frames --------------------------------------------------------------------------------
    // One frame of realDelta seconds of wall-clock time (scaled time moves by realDelta x scale).
    void frame(double realDelta);
    // Runs frames at fps for the given real seconds (the manual stepper of tests and the driver).
    void runFor(double seconds, double fps = 60.0);
    const FrameClock& clock() const { return clock_; }
    void setTimeScale(double s) { clock_.setTimeScale(s); }
    bool inFrame() const { return inFrame_; }

    // --- Scenes --------------------------------------------------------------------------------
    void setSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    // Replaces the loaded scene: at once outside a frame, at the end of the frame inside one.
    void loadScene(int index);
    std::shared_ptr<SceneLoadProgress> loadSceneAsync(int index);
    int activeScene() const { return activeScene_; }
    SceneObject& sceneRoot() { return *sceneRoot_; }
    SceneObject& persistentRoot() { return *persistentRoot_; }
    // Finds an object by path ("Canvas/Fight/TapArea") in the loaded scene, then the persistent one.
    SceneObject* find(std::string_view path) const;
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr, bool active = true);
    SceneObject& instantiate(const SceneObject& original, SceneObject& parent);
    void dontDestroyOnLoad(SceneObject& object);
    template <class T>
    T* findComponent() const;  // the first T in the loaded scenes, hidden objects included

    // --- Process-wide registry -----------------------------------------------------------------
    template <class T>
    T* instance() const;
    template <class T>
    void setInstance(T* instance);
    void clearInstance(TypeKey type, const Component* c);
    // Found in the loaded scenes or created on first use.
    template <class T>
    T& lazyInstance();
    // Shared state of a class ("statics"), created at its start value on first use.
    template <class T>
    T& statics();

    // --- Services -------------------------------------------------------------------------------
    Scheduler& scheduler() { return scheduler_; }
    PrefStore& prefs() { return *prefs_; }
    // Commits the store now, logging a failure once and the recovery from it.
    bool commitStore();
    // Raised after a commit that handed changes to the store: what was written before it is held.
    Signal<> storeCommitted;
    Random& random() { return *random_; }
    Log& log() { return log_; }
    DeviceClock& deviceClock() { return *deviceClock_; }
    ManualDeviceClock* manualDeviceClock() { return dynamic_cast<ManualDeviceClock*>(deviceClock_.get()); }
    HttpClient& http() { return *http_; }
    Reachability& reachability() { return *reachability_; }
    AdService& ads() { return *ads_; }
    StoreService& storeService() { return *storeService_; }
    Application& app() { return app_; }
    Screen& screen() { return screen_; }
    Mixer& mixer() { return mixer_; }
    Pointer& pointer() { return pointer_; }
    // Content folder of the running game (authored data), set by the binary that builds the runtime.
    std::string contentDir;

    // --- Application events --------------------------------------------------------------------
    void sendFocus(bool focused);
    void sendPause(bool paused);
    void sendQuit();  // every created component hears onQuit, then the store commits

    // Internal: bookkeeping called by SceneObject and Component.
    void componentShown(Component& c);
    void componentDestroyed(Component& c);
    void hierarchyMoved() { hooksUnordered_ = true; }
    // An object's activeInHierarchy changed: the frame hooks' passes are looked up again.
    void activityChanged() { ++hookEpoch_; }
    void markForDestruction(SceneObject& o, double delay);
    // Outside a frame, destruction waits until no lifecycle handler is running any more, so that a
    // handler that destroys its own object (a duplicate singleton) does not free itself mid-call.
    void holdDestruction() { ++destructionHolds_; }
    void releaseDestruction();

private:
    void unloadScene();
    void buildScene(int index);
    void startPending();
    void flushDestroyed();
    void advanceLoads();
    template <class F>
    void forEachComponent(F&& f, bool activeOnly);
    // onFrame or onAfterFrame of every active component whose class has it.
    void runFrameHooks(std::uint8_t hook);
    void orderHooks();

    FrameClock clock_;
    Scheduler scheduler_;
    Log log_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<DeviceClock> deviceClock_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Reachability> reachability_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<StoreService> storeService_;  // keeps the store's records in prefs_
    Application app_;
    Screen screen_;
    Mixer mixer_;
    Pointer pointer_;

    SceneBuilder builder_;
    std::unique_ptr<SceneObject> persistentRoot_;
    std::unique_ptr<SceneObject> sceneRoot_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::vector<std::shared_ptr<SceneLoadProgress>> loads_;
    bool inFrame_ = false;
    int destructionHolds_ = 0;

    std::vector<Component*> pendingStart_;
    std::vector<Component*> walkBuffer_;
    bool walking_ = false;
    // The started components with frame hooks, in the tree's order once ordered; a component joins
    // when it starts and leaves when it is destroyed.
    std::vector<Component*> hooked_;
    std::size_t hookedInTrees_ = 0;  // the first ones, in the two trees; the rest are visited by no walk
    bool hooksUnordered_ = false;
    // The components each pass visits, kept while no object's activity and no hooked component
    // changed: a frame that changed nothing in the tree builds no list.
    std::vector<Component*> hookPasses_[2];
    std::uint64_t hookPassEpochs_[2] = {0, 0};
    std::uint64_t hookEpoch_ = 1;
    bool runningHooks_ = false;
    struct DelayedDestroy {
        SceneObject* object;
        double due;
    };
    std::vector<DelayedDestroy> delayed_;
    double delayedDue_ = 0;  // no delayed destruction is due before this
    std::vector<SceneObject*> doomed_;

    std::unordered_map<TypeKey, Component*> instances_;
    std::unordered_map<TypeKey, std::shared_ptr<void>> statics_;
    // The registries are read many times a frame: the last answer for a type is kept in a small
    // table of its own, looked up by a multiply and a shift. A type whose place another type holds
    // goes to the map. The instances' table forgets a type whenever its instance changes.
    struct TypeSlot {
        TypeKey type = nullptr;
        void* value = nullptr;
    };
    static constexpr int kTypeSlotBits = 6;
    static std::size_t typeSlot(TypeKey type) {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ULL) >>
                                        (64 - kTypeSlotBits));
    }
    void forgetInstanceSlot(TypeKey type) {
        if (TypeSlot& slot = instanceSlots_[typeSlot(type)]; slot.type == type) slot = {};
    }
    mutable std::array<TypeSlot, std::size_t{1} << kTypeSlotBits> instanceSlots_{};
    std::array<TypeSlot, std::size_t{1} << kTypeSlotBits> staticsSlots_{};
};

// Holds destruction for the lifetime of the guard.
class DestructionHold {
public:
    explicit DestructionHold(Runtime& rt) : rt_(rt) { rt_.holdDestruction(); }
    ~DestructionHold() { rt_.releaseDestruction(); }
    DestructionHold(const DestructionHold&) = delete;
    DestructionHold& operator=(const DestructionHold&) = delete;

private:
    Runtime& rt_;
};

template <class T>
T* Runtime::instance() const {
    const TypeKey type = typeKey<T>();
    TypeSlot& slot = instanceSlots_[typeSlot(type)];
    if (slot.type != type) {
        auto it = instances_.find(type);
        slot = {type, it == instances_.end() ? nullptr : it->second};
    }
    return static_cast<T*>(static_cast<Component*>(slot.value));
}

template <class T>
void Runtime::setInstance(T* instance) {
    if (instance) static_cast<Component*>(instance)->registered_ = true;
    instances_[typeKey<T>()] = instance;
    forgetInstanceSlot(typeKey<T>());
}

template <class T>
T* Runtime::findComponent() const {
    if (T* t = sceneRoot_->findComponentInChildren<T>()) return t;
    return persistentRoot_->findComponentInChildren<T>();
}

template <class T>
T& Runtime::lazyInstance() {
    T* t = instance<T>();
    if (!t) t = findComponent<T>();
    if (!t) t = &createObject(T::kTypeName).template addComponent<T>();
    setInstance<T>(t);
    return *t;
}

template <class T>
T& Runtime::statics() {
    const TypeKey type = typeKey<T>();
    TypeSlot& kept = staticsSlots_[typeSlot(type)];
    if (kept.type == type) return *static_cast<T*>(kept.value);
    auto& slot = statics_[type];
    if (!slot) slot = std::make_shared<T>();
    kept = {type, slot.get()};  // the shared state lives as long as the runtime, never moved
    return *static_cast<T*>(slot.get());
}

template <class T>
bool Component::registerSingleton(bool destroyDuplicates, bool surviveLoads) {
    Runtime& rt = runtime();
    // The game's wiring may have registered this very component already.
    const bool first = rt.instance<T>() == nullptr || rt.instance<T>() == static_cast<T*>(this);
    if (first) {
        rt.setInstance<T>(static_cast<T*>(this));
        singletonType_ = typeKey<T>();
    }
    if (surviveLoads) rt.dontDestroyOnLoad(object());
    if (!first && destroyDuplicates) object().destroy();
    return first;
}

template <class T>
bool Component::registerFirstInstance() {
    return registerSingleton<T>(false, false);
}

}  // namespace tenfold

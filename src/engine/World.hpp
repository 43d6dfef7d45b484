#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/Component.hpp"
#include "engine/Content.hpp"
#include "engine/Device.hpp"
#include "engine/GameObject.hpp"
#include "engine/Gui.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Rendering.hpp"
#include "engine/Time.hpp"

namespace zandori {

class PreferencesStore;
class PhysicsSystem;

/// A scene load started with loadSceneAsync: progress 0..1 over a few frames,
/// then done once the scene is running.
struct AsyncLoad {
    float progress = 0;
    bool isDone = false;
    /// Refused (no such scene) or the scene failed to load; isDone is then true too.
    bool failed = false;
    std::string scene;
};

/// Owns everything that runs: the loaded scene, the objects kept across loads,
/// the clocks, physics, the store, input, the device and the log. At most one
/// exists at a time; game code reaches it through World::current().
class World {
public:
    struct Options {
        double realFrameTime = 1.0 / 60;  // the simulated device's frame time
        uint32_t randomSeed = 12345;
    };
    World();
    explicit World(Options options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* tryCurrent() { return current_; }

    // --- running -------------------------------------------------------------
    /// One frame of the simulated device: real time advances by the frame time.
    void frame();
    /// One frame with an explicit real frame time.
    void frame(double realSeconds);
    void runFrames(int n);
    /// Frames until at least `seconds` of real time have passed.
    void advance(double seconds);
    void setRealFrameTime(double seconds) { options_.realFrameTime = seconds; }
    double realFrameTime() const { return options_.realFrameTime; }
    /// True while a frame runs: a call made outside one comes from the platform
    /// (a window, a script, a bot), which is what a recording keeps.
    bool inFrame() const { return inFrame_; }
    /// Told at the start of every frame with its real frame time, and again at
    /// its end (a recording, a progress line).
    using FrameObserver = std::function<void(bool frameEnded, double realSeconds)>;
    void setFrameObserver(FrameObserver observer) { frameObserver_ = std::move(observer); }

    // --- objects -------------------------------------------------------------
    /// The most copies Instantiate makes from the start of one frame to the start
    /// of the next. Past it a copy is refused, with one error a frame: content
    /// that copies itself (a spawner of its own object) cannot hold a frame for ever.
    static constexpr int kMostCopiesAFrame = 1000;
    /// The deepest a hierarchy grows (a root is 1 level): a copy or a new parent
    /// that would nest an object deeper is refused with an error.
    static constexpr int kDeepestHierarchy = 128;

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    /// Copies an object the loader built (a template or a scene object). Null,
    /// with the reason in the log, when it cannot (past the limits above).
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    /// Destroyed at the end of the frame (or after `delay` seconds of game time).
    void Destroy(GameObject& obj, float delay = 0);
    void Destroy(Component& c);
    void DestroyImmediate(GameObject& obj);
    void DestroyImmediate(Component& c);
    /// Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(GameObject& obj);

    /// An object by path from the scene root ("Canvas/Panel"), active or not,
    /// also among objects kept across loads. Null when there is none.
    GameObject* findPath(std::string_view path) const;
    /// The first active object with that name (or path).
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// The first active object with the tag that `accept` takes, in creation
    /// order. Costs what the objects of that tag cost, whatever else the scene holds.
    template <class Fn>
    GameObject* FindWithTag(std::string_view tag, Fn&& accept) const {
        auto it = tags_.find(tag);
        if (it == tags_.end()) return nullptr;
        for (GameObject* o : it->second.items)
            if (o && !o->destroyed() && !o->isTemplate() && o->activeInHierarchy() && accept(*o)) return o;
        return nullptr;
    }
    /// The first active component of a type: enabled, on an object active in the hierarchy.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_)
            if (o && !o->destroyed() && !o->isTemplate() && o->activeInHierarchy())
                for (const auto& c : o->components())
                    if (T* t = dynamic_cast<T*>(c.get()); t && c->enabled() && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (GameObject* o : ordered())
            if (o->activeInHierarchy())
                for (T* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }
    /// The objects without a parent, in the order they became roots. Copy it
    /// before destroying or re-parenting any of them.
    const std::vector<GameObject*>& roots() const;
    /// Every live object, in creation order.
    std::vector<GameObject*> ordered() const;
    size_t objectCount() const { return objects_.size() - objectHoles_; }

    // --- scenes --------------------------------------------------------------
    void setContent(std::shared_ptr<ContentProvider> content) { content_ = std::move(content); }
    ContentProvider* content() const { return content_.get(); }
    /// Takes effect at the end of the frame, so the rest of the frame still runs
    /// in the old scene.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    /// Loads at once (scripts, tests, the app's first scene). Throws ContentError.
    void loadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return sceneName_; }
    int activeSceneIndex() const { return sceneIndex_; }
    /// How many scene loads asked for since the world began were refused or
    /// failed (each also an error line in the log): the game stays in its old
    /// scene, so whoever runs the world decides whether to go on.
    int failedSceneLoads() const { return failedSceneLoads_; }
    /// Objects of a scene or template being built run their lifecycle only when
    /// the build finishes.
    void beginConstruction() { ++constructing_; }
    void finishConstruction(const std::vector<GameObject*>& roots);

    // --- scheduling (used by Component) -------------------------------------
    void invoke(Component& c, std::string_view method, double delay, double interval, bool repeat);
    void cancelInvoke(Component& c, std::string_view method);  // empty: all
    bool isInvoking(const Component& c, std::string_view method) const;
    RoutineId startRoutine(Component& c, TimedRoutine routine, std::string_view name = "routine");
    RoutineId startRoutine(Component& c, std::string_view method, const Arg& arg = {});
    void stopRoutine(RoutineId id);
    void stopRoutines(Component& c, std::string_view name = {});  // empty: all
    size_t runningRoutines() const;

    /// Hands a callback from another thread to the main thread; it runs at the
    /// start of the next frame. The only call that is safe off the main thread.
    void postToMainThread(std::function<void()> fn);

    // --- calling into components --------------------------------------------
    /// Calls an operation by reflection, reporting a scene-data error the same
    /// way the frame loop does. Returns false when it failed.
    bool call(Component& c, const MethodInfo& m, const Arg& arg = {});
    /// Logs an error that stopped `operation` of `c`.
    void reportError(const Component& c, std::string_view operation, const std::exception& e);

    // --- subsystems ----------------------------------------------------------
    Clocks& clocks() { return clocks_; }
    const Clocks& clocks() const { return clocks_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    Device& device() { return device_; }
    AudioListener& audio() { return audio_; }
    RenderSettings& render() { return render_; }
    MaterialLibrary& materials() { return materials_; }
    Gui& gui() { return gui_; }
    Random& random() { return random_; }
    PhysicsSystem& physics() { return *physics_; }
    PreferencesStore& prefs() { return *prefs_; }
    void setPrefs(std::unique_ptr<PreferencesStore> store);
    HandleTable& handles() { return handles_; }

    /// A data asset by name, loaded once per world.
    template <class T>
    const T* loadResource(std::string_view name) {
        return static_cast<const T*>(loadResourceRaw(name, typeOf<T>(), [] { return std::shared_ptr<void>(std::make_shared<T>()); }).get());
    }

    // --- engine internals (GameObject, Component) ----------------------------
    void onAttached(Component& c);
    void setComponentEnabled(Component& c, bool on);
    void setObjectActive(GameObject& obj, bool on);
    void setObjectTag(GameObject& obj, std::string tag);

private:
    friend class Transform;
    struct PhaseEntry {
        uint64_t order;
        Component* c;
    };
    /// A phase's components in their order. The walk reads only `comps`, a
    /// plain array of pointers; `orders` beside it places entries.
    struct PhaseList {
        std::vector<Component*> comps;  // null: removed, closed up after a walk
        std::vector<uint64_t> orders;
        std::vector<PhaseEntry> pending;  // added while the list was being walked
        size_t dead = 0;
        bool walking = false;
        size_t find(uint64_t order) const {
            return static_cast<size_t>(std::lower_bound(orders.begin(), orders.end(), order) - orders.begin());
        }
        void insert(size_t at, const PhaseEntry& e) {
            comps.insert(comps.begin() + static_cast<std::ptrdiff_t>(at), e.c);
            orders.insert(orders.begin() + static_cast<std::ptrdiff_t>(at), e.order);
        }
    };
    struct DelayedCallRecord {
        double due;
        uint64_t seq;
        Component* owner;
        const MethodInfo* method;
        double interval;
        bool repeat;
        bool dead;
    };
    struct RoutineRecord {
        uint64_t id;
        Component* owner;
        std::string name;
        TimedRoutine::Handle top;
        RoutineState state;
        bool dead = false;
        bool resuming = false;  // on the stack right now: never torn down from inside
    };
    struct TimedDestroy {
        Ref<GameObject> obj;
        double due;
    };
    /// The objects of one tag in creation order. A removed one leaves a hole
    /// that the end of the frame closes.
    struct TagList {
        std::vector<GameObject*> items;
        size_t holes = 0;
        uint64_t newest = 0;  // creation order of the newest ever listed: later ones append
    };
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void deliverQueued();
    void runStarts();
    /// The hook is a template argument so each phase's loop makes a plain virtual call.
    template <void (Component::*Hook)()>
    void runPhase(int phase, const char* name);
    void runPhysics();
    void runDelayedCalls();
    void resumeRoutines(WaitKind kind);
    void resume(RoutineRecord& r);
    void kill(RoutineRecord& r);
    bool isRunning(const RoutineRecord& r) const;
    void endOfFrame();
    void flushDestroys();
    void compactRoutines();

    void addToPhases(Component& c);
    void removeFromPhases(Component& c);
    void turnOn(Component& c);   // Awake if needed, then OnEnable
    void turnOff(Component& c);  // OnDisable
    void propagateActive(GameObject& obj, bool parentActive);
    /// `withParent`: the parent is being destroyed in a scene unload and lets go
    /// of all its children at once.
    void destroyNow(GameObject& obj, bool withParent = false);
    void destroyComponentNow(Component& c);
    void forgetComponent(Component& c);
    void unloadScene();
    void addRoot(GameObject& obj);
    void removeRoot(GameObject& obj);
    void addToTag(GameObject& obj);
    void removeFromTag(GameObject& obj);
    void queueStart(Component& c);
    void retire(RoutineRecord& r);
    /// Closes the holes that removals left in the lists of objects, roots and
    /// tags: every one, or only in lists that are a good share holes.
    void closeHoles(bool all) const;
    bool performLoad(const std::string& name);
    void sceneLoadFailed(const std::string& message);
    bool inBuildList(std::string_view name) const;
    std::shared_ptr<void> loadResourceRaw(std::string_view name, const TypeDesc& type, std::shared_ptr<void> (*make)());
    template <class Fn>
    void guarded(Component& c, const char* operation, Fn&& fn);

    static World* current_;
    Options options_;
    HandleTable handles_;
    Clocks clocks_;
    Log log_;
    Input input_;
    Device device_;
    AudioListener audio_;
    RenderSettings render_;
    MaterialLibrary materials_;
    Gui gui_;
    Random random_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::shared_ptr<ContentProvider> content_;

    // Lists with holes: a removal nulls its entry in place and closeHoles
    // sweeps them, so taking one object out never costs a walk of all of them.
    mutable std::vector<std::unique_ptr<GameObject>> objects_;
    mutable size_t objectHoles_ = 0;
    mutable std::vector<GameObject*> roots_;
    mutable size_t rootHoles_ = 0;
    mutable std::unordered_map<std::string, TagList, TagHash, std::equal_to<>> tags_;
    mutable bool tagHoles_ = false;
    std::vector<Ref<GameObject>> constructed_;  // built since construction began
    uint64_t nextObjectOrder_ = 1;
    int constructing_ = 0;
    bool bulkDestroy_ = false;

    PhaseList phases_[kPhaseCount];
    std::vector<Component*> startQueue_;
    std::vector<DelayedCallRecord> delayed_;  // a min-heap on (due, seq)
    uint64_t nextDelayedSeq_ = 1;
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<Ref<GameObject>> pendingDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    std::vector<TimedDestroy> timedDestroys_;

    std::string sceneName_;
    int failedSceneLoads_ = 0;
    int sceneIndex_ = -1;
    std::optional<std::string> pendingLoad_;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    std::unordered_map<std::string, std::shared_ptr<void>> resources_;
    double accumulator_ = 0;
    bool inFrame_ = false;
    int copiesThisFrame_ = 0;  // Instantiate's, since the frame began
    FrameObserver frameObserver_;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> delivering_;
};

}  // namespace zandori

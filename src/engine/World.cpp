/*
 * Runs the simulation: it owns the objects, calls the component hooks in a fixed frame order and
 * swaps scenes. A frame moves the clocks first, then goes through starts, physics steps, update
 * hooks, delayed calls and routines, and ends with deferred destroys and a requested scene load. A
 * component woken by turnOn waits in the start queue and, once started, joins the phase lists;
 * turnOff and forgetComponent take it out again. Lists that may be in use get a null instead of an
 * erase, so stored slot numbers hold until the list is closed up.
 */
#include "engine/World.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/BuiltinTypes.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/Quoting.hpp"
#include "engine/Slots.hpp"
#include "engine/physics/Prefetch.hpp"
#include "engine/prefs/MemoryPreferencesStore.hpp"

namespace zandori {

World* World::current_ = nullptr;

World::World() : World(Options{}) {}

World::World(Options options)
    : options_(options), device_(log_), random_(options.randomSeed) {
    // Checked before current_, the handle table and the slots are touched, so a refused second
    // world leaves them with the first. The destructor does not run for a constructor that threw,
    // so it cannot clear them either.
    if (current_) throw std::logic_error("only one World may exist at a time");
    registerBuiltinTypes();
    current_ = this;
    HandleTable::current = &handles_;
    SlotBase::resetAll();
    prefs_ = std::make_unique<MemoryPreferencesStore>();
    physics_ = std::make_unique<PhysicsSystem>(*this);
    for (auto& p : phases_) {
        p.comps.reserve(256);
        p.orders.reserve(256);
    }
}

World::~World() {
    // Everything goes as in a scene load, survivors included.
    for (auto& o : objects_)
        if (o) o->persistent_ = false;
    // Runs while current_ and the handle table are still set, because OnDisable and OnDestroy
    // hooks may read the clocks through World::current(). With the persistent flags lowered above,
    // unloadScene passes over no root.
    unloadScene();
    routines_.clear();
    physics_.reset();
    SlotBase::resetAll();
    HandleTable::current = nullptr;
    current_ = nullptr;
}

World& World::current() {
    if (!current_) throw std::logic_error("no World is running");
    return *current_;
}

void World::setPrefs(std::unique_ptr<PreferencesStore> store) { prefs_ = std::move(store); }

// ---------------------------------------------------------------------------
// The frame, in its fixed order.

void World::frame() { frame(options_.realFrameTime); }

void World::runFrames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void World::advance(double seconds) {
    // The slack absorbs rounding in the summed frame times. Ten frames of 0.1 s from 0 add up to
    // slightly less than 1.0, and without it advance(1.0) would run an eleventh. Zero or negative
    // seconds run no frame; otherwise the frame time in the options must be above zero for the
    // loop to end.
    const double until = clocks_.realTime + seconds - 1e-9;
    while (clocks_.realTime < until) frame();
}

void World::frame(double realSeconds) {
    if (frameObserver_) frameObserver_(false, realSeconds);
    // Lowers the flag on every way out, also when something other than a std::exception escapes a
    // hook and leaves the frame early.
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(inFrame_);
    Clocks& c = clocks_;
    c.unscaledDeltaTime = static_cast<float>(realSeconds);
    // The cap applies to real time, before scaling. A stall of 1 s at time scale 2 gives min(1,
    // 1/3) * 2, about 0.67 s of game time, while realTime still moves on by the full second.
    const double gameDelta = std::min<double>(realSeconds, c.maximumDeltaTime) * c.timeScale;
    c.deltaTime = static_cast<float>(gameDelta);
    c.realTime += realSeconds;
    c.gameTime += gameDelta;
    ++c.frameCount;
    copiesThisFrame_ = 0;
    input_.beginFrame();

    // 1. Callbacks queued from other threads.
    deliverQueued();
    // 2. Start for components that have not started.
    runStarts();
    // 3. Physics: fixed steps of game time.
    accumulator_ += gameDelta;
    runPhysics();
    // 4. Each-frame hooks.
    runPhase<&Component::Update>(0, "Update");
    // 5. Delayed calls, then routines waiting for a time or the next frame.
    runDelayedCalls();
    resumeRoutines(WaitKind::GameTime);
    // 6. After-frame hooks.
    runPhase<&Component::LateUpdate>(1, "LateUpdate");
    // 7. The immediate-mode GUI pass.
    gui_.beginPass();
    runPhase<&Component::OnGUI>(3, "OnGUI");
    // 8. End of frame.
    endOfFrame();
    // Lowered before the observer is told, so the observer sees the frame as over; the guard's
    // destructor then merely repeats it.
    inFrame_ = false;
    if (frameObserver_) frameObserver_(true, realSeconds);
}

void World::postToMainThread(std::function<void()> fn) {
    std::lock_guard lock(queueMutex_);
    queued_.push_back(std::move(fn));
}

void World::deliverQueued() {
    {
        std::lock_guard lock(queueMutex_);
        if (queued_.empty()) return;
        // The batch is taken under the lock and run without it, so a callback may post another
        // without deadlock. That one lands in queued_ and is delivered next frame.
        delivering_.swap(queued_);
    }
    for (auto& fn : delivering_) {
        try {
            fn();
        } catch (const std::exception& e) {
            log_.error(std::string("A queued callback failed: ") + e.what());
        }
    }
    delivering_.clear();
}

// Keeps a failing hook from stopping the frame: the error is logged against the component and the
// caller carries on. What the hook changed before it threw stays changed.
template <class Fn>
void World::guarded(Component& c, const char* operation, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        reportError(c, operation, e);
    }
}

void World::reportError(const Component& c, std::string_view operation, const std::exception& e) {
    log_.error(std::string(c.gameObject().path()) + " (" + c.typeName() + ") " + std::string(operation) +
               ": " + e.what());
}

// True means that nothing was thrown, not that a routine is running: one refused because its
// object is inactive still returns true. An exception inside a routine's body is stored in its
// state and reported by resume, so it does not turn the result false either.
bool World::call(Component& c, const MethodInfo& m, const Arg& arg) {
    try {
        if (m.routine)
            startRoutine(c, m.start(c, arg), m.name);
        else
            m.call(c, arg);
        return true;
    } catch (const std::exception& e) {
        reportError(c, m.name, e);
        return false;
    }
}

void World::runStarts() {
    if (startQueue_.empty()) return;
    // Nulls go first because the order comparison below reads through the pointers.
    std::erase(startQueue_, nullptr);
    // A scene's components arrive in order already; a sort would only cost.
    const auto earlier = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    if (!std::is_sorted(startQueue_.begin(), startQueue_.end(), earlier))
        std::stable_sort(startQueue_.begin(), startQueue_.end(), earlier);
    // Erasing and sorting moved the entries, and forgetComponent blanks an entry by its
    // startSlot_, so the numbers must match again before any hook runs.
    for (size_t i = 0; i < startQueue_.size(); ++i) startQueue_[i]->startSlot_ = static_cast<uint32_t>(i);
    // Starts may enable more components; those start in this same pass. An entry
    // leaves the queue when it is reached, so one destroyed before that only
    // empties its place.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        startQueue_[i] = nullptr;
        c->startSlot_ = kNoSlot;
        // turnOff lowers startQueued_ but leaves the entry in the queue. Such an entry is dropped
        // here, unless turnOn raised the flag again in the meantime, in which case the same entry
        // serves.
        if (!c->startQueued_) continue;
        c->startQueued_ = false;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it comes back
        // Set before the hook, so a Start that throws is not run a second time; the component
        // still joins the phases below.
        c->started_ = true;
        guarded(*c, "Start", [&] { c->Start(); });
        // Start may have disabled or destroyed its own component, so its state is asked for again.
        if (c->isActiveAndEnabled() && !c->destroyed_) addToPhases(*c);
    }
    startQueue_.clear();
}

template <void (Component::*Hook)()>
void World::runPhase(int phase, const char* name) {
    PhaseList& list = phases_[phase];
    // While this is set, addToPhases puts newcomers in list.pending, which keeps the indices of
    // the walk steady. A component added during the walk therefore gets this hook from the next
    // walk on.
    list.walking = true;
    // Indexing, not iterators: a hook may remove entries (they turn null).
    for (size_t i = 0; i < list.comps.size(); ++i) {
        Component* c = list.comps[i];
        if (!c) continue;
        try {
            (c->*Hook)();
        } catch (const std::exception& e) {
            reportError(*c, name, e);
        }
    }
    list.walking = false;
    // Merged before the nulls are squeezed out. A component that left and came back during the
    // walk has a null at its old place and a new entry here; the squeeze below then drops the
    // null.
    if (!list.pending.empty()) {
        for (const PhaseEntry& e : list.pending) list.insert(list.find(e.order), e);
        list.pending.clear();
    }
    if (list.dead) {
        // comps and orders are parallel arrays, so both are moved together and stay sorted by
        // order.
        size_t kept = 0;
        for (size_t i = 0; i < list.comps.size(); ++i)
            if (list.comps[i]) {
                list.comps[kept] = list.comps[i];
                list.orders[kept] = list.orders[i];
                ++kept;
            }
        list.comps.resize(kept);
        list.orders.resize(kept);
        list.dead = 0;
    }
}

void World::runPhysics() {
    const double step = clocks_.fixedDeltaTime;
    // A step of zero or less would never use up the accumulator and would spoil the division
    // below.
    if (step <= 0) return;
    // A stall never runs more physics than the longest frame allows.
    const double maxSteps = std::ceil(clocks_.maximumDeltaTime / step);
    // With the default clocks the limit is ceil(0.333 / 0.02) = 17 steps. Whatever is left below
    // one step stays in the accumulator for the next frame, so the physics rate does not depend on
    // the frame rate.
    int steps = 0;
    while (accumulator_ >= step - 1e-9 && steps < maxSteps) {
        accumulator_ -= step;
        ++steps;
        clocks_.fixedTime += step;
        // Makes Time::deltaTime() return the step length inside FixedUpdate. It is lowered again
        // before the physics step and before the routines that waited for it.
        clocks_.inFixedStep = true;
        runPhase<&Component::FixedUpdate>(2, "FixedUpdate");
        clocks_.inFixedStep = false;
        physics_->step(static_cast<float>(step));
        resumeRoutines(WaitKind::NextPhysicsStep);
    }
    // Time that did not fit is dropped, except for one step. At time scale 3 a long stall gives 1
    // s of game time; 17 steps use 0.34 s, and the remaining 0.66 s is cut to 0.02 s, so the
    // backlog cannot grow from frame to frame.
    if (steps >= maxSteps) accumulator_ = std::min(accumulator_, step);
}

// ---------------------------------------------------------------------------
// Delayed calls

namespace {
// The standard heap functions keep the greatest element in front, so "greater" here means due
// later: the earliest call is at the front. Calls due at the same time run in the order they were
// queued, by seq.
struct DueLater {
    template <class R>
    bool operator()(const R& a, const R& b) const {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};
}  // namespace

void World::invoke(Component& c, std::string_view method, double delay, double interval, bool repeat) {
    const MethodInfo* m = c.type() ? c.type()->findMethod(method) : nullptr;
    if (!m || m->param || m->routine) {
        log_.error(c.gameObject().path() + " (" + c.typeName() + "): no operation \"" + std::string(method) +
                   "\" without parameters to call later");
        return;
    }
    // A negative delay counts as 0. A call queued in Update with delay 0 is due at the present
    // game time and so runs later in the same frame, when runDelayedCalls has its turn.
    delayed_.push_back({clocks_.gameTime + std::max(0.0, delay), nextDelayedSeq_++, &c, m, interval, repeat, false});
    // Counts the component's records in the heap, cancelled ones included, so that cancelInvoke,
    // isInvoking and forgetComponent can skip the walk when there are none.
    ++c.delayedCalls_;
    std::push_heap(delayed_.begin(), delayed_.end(), DueLater{});
}

// Marks the records instead of erasing them, since taking entries out of the middle would break
// the heap. A marked record leaves when its time comes or when its component goes. An empty method
// name cancels all of the component's calls.
void World::cancelInvoke(Component& c, std::string_view method) {
    if (c.delayedCalls_ == 0) return;
    for (auto& d : delayed_)
        if (d.owner == &c && (method.empty() || d.method->name == method)) d.dead = true;
}

bool World::isInvoking(const Component& c, std::string_view method) const {
    if (c.delayedCalls_ == 0) return false;
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCallRecord& d) {
        return !d.dead && d.owner == &c && (method.empty() || d.method->name == method);
    });
}

void World::runDelayedCalls() {
    const double now = clocks_.gameTime + 1e-9;
    while (!delayed_.empty() && delayed_.front().due <= now) {
        std::pop_heap(delayed_.begin(), delayed_.end(), DueLater{});
        // A copy, because the operation called below may queue or cancel calls and so move the
        // vector's contents.
        DelayedCallRecord d = delayed_.back();
        delayed_.pop_back();
        // A live repeating record goes straight back into the heap and stays counted.
        if (d.dead || !d.repeat) --d.owner->delayedCalls_;
        if (d.dead) continue;
        // The record goes back before the operation runs, so an operation that cancels itself
        // finds it. The next time is counted from the due time, not from now: due at 2.0 with
        // interval 0.5 and reached at 2.3, it is next due at 2.5. A frame longer than the interval
        // runs the call several times to catch up.
        if (d.repeat) {
            // An interval of 0 repeats once a frame, never within the same frame.
            d.due = d.interval > 0 ? d.due + d.interval : clocks_.gameTime + 1e-6;
            d.seq = nextDelayedSeq_++;
            delayed_.push_back(d);
            std::push_heap(delayed_.begin(), delayed_.end(), DueLater{});
        }
        guarded(*d.owner, d.method->name.c_str(), [&] { d.method->call(*d.owner, Arg{}); });
    }
}

// ---------------------------------------------------------------------------
// Routines

double detail::routineClock(WaitKind kind) {
    // Read when the routine suspends. Both clocks stand still during a frame, so a wait counts
    // from the frame's time, whichever hook started it.
    const Clocks& c = World::current().clocks();
    return kind == WaitKind::RealTime ? c.realTime : c.gameTime;
}

RoutineId World::startRoutine(Component& c, TimedRoutine routine, std::string_view name) {
    if (!routine.valid()) return {};
    // On refusal the coroutine is freed with the parameter `routine`, before any of its body has
    // run.
    if (!c.gameObject().activeInHierarchy() || c.destroyed_) {
        log_.warning(c.gameObject().path() + " (" + c.typeName() + "): routine " + std::string(name) +
                     " not started because the object is inactive");
        return {};
    }
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = nextRoutineId_++;
    rec->owner = &c;
    rec->name = std::string(name);
    rec->top = routine.release();
    // Has to be set before the first resume: the waits and the exception handler write through
    // this pointer. The coroutine is created suspended, so nothing has used it yet.
    rec->top.promise().state = &rec->state;
    rec->state.current = rec->top;
    // The record is on the heap, so this reference and the promise's state pointer stay good when
    // routines_ grows, which happens if the routine starts another one in its first stretch.
    RoutineRecord& r = *rec;
    routines_.push_back(std::move(rec));
    ++c.liveRoutines_;
    resume(r);  // runs up to its first wait at once
    return RoutineId{r.id};
}

RoutineId World::startRoutine(Component& c, std::string_view method, const Arg& arg) {
    const MethodInfo* m = c.type() ? c.type()->findMethod(method) : nullptr;
    if (!m || !m->routine) {
        log_.error(c.gameObject().path() + " (" + c.typeName() + "): no routine " + quoteText(method));
        return {};
    }
    // Building the coroutine can itself throw, for instance over its argument; that is logged, and
    // the caller gets an empty id.
    try {
        return startRoutine(c, m->start(c, arg), m->name);
    } catch (const std::exception& e) {
        reportError(c, m->name, e);
        return {};
    }
}

void World::resume(RoutineRecord& r) {
    r.state.wait = WaitKind::None;
    // Tells kill not to destroy the coroutine while it is executing, and compactRoutines not to
    // drop its record. A routine that stops itself is marked dead, runs on to its next suspension
    // and is destroyed at the end of this method.
    r.resuming = true;
    r.state.current.resume();
    r.resuming = false;
    // Asked before done(): when an awaited routine fails, its callers are not resumed, so the
    // outermost coroutine is still suspended and not done. The whole chain is retired with the one
    // error.
    if (r.state.error) {
        try {
            std::rethrow_exception(r.state.error);
        } catch (const std::exception& e) {
            reportError(*r.owner, r.name, e);
        }
        retire(r);
    } else if (r.top.done()) {
        retire(r);
    }
    if (r.dead && r.top) {
        r.top.destroy();
        r.top = {};
    }
}

void World::resumeRoutines(WaitKind kind) {
    // Routines started during this pass wait for their own next moment.
    const size_t n = routines_.size();
    const double game = clocks_.gameTime + 1e-9;
    const double real = clocks_.realTime + 1e-9;
    // Each record is looked at once, so a routine that waits for the next frame again is not
    // resumed twice in one pass. Real-time waits are checked in the frame's pass too and run out
    // even at time scale 0.
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.dead) continue;
        const WaitKind w = r.state.wait;
        bool due = false;
        if (kind == WaitKind::GameTime)  // the frame's pass: times and next frame
            due = (w == WaitKind::GameTime && r.state.until <= game) ||
                  (w == WaitKind::RealTime && r.state.until <= real) || w == WaitKind::NextFrame;
        else
            due = w == kind;
        if (due) resume(r);
    }
}

// The dead flag makes this happen once for a routine, so the owner's count is not lowered twice
// when a routine is stopped during its last stretch and then finishes.
void World::retire(RoutineRecord& r) {
    if (r.dead) return;  // the owner may be gone by now: it is not touched again
    r.dead = true;
    --r.owner->liveRoutines_;
}

void World::kill(RoutineRecord& r) {
    retire(r);
    // A routine that stops itself is torn down once it has suspended.
    if (r.top && !isRunning(r)) {
        r.top.destroy();
        r.top = {};
    }
}

bool World::isRunning(const RoutineRecord& r) const {
    return r.resuming;
}

// The id of a finished or unknown routine matches no live record, and nothing happens.
void World::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id.value && !r->dead) kill(*r);
}

void World::stopRoutines(Component& c, std::string_view name) {
    if (c.liveRoutines_ == 0) return;
    for (auto& r : routines_)
        if (r->owner == &c && !r->dead && (name.empty() || r->name == name)) kill(*r);
}

size_t World::runningRoutines() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->dead; }));
}

void World::compactRoutines() {
    std::erase_if(routines_, [this](const std::unique_ptr<RoutineRecord>& r) { return r->dead && !isRunning(*r); });
}

// ---------------------------------------------------------------------------
// End of frame: routines, destroys, then a requested scene load.

void World::endOfFrame() {
    resumeRoutines(WaitKind::EndOfFrame);

    const double now = clocks_.gameTime + 1e-9;
    for (auto& t : timedDestroys_)
        if (t.due <= now)
            if (GameObject* o = t.obj.get()) Destroy(*o);
    // Also drops entries whose object went before its time.
    std::erase_if(timedDestroys_, [&](const TimedDestroy& t) { return t.due <= now || !t.obj.get(); });
    flushDestroys();
    compactRoutines();
    closeHoles(false);

    for (auto& a : asyncLoads_) {
        if (a->isDone) continue;
        // A load starting from progress 0 shows 0.3, 0.6 and 0.9 at three frame ends and asks for
        // its scene at the third. It stays at 0.9 while another scene is pending and tries again
        // at the next frame end.
        a->progress = std::min(0.9f, a->progress + 0.3f);
        if (a->progress >= 0.9f && !pendingLoad_) pendingLoad_ = a->scene;
    }
    if (pendingLoad_) {
        const std::string name = std::move(*pendingLoad_);
        // Emptied before loading, so a scene requested by a hook during the load is kept for the
        // next frame's end.
        pendingLoad_.reset();
        const bool loaded = performLoad(name);
        // Every asynchronous load of this scene is finished by the one load, even if a plain
        // LoadScene asked for it.
        for (auto& a : asyncLoads_)
            if (a->scene == name) {
                a->isDone = true;
                a->failed = !loaded;
                if (loaded) a->progress = 1;
            }
        std::erase_if(asyncLoads_, [](const auto& a) { return a->isDone; });
    }
}

void World::flushDestroys() {
    // Destroying may queue more destroys (OnDestroy of one object destroying another).
    while (!pendingComponentDestroys_.empty() || !pendingDestroys_.empty()) {
        // The lists are taken aside because hooks append to them; the outer loop picks up what
        // they add.
        auto comps = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (Component* c : comps) c->pendingDestroy_ = false;
        for (Component* c : comps) destroyComponentNow(*c);
        auto objs = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        // A Ref reads null if the object has already gone, for instance along with its parent, so
        // it is not destroyed twice.
        for (auto& r : objs)
            if (GameObject* o = r.get()) destroyNow(*o);
    }
}

// ---------------------------------------------------------------------------
// Objects and their lifecycle

GameObject& World::createObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *obj;
    handles_.add(o);
    o.order_ = nextObjectOrder_++;
    // Objects built as part of a scene or a copy run no hooks yet. They are noted in constructed_,
    // and finishConstruction wakes them together.
    o.constructing_ = constructing_ > 0;
    if (o.constructing_) constructed_.emplace_back(o);
    o.objectSlot_ = static_cast<uint32_t>(objects_.size());
    objects_.push_back(std::move(obj));
    if (parent) {
        o.transform_.parent_ = parent;
        o.transform_.touch();
        parent->children_.push_back(&o.transform_);
    } else {
        addRoot(o);
    }
    addToTag(o);
    // Left alone during construction: propagateActive wakes components when it sees this flag
    // change, so setting it early would leave them asleep.
    if (!o.constructing_)
        o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    return o;
}

void World::onAttached(Component& c) {
    handles_.add(c);
    GameObject& o = *c.object_;
    // Place in every phase: the object's creation, then the order its components
    // were added in (a counter, so a removed component's place is never reused).
    c.order_ = (o.order_ << 20) | (o.componentsAdded_++ & 0xFFFFF);
    physics_->onComponentAdded(c);
    if (o.constructing_) return;
    if (o.activeInHierarchy_) turnOn(c);
}

void World::turnOn(Component& c) {
    // Awake runs once, when the object is first active, even if the component itself is disabled.
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded(c, "Awake", [&] { c.Awake(); });
    }
    if (!c.enabled_ || c.destroyed_ || !c.object_->activeInHierarchy_ || c.inPhases_ || c.startQueued_) return;
    guarded(c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have disabled or destroyed the component or switched off its object, so the
    // conditions are checked again before it is queued.
    if (!c.enabled_ || c.destroyed_ || !c.object_->activeInHierarchy_) return;
    if (c.started_) {
        addToPhases(c);
    } else if (!c.startQueued_) {
        c.startQueued_ = true;
        // A component turned off while waiting kept its queue entry, and that entry is used again,
        // so it does not appear twice.
        if (c.startSlot_ == kNoSlot) queueStart(c);
    }
    c.inPhases_ = true;  // "on": enabled and active, whether it has started or not
}

void World::turnOff(Component& c) {
    if (!c.inPhases_) return;
    // Lowered before the hook, so an OnDisable that turns the component off again returns at once
    // and is not called twice.
    c.inPhases_ = false;
    removeFromPhases(c);
    c.startQueued_ = false;
    guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::addToPhases(Component& c) {
    for (int p = 0; p < kPhaseCount; ++p) {
        // phases_ has one bit for each list: 0 Update, 1 LateUpdate, 2 FixedUpdate, 3 OnGUI. A
        // value of 5, binary 0101, means Update and FixedUpdate.
        if (!(c.phases_ & (1u << p))) continue;
        PhaseList& list = phases_[p];
        const PhaseEntry e{c.order_, &c};
        if (list.walking) {
            list.pending.push_back(e);
            continue;
        }
        const size_t at = list.find(c.order_);
        if (at < list.orders.size() && list.orders[at] == c.order_) {
            list.comps[at] = &c;  // back in its old place
            --list.dead;
        } else {
            list.insert(at, e);
        }
    }
}

void World::removeFromPhases(Component& c) {
    for (int p = 0; p < kPhaseCount; ++p) {
        if (!(c.phases_ & (1u << p))) continue;
        PhaseList& list = phases_[p];
        std::erase_if(list.pending, [&](const PhaseEntry& e) { return e.c == &c; });
        const size_t at = list.find(c.order_);
        if (at < list.orders.size() && list.orders[at] == c.order_ && list.comps[at] == &c) {
            // The place stays with its order number, so a walk in progress keeps its indices and
            // the component can return to it. runPhase removes the nulls after its next walk.
            list.comps[at] = nullptr;
            ++list.dead;
        }
    }
}

void World::queueStart(Component& c) {
    c.startSlot_ = static_cast<uint32_t>(startQueue_.size());
    startQueue_.push_back(&c);
}

void World::setComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    physics_->onComponentChanged(c);
    // The choice is kept in enabled_; turnOn reads it when the object wakes or becomes active.
    if (c.object_->constructing_ || !c.object_->activeInHierarchy_) return;
    if (on)
        turnOn(c);
    else
        turnOff(c);
}

void World::setObjectActive(GameObject& obj, bool on) {
    if (obj.activeSelf_ == on) return;
    obj.activeSelf_ = on;
    if (obj.constructing_) return;
    const Transform* parent = obj.transform_.parent_;
    propagateActive(obj, !parent || parent->gameObject().activeInHierarchy_);
}

void World::propagateActive(GameObject& obj, bool parentActive) {
    const bool now = parentActive && obj.activeSelf_;
    if (now != obj.activeInHierarchy_) {
        obj.activeInHierarchy_ = now;
        // Indexing: a hook may add components to this object.
        for (size_t i = 0; i < obj.components_.size(); ++i) {
            Component& c = *obj.components_[i];
            if (c.destroyed_) continue;
            if (now) {
                turnOn(c);
            } else {
                turnOff(c);
                // Routines end when the object goes inactive. Disabling a component alone, through
                // setComponentEnabled, leaves its routines running.
                stopRoutines(c);
            }
            // The nested call has already brought the components and children to the newer state,
            // so going on would undo its work.
            if (obj.activeInHierarchy_ != now) return;  // a hook switched it back
        }
        // A body of an object being destroyed goes with its components.
        if (!obj.destroyed_) physics_->onActiveChanged(obj);
    }
    const auto children = obj.transform_.children_;  // hooks may re-parent
    for (Transform* t : children) propagateActive(*t->owner_, obj.activeInHierarchy_);
}

void World::finishConstruction(const std::vector<GameObject*>& roots) {
    if (constructing_ > 0) --constructing_;
    // Builds may nest; the inner ones just count down, and waking is left to the outermost.
    if (constructing_ > 0) return;
    // Clear the flag everywhere first, so references between new objects work
    // from the first Awake on.
    std::vector<GameObject*> built;
    built.reserve(constructed_.size());
    for (auto& r : constructed_)
        if (GameObject* o = r.get(); o && o->constructing_) {
            o->constructing_ = false;
            built.push_back(o);
        }
    constructed_.clear();
    for (GameObject* r : roots) {
        const Transform* parent = r->transform_.parent_;
        propagateActive(*r, !parent || parent->gameObject().activeInHierarchy_);
    }
    for (GameObject* o : built) physics_->onActiveChanged(*o);
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    if (!content_ || !original.source()) {
        log_.error("Cannot copy " + original.path() + ": it was not built from content");
        return nullptr;
    }
    if (copiesThisFrame_ >= kMostCopiesAFrame) {
        // The count passes the limit at the first refusal, so the error is logged once a frame
        // however many copies are refused.
        if (copiesThisFrame_++ == kMostCopiesAFrame)
            log_.error("Cannot copy " + original.path() + ": " + std::to_string(kMostCopiesAFrame) +
                       " copies were made this frame, the most a frame makes (does a template copy itself?); "
                       "every further copy this frame is refused");
        return nullptr;
    }
    ++copiesThisFrame_;
    beginConstruction();
    GameObject* copy = nullptr;
    try {
        copy = content_->instantiate(*this, original, parent);
    } catch (const std::exception& e) {
        log_.error(std::string("Cannot copy ") + original.path() + ": " + e.what());
    }
    // Measured on the copy, built as its file says: the original may have
    // grown since. Taken down before any of it wakes.
    if (const int depth = copy ? copy->transform().depth() - 1 + copy->transform().height() : 0; depth > kDeepestHierarchy) {
        log_.error("Cannot copy " + original.path() + (parent ? " under " + parent->gameObject().path() : "") +
                   ": the copy would nest " + std::to_string(depth) + " levels deep, and a hierarchy has at most " +
                   std::to_string(kDeepestHierarchy));
        // No component of the copy has woken, so neither OnDisable nor OnDestroy runs. Its Ref in
        // constructed_ then reads null, and finishConstruction passes over it.
        destroyNow(*copy);
        copy = nullptr;
    }
    // Called on failure as well: it balances beginConstruction, and without it constructing_ would
    // stay raised and later objects would not wake.
    finishConstruction(copy ? std::vector<GameObject*>{copy} : std::vector<GameObject*>{});
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    GameObject* copy = Instantiate(original, parent);
    if (copy) {
        // Hooks that run as the copy wakes come before this placement. Start comes from the queue
        // later and finds the copy in place.
        copy->transform().setPosition(position);
        copy->transform().setRotation(rotation);
        physics_->onTeleported(*copy);
    }
    return copy;
}

void World::Destroy(GameObject& obj, float delay) {
    if (delay > 0) {
        // The delay is in game time, so it stands still at time scale 0.
        timedDestroys_.push_back({Ref<GameObject>(obj), clocks_.gameTime + delay});
        return;
    }
    if (obj.destroyed_) return;
    // Set at once, so searches skip the object and a second Destroy does nothing. Its removal and
    // its last hooks wait for the end of the frame.
    obj.destroyed_ = true;
    pendingDestroys_.push_back(Ref<GameObject>(obj));
}

void World::Destroy(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    physics_->onComponentChanged(c);
    c.pendingDestroy_ = true;
    pendingComponentDestroys_.push_back(&c);
}

void World::DestroyImmediate(GameObject& obj) { destroyNow(obj); }
void World::DestroyImmediate(Component& c) { destroyComponentNow(c); }

void World::forgetComponent(Component& c) {
    removeFromPhases(c);
    c.inPhases_ = false;
    c.startQueued_ = false;
    // Only lists the component is known to be on are touched: unloading a big
    // scene must not cost a walk of every list per component.
    if (c.startSlot_ != kNoSlot) startQueue_[c.startSlot_] = nullptr;
    c.startSlot_ = kNoSlot;
    if (c.pendingDestroy_) std::erase(pendingComponentDestroys_, &c);
    c.pendingDestroy_ = false;
    stopRoutines(c);
    // Remove its calls now, cancelled ones too: nothing may point at a deleted component.
    if (c.delayedCalls_ > 0) {
        std::erase_if(delayed_, [&](const DelayedCallRecord& d) { return d.owner == &c; });
        // Erasing from the middle broke the heap order, and pop_heap relies on it.
        std::make_heap(delayed_.begin(), delayed_.end(), DueLater{});
        c.delayedCalls_ = 0;
    }
    physics_->onComponentRemoved(c);
    handles_.remove(c);
}

void World::destroyComponentNow(Component& c) {
    GameObject& o = *c.object_;
    c.destroyed_ = true;
    turnOff(c);
    // A component that never had Awake gets no OnDestroy. The flag is raised before the hook, so a
    // destroy called from inside it does not notify twice.
    if (c.awoken_ && !c.destroyedNotified_) {
        c.destroyedNotified_ = true;
        guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    forgetComponent(c);
    // Frees the component; `c` must not be used after this.
    std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::destroyNow(GameObject& obj, bool withParent) {
    if (obj.handleSerial() == 0) return;  // already gone
    obj.destroyed_ = true;
    // Leave the hierarchy as a deactivation: OnDisable everywhere below.
    if (obj.activeInHierarchy_) {
        const bool self = obj.activeSelf_;
        // Lowered so that the object counts as inactive for its OnDisable hooks, and put back
        // afterwards so that OnDestroy reads the object's own setting.
        obj.activeSelf_ = false;
        propagateActive(obj, false);
        obj.activeSelf_ = self;
    }
    // A copy, because outside an unload each child erases itself from the parent's list as it
    // goes.
    const auto children = obj.transform_.children_;
    for (Transform* t : children) destroyNow(*t->owner_, bulkDestroy_);
    // In an unload the children went all at once; nothing is freed before the
    // sweep, so the list held them safely until now.
    if (bulkDestroy_ && !children.empty())
        std::erase_if(obj.transform_.children_, [](const Transform* t) { return t->owner_->handleSerial() == 0; });
    // Indexing: an OnDestroy may add a component to this very object.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.awoken_ && !c.destroyedNotified_) {
            c.destroyedNotified_ = true;
            guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    // Done after all the OnDestroy hooks, so that these can still reach the object's other
    // components through their handles.
    for (auto& c : obj.components_) forgetComponent(*c);
    if (Transform* p = obj.transform_.parent_) {
        if (!withParent) std::erase(p->children_, &obj.transform_);
    } else {
        removeRoot(obj);
    }
    for (Transform* t : obj.transform_.children_) t->parent_ = nullptr, t->touch();
    removeFromTag(obj);
    handles_.remove(obj);
    // In a scene unload the dead are swept out once, at the end.
    if (!bulkDestroy_) {
        // Frees the object, so `obj` ends here. The emptied slot stays in place, and the
        // objectSlot_ of the others remains right.
        objects_[obj.objectSlot_].reset();
        ++objectHoles_;
    }
}

void World::DontDestroyOnLoad(GameObject& obj) {
    GameObject& root = obj.transform().root().gameObject();
    // The mark goes on the root because unloadScene looks at roots alone; a marked root keeps
    // everything below it.
    root.persistent_ = true;
}

GameObject* World::findPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "A/B/C" looks for a root "A" and passes "B/C" to its transform. When several roots share the
    // name, one without the rest of the path is passed over for the next.
    for (GameObject* r : roots_) {
        if (!r || r->destroyed_ || r->template_ || r->name_ != first) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = findPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    // objects_ is in creation order, so the oldest active match wins.
    for (const auto& o : objects_)
        if (o && !o->destroyed_ && !o->template_ && o->activeInHierarchy_ && o->name_ == nameOrPath) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    return FindWithTag(tag, [](const GameObject&) { return true; });
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindWithTag(tag, [&](GameObject& o) {
        out.push_back(&o);
        return false;
    });
    return out;
}

std::vector<GameObject*> World::ordered() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o && !o->destroyed_ && !o->template_) out.push_back(o.get());
    return out;
}

const std::vector<GameObject*>& World::roots() const {
    // Closed up on demand, so callers get a list without nulls, and the slots are renumbered to
    // match.
    if (rootHoles_ > 0) {
        std::erase(roots_, nullptr);
        for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = static_cast<uint32_t>(i);
        rootHoles_ = 0;
    }
    return roots_;
}

void World::addRoot(GameObject& obj) {
    obj.rootSlot_ = static_cast<uint32_t>(roots_.size());
    roots_.push_back(&obj);
}

void World::removeRoot(GameObject& obj) {
    if (obj.rootSlot_ == kNoSlot) return;
    if (obj.rootSlot_ + 1 == roots_.size()) {
        roots_.pop_back();
    } else {
        // Removing B from A, B, C leaves A, null, C, and C keeps slot 2. Erasing would shift the
        // slots of all later roots.
        roots_[obj.rootSlot_] = nullptr;
        ++rootHoles_;
    }
    obj.rootSlot_ = kNoSlot;
}

void World::addToTag(GameObject& obj) {
    auto it = tags_.find(obj.tag_);
    if (it == tags_.end()) it = tags_.emplace(obj.tag_, TagList{}).first;
    TagList& list = it->second;
    // New objects have the highest order so far and are appended without a search, which keeps the
    // list in creation order.
    if (obj.order_ > list.newest) {
        obj.tagSlot_ = static_cast<uint32_t>(list.items.size());
        list.items.push_back(&obj);
        list.newest = obj.order_;
        return;
    }
    // An older object changing its tag: into its place by creation order.
    std::erase(list.items, nullptr);
    list.holes = 0;
    auto at = std::lower_bound(list.items.begin(), list.items.end(), obj.order_,
                               [](const GameObject* o, uint64_t order) { return o->order_ < order; });
    at = list.items.insert(at, &obj);
    for (auto i = at; i != list.items.end(); ++i) (*i)->tagSlot_ = static_cast<uint32_t>(i - list.items.begin());
}

void World::removeFromTag(GameObject& obj) {
    if (obj.tagSlot_ == kNoSlot) return;
    TagList& list = tags_.find(obj.tag_)->second;
    if (obj.tagSlot_ + 1 == list.items.size()) {
        list.items.pop_back();
    } else {
        list.items[obj.tagSlot_] = nullptr;
        ++list.holes;
        tagHoles_ = true;
    }
    obj.tagSlot_ = kNoSlot;
}

void World::setObjectTag(GameObject& obj, std::string tag) {
    if (obj.tag_ == tag) return;
    const bool listed = obj.tagSlot_ != kNoSlot;
    // Has to come before the new tag is stored, because the list is looked up by the object's
    // present tag.
    removeFromTag(obj);
    obj.tag_ = std::move(tag);
    if (listed) addToTag(obj);
}

void World::closeHoles(bool all) const {
    // A list is closed up once a good share of it is holes, so a destroy costs
    // the same however many objects the scene holds.
    const auto many = [all](size_t holes, size_t size) { return holes > 0 && (all || holes * 4 >= size); };
    if (many(objectHoles_, objects_.size())) {
        // Also frees the objects of a scene unload, which are still held here with their handles
        // already removed.
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o || o->handleSerial() == 0; });
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->objectSlot_ = static_cast<uint32_t>(i);
        objectHoles_ = 0;
    }
    if (many(rootHoles_, roots_.size())) roots();
    if (tagHoles_) {
        tagHoles_ = false;
        for (auto& [tag, list] : tags_) {
            if (!many(list.holes, list.items.size())) {
                // Remembers lists that keep some holes, so a later call looks at them again; with
                // no holes anywhere the walk over the tags is skipped.
                tagHoles_ = tagHoles_ || list.holes > 0;
                continue;
            }
            std::erase(list.items, nullptr);
            for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->tagSlot_ = static_cast<uint32_t>(i);
            list.holes = 0;
        }
    }
}

// ---------------------------------------------------------------------------
// Scenes

void World::LoadScene(std::string_view name) {
    if (!inBuildList(name)) {
        sceneLoadFailed("Scene '" + shortened(name) + "' couldn't be loaded: it is not in the build list");
        return;
    }
    // Just a request: the load happens at the end of the frame, and a later call before then
    // replaces this one.
    pendingLoad_ = std::string(name);
}

void World::LoadScene(int buildIndex) {
    if (!content_ || buildIndex < 0 || static_cast<size_t>(buildIndex) >= content_->buildList().size()) {
        sceneLoadFailed("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the build list");
        return;
    }
    pendingLoad_ = content_->buildList()[static_cast<size_t>(buildIndex)];
}

std::shared_ptr<AsyncLoad> World::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = std::string(name);
    if (!inBuildList(name)) {
        sceneLoadFailed("Scene '" + shortened(name) + "' couldn't be loaded: it is not in the build list");
        // Finished from the start and not put in asyncLoads_, so a caller waiting for isDone does
        // not wait forever.
        op->isDone = op->failed = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

std::shared_ptr<AsyncLoad> World::LoadSceneAsync(int buildIndex) {
    if (!content_ || buildIndex < 0 || static_cast<size_t>(buildIndex) >= content_->buildList().size()) {
        sceneLoadFailed("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the build list");
        auto op = std::make_shared<AsyncLoad>();
        op->isDone = op->failed = true;
        return op;
    }
    return LoadSceneAsync(content_->buildList()[static_cast<size_t>(buildIndex)]);
}

bool World::inBuildList(std::string_view name) const {
    if (!content_ || !content_->hasScene(name)) return false;
    const auto& build = content_->buildList();
    return std::find(build.begin(), build.end(), name) != build.end();
}

void World::sceneLoadFailed(const std::string& message) {
    ++failedSceneLoads_;
    log_.error(message);
}

// On false the old scene may be there or gone: loadSceneNow checks the name and prepares the file
// before unloading, but building comes after it.
bool World::performLoad(const std::string& name) {
    try {
        loadSceneNow(name);
        return true;
    } catch (const std::exception& e) {
        sceneLoadFailed("Scene '" + shortened(name) + "' couldn't be loaded: " + e.what());
        return false;
    }
}

void World::loadSceneNow(std::string_view name) {
    if (!content_) throw ContentError("no content to load scenes from");
    if (!content_->hasScene(name)) throw ContentError("no scene named '" + shortened(name) + "'");
    content_->prepareScene(name);  // a bad file fails here, before the old scene goes
    unloadScene();
    sceneName_ = std::string(name);
    const auto& build = content_->buildList();
    auto it = std::find(build.begin(), build.end(), sceneName_);
    sceneIndex_ = it == build.end() ? -1 : static_cast<int>(it - build.begin());
    // Set before the new objects wake, so timeSinceLevelLoad() reads 0 in their Awake.
    clocks_.levelLoadTime = clocks_.gameTime;
    log_.debug("Loaded scene " + sceneName_);
    beginConstruction();
    std::vector<GameObject*> roots;
    try {
        roots = content_->buildScene(*this, name);
    } catch (...) {
        // Balances beginConstruction before the error goes on; otherwise the world would stay in
        // construction and wake nothing later.
        finishConstruction({});
        throw;
    }
    finishConstruction(roots);
}

void World::unloadScene() {
    // Refs rather than pointers, since a hook of one root may destroy another.
    std::vector<Ref<GameObject>> doomed;
    for (GameObject* r : roots_)
        if (r && !r->persistent_) doomed.emplace_back(r);
    bulkDestroy_ = true;
    for (size_t i = 0; i < doomed.size(); ++i) {
        // The object eight on is asked for ahead, unless a hook destroyed it.
        if (i + 8 < doomed.size())
            if (const GameObject* ahead = doomed[i + 8].get())
                physics::prefetchLines(ahead, sizeof(GameObject) / 64 + 1);
        if (GameObject* o = doomed[i].get()) destroyNow(*o);
    }
    bulkDestroy_ = false;
    // A bulk destroy leaves the objects in place and counts no holes, so at least one is claimed
    // here to make closeHoles sweep them.
    objectHoles_ = std::max<size_t>(objectHoles_, 1);  // the dead are swept out now
    closeHoles(true);
    pendingDestroys_.clear();
    flushDestroys();
    compactRoutines();
}

std::shared_ptr<void> World::loadResourceRaw(std::string_view name, const TypeDesc& type,
                                             std::shared_ptr<void> (*make)()) {
    auto it = resources_.find(std::string(name));
    // The cached asset is shared by all who ask for the name. `type` and `make` count at the first
    // load alone, so a name has to be asked for with the same type each time. A load that throws
    // stores nothing and can be tried again.
    if (it != resources_.end()) return it->second;
    if (!content_) throw SceneDataError("no content to load the data asset '" + shortened(name) + "' from");
    auto asset = content_->loadAsset(name, type, make);
    resources_.emplace(std::string(name), asset);
    return asset;
}

// ---------------------------------------------------------------------------

float Time::deltaTime() {
    const Clocks& c = World::current().clocks();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return World::current().clocks().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return World::current().clocks().fixedDeltaTime; }
float Time::time() { return static_cast<float>(World::current().clocks().gameTime); }
float Time::timeSinceLevelLoad() {
    const Clocks& c = World::current().clocks();
    // Subtracted in double and narrowed afterwards: 100000.25 - 100000 keeps its 0.25 however long
    // the game has run.
    return static_cast<float>(c.gameTime - c.levelLoadTime);
}
float Time::realtimeSinceStartup() { return static_cast<float>(World::current().clocks().realTime); }
float Time::timeScale() { return World::current().clocks().timeScale; }
// A negative scale becomes 0. The frame's game time is already worked out when hooks run, so a
// change made there shows from the next frame.
void Time::setTimeScale(float scale) { World::current().clocks().timeScale = std::max(0.f, scale); }
uint64_t Time::frameCount() { return World::current().clocks().frameCount; }

}  // namespace zandori

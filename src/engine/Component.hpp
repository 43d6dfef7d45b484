#pragma once
#include <string>
#include <string_view>

#include "engine/Reflect.hpp"
#include "engine/Routine.hpp"

namespace zandori {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

/// The frame phases a component can take part in. A type takes part only in the
/// phases whose hook it overrides; the frame loop never calls an empty hook.
enum Phase : uint8_t {
    PhaseUpdate = 1 << 0,
    PhaseLateUpdate = 1 << 1,
    PhaseFixedUpdate = 1 << 2,
    PhaseGui = 1 << 3,
};
inline constexpr int kPhaseCount = 4;

/// A place in one of the world's lists that an entry is not in.
inline constexpr uint32_t kNoSlot = ~0u;

/// A running routine, for stopping it.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class Component : public Handled {
public:
    using ComponentBase = Component;
    Component() = default;
    virtual ~Component() = default;

    // Hooks the engine calls at its fixed moments (see World::frame).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const ComponentType* type() const { return type_; }
    std::string typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    /// Destroyed, or to be destroyed at the end of this frame.
    bool destroyed() const { return destroyed_; }

    // Delayed calls by operation name, in game time. They keep running while the
    // object is inactive and end when the component is destroyed or cancelled.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float interval);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    // Routines end when finished, stopped, or when the object is deactivated or destroyed.
    RoutineId StartCoroutine(TimedRoutine routine);
    RoutineId StartCoroutine(std::string_view method);
    void StopCoroutine(RoutineId id);
    void StopCoroutine(std::string_view method);
    void StopAllCoroutines();

private:
    friend class World;
    friend class GameObject;
    GameObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint64_t order_ = 0;  // position in every phase: object creation, then place on the object
    uint32_t startSlot_ = kNoSlot;  // place in the world's start queue (maybe no longer wanted there)
    // What the world holds for this component: its delayed calls (cancelled ones
    // included, until they are swept) and its routines that have not ended. A
    // component with none costs nothing to deactivate or destroy.
    uint32_t delayedCalls_ = 0;
    uint32_t liveRoutines_ = 0;
    uint8_t phases_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool pendingDestroy_ = false;
    bool inPhases_ = false;
    bool destroyed_ = false;
    bool destroyedNotified_ = false;
};

namespace detail {
template <class T>
uint8_t phaseMaskOf() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= PhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= PhaseLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= PhaseFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) m |= PhaseGui;
    return m;
}
}  // namespace detail

}  // namespace zandori

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ObjectHeap.hpp"

namespace zandori {

class GameObject;

enum class Space { Self, World };

/// Position, rotation and scale relative to the parent, with the world view
/// derived on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    /// Both at once, reading the parent's pose once: the same result as
    /// setPosition then setRotation.
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return math::toEuler(rotation()); }
    void setEulerAngles(Vec3 e) { setRotation(math::fromEuler(e)); }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p, touch(); }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = glm::normalize(q), touch(); }
    Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 e) { localRotation_ = math::fromEuler(e), touch(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s, touch(); }
    Vec3 lossyScale() const;
    /// World position, rotation and scale in one walk of the hierarchy (any may be null).
    void worldPose(Vec3* position, Quat* rotation, Vec3* scale) const;

    Vec3 forward() const { return rotation() * math::forward; }
    Vec3 right() const { return rotation() * math::right; }
    Vec3 up() const { return rotation() * math::up; }

    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 target, Vec3 worldUp = math::up);
    void LookAt(const Transform& target, Vec3 worldUp = math::up) { LookAt(target.position(), worldUp); }

    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept. A parent that
    /// is this one or below it, or that would nest the hierarchy deeper than
    /// World::kDeepestHierarchy, is refused (the latter with an error in the log).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    /// Bounds-checked: a missing child is bad scene data.
    Transform& GetChild(size_t index) const;
    /// A descendant by relative path ("Panel/Button"), or null.
    Transform* Find(std::string_view path) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform& root();
    /// Levels from the root down to this one: a root is 1.
    int depth() const;
    /// Levels from this one down to its deepest descendant: a leaf is 1.
    int height() const;
    /// Grows whenever this transform or any ancestor changes (or is re-parented),
    /// so a cache of the world pose knows when it is stale without computing it.
    uint64_t hierarchyVersion() const;
    bool IsChildOf(const Transform& other) const;
    /// A physics body that follows its transform lives at or below this one:
    /// every change here is told to the physics system (this one and all above
    /// are marked; the mark stays).
    void watchForPhysics();
    bool watchedForPhysics() const { return watched_; }

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    void touch() {
        version_ = ++stamp_;
        if (watched_) moved();
    }
    void moved();
    uint64_t version_ = 0;
    bool watched_ = false;
    static uint64_t stamp_;  // the newest change stamp handed out
};

/// An object of the loaded scene (a scene object in the game's own words).
class GameObject : public Handled {
public:
    GameObject(World& world, std::string name);
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    /// Moves the object to the world's list of that tag (kept for FindWithTag).
    void setTag(std::string t);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    /// The full path from the scene root ("Canvas/Panel/Button").
    std::string path() const;

    template <class T>
    T& AddComponent() {
        auto c = std::make_unique<T>();
        T& ref = *c;
        attach(std::move(c), TypeRegistry::instance().find(typeid(T)), detail::phaseMaskOf<T>());
        return ref;
    }
    Component& AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    Component* GetComponent(const ComponentType& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const HeapVector<std::unique_ptr<Component>>& components() const { return components_; }

    bool persistent() const { return persistent_; }
    bool destroyed() const { return destroyed_; }
    bool isTemplate() const { return template_; }
    /// A template (prefab) object: never active, never found, only copied.
    void setTemplate(bool t) { template_ = t; }
    uint64_t creationOrder() const { return order_; }

    /// Where the content loader built this object from, so a copy can be built again.
    const void* source() const { return source_; }
    void setSource(const void* s) { source_ = s; }

private:
    friend class World;
    friend class Transform;
    void attach(std::unique_ptr<Component> c, const ComponentType* type, uint8_t phases);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool destroyed_ = false;
    bool template_ = false;
    bool constructing_ = false;  // built by the loader, lifecycle not yet run
    uint64_t order_ = 0;
    uint64_t componentsAdded_ = 0;
    // Places in the world's lists (every object, the roots, the object's tag),
    // so leaving one costs no search.
    uint32_t objectSlot_ = 0;
    uint32_t rootSlot_ = kNoSlot;
    uint32_t tagSlot_ = kNoSlot;
    const void* source_ = nullptr;
    Transform transform_;
    HeapVector<std::unique_ptr<Component>> components_;
};

using SceneObject = GameObject;

template <>
class Ref<Transform> {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(Transform* t) { reset(t); }
    Ref(Transform& t) { reset(&t); }
    void reset(Transform* t = nullptr) { object_.reset(t ? &t->gameObject() : nullptr); }
    Transform* get() const {
        GameObject* o = object_.get();
        return o ? &o->transform() : nullptr;
    }
    Transform& operator*() const { return required(); }
    Transform* operator->() const { return &required(); }
    explicit operator bool() const { return get() != nullptr; }
    Transform& required() const {
        if (Transform* t = get()) return *t;
        throwMissingReference(typeid(Transform));
    }
    bool unset() const { return object_.unset(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    Ref<GameObject> object_;
};

}  // namespace zandori

#pragma once
#include "engine/Ref.hpp"

namespace zandori {

/// The game's process-wide slots (`HiddenData::instance`, `CallMyAds::instance`,
/// ...) register here and are reset whenever a World starts or ends, so one
/// world never sees another's state.
class SlotBase {
public:
    SlotBase();
    SlotBase(const SlotBase&) = delete;
    SlotBase& operator=(const SlotBase&) = delete;
    virtual void reset() = 0;
    static void resetAll();

protected:
    ~SlotBase() = default;
};

/// A process-wide slot holding a component: "the last one created wins", and it
/// reads empty once that component is gone.
template <class T>
class InstanceSlot final : public SlotBase {
public:
    void reset() override { ref_.reset(); }
    InstanceSlot& operator=(T* p) {
        ref_.reset(p);
        return *this;
    }
    T* get() const { return ref_.get(); }
    T* operator->() const { return &ref_.required(); }
    T& operator*() const { return ref_.required(); }
    explicit operator bool() const { return ref_.get() != nullptr; }
    bool operator==(const T* p) const { return ref_.get() == p; }

private:
    Ref<T> ref_;
};

/// A process-wide plain value, back to its constructed state with every World.
template <class T>
class ProcessValue final : public SlotBase {
public:
    void reset() override { value = T{}; }
    T value{};
};

}  // namespace zandori

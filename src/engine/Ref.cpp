/*
 * Hands out and takes back the slots behind weak references. A freed index is used again, but
 * add() stamps it with a fresh serial, so a reference holding the old pair no longer matches in
 * get().
 */
#include "engine/Ref.hpp"

#include "engine/Reflect.hpp"

namespace zandori {

namespace {
uint64_t nextSerial = 1;  // never reused for the life of the process
}

HandleTable* HandleTable::current = nullptr;

HandleTable::HandleTable() { slots_.push_back({}); }  // index 0 stays empty

void HandleTable::add(Handled& h) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index] = {&h, nextSerial++};
    h.handleIndex_ = index;
    h.handleSerial_ = slots_[index].serial;
}

void HandleTable::remove(Handled& h) {
    if (h.handleSerial_ == 0 || h.handleIndex_ >= slots_.size()) return;
    Slot& s = slots_[h.handleIndex_];
    // Another table may use the same index, so only the slot's own target may clear it.
    if (s.target != &h) return;
    s = {};
    free_.push_back(h.handleIndex_);
    h.handleSerial_ = 0;
}

void throwMissingReference(const std::type_info& type) {
    throw SceneDataError("required reference to a " + typeNameOf(type) + " is empty");
}

}  // namespace zandori

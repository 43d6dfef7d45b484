/*
 * Collects slots as they are constructed; the function-local list exists before the first one
 * registers.
 */
#include "engine/Slots.hpp"

#include <vector>

namespace zandori {

namespace {
std::vector<SlotBase*>& slots() {
    static std::vector<SlotBase*> all;
    return all;
}
}  // namespace

SlotBase::SlotBase() { slots().push_back(this); }

void SlotBase::resetAll() {
    for (SlotBase* s : slots()) s->reset();
}

}  // namespace zandori

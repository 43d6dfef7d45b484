#pragma once
#include "engine/Events.hpp"
#include "engine/ui/Selectable.hpp"

namespace zandori {

/// A push button: a press runs its click listeners.
class Button : public Selectable {
public:
    InspectorEvent onClick;

    /// What one press does. Only a usable button (interactable, shown and
    /// enabled) runs its listeners; returns whether it did.
    bool Click();

    static void reflect(Reflect<Button>& r);
};

}  // namespace zandori

#pragma once
#include "engine/Events.hpp"
#include "engine/ui/Selectable.hpp"

namespace zandori {

/// An on/off switch (a check box).
class Toggle : public Selectable {
public:
    bool isOn = false;
    ValueEvent<bool> onValueChanged;

    /// Listeners hear of it only when the state actually changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
    /// What one press does: a usable toggle flips. Returns whether it did.
    bool Click();

    static void reflect(Reflect<Toggle>& r);
};

}  // namespace zandori

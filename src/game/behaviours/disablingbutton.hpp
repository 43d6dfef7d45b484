#pragma once
#include <vector>

#include "engine/World.hpp"
#include "engine/ui/Button.hpp"

namespace zandori::game {

/// Three buttons around a set of objects: its own button hides them, the
/// enable button shows them again, and the back button becomes usable once
/// the objects have been hidden (or were all showing when asked to show).
class disablingbutton : public Component {
public:
    std::vector<Ref<GameObject>> objectsToToggle;
    Ref<Button> enableButton;
    Ref<Button> backButton;

    void Start() override;
    void DisableObjects();
    void EnableObjects();
    void EnableButton();

    static void reflect(Reflect<disablingbutton>& r);
};

}  // namespace zandori::game

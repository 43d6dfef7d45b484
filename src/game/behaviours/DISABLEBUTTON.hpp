#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// The quit panel's "no" button: hides the panel named "QUIT PANEL".
class DISABLEBUTTON : public Component {
public:
    void OnButtonClicked();

    static void reflect(Reflect<DISABLEBUTTON>& r);
};

}  // namespace zandori::game

#pragma once
#include <memory>

#include "engine/World.hpp"
#include "engine/ui/Slider.hpp"

namespace zandori::game {

/// A loading bar: loads the scene at build index 1 in the background and shows
/// how far it has come.
class LoadingScene : public Component {
public:
    Ref<Slider> loadingBar;  // 0..1

    void Start() override;
    void Update() override;

    static void reflect(Reflect<LoadingScene>& r);

private:
    std::shared_ptr<AsyncLoad> async;  // the pending load
};

}  // namespace zandori::game

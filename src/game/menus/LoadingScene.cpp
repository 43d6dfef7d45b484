#include "game/menus/LoadingScene.hpp"

namespace zandori::game {

void LoadingScene::Start() {
    auto load = world().LoadSceneAsync(1);
    // A build list without an index 1 starts no load (the engine logs why): the
    // bar is then left as it is rather than pinned to 0.
    if (!load->failed) async = std::move(load);
}

void LoadingScene::Update() {
    // Once the load is through (or never started) the bar is left alone.
    if (!async || async->isDone) return;
    loadingBar->SetValue(async->progress);
}

void LoadingScene::reflect(Reflect<LoadingScene>& r) { r.field("loadingBar", &LoadingScene::loadingBar); }

}  // namespace zandori::game

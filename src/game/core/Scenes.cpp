/*
 * Turns a scene value into a load on the current world: both loaders ask sceneName for a name
 * first and use the value's build index only when that name is empty.
 */
#include "game/core/Scenes.hpp"

#include "engine/World.hpp"
#include "engine/content/Values.hpp"

namespace zandori::game {

std::string_view sceneName(Scenes s) {
    const ContentProvider* content = World::current().content();
    // Without a content provider there is no build list to search, so a null list is passed.
    return sceneNamed(typeOf<Scenes>(), static_cast<int32_t>(s), content ? &content->buildList() : nullptr);
}

void LoadScene(Scenes s) {
    World& world = World::current();
    const std::string_view name = sceneName(s);
    if (name.empty())
        world.LoadScene(static_cast<int>(sceneBuildIndex(typeOf<Scenes>(), static_cast<int32_t>(s))));  // logs the index it cannot load
    else
        world.LoadScene(name);
}

std::shared_ptr<AsyncLoad> LoadSceneAsync(Scenes s) {
    World& world = World::current();
    const std::string_view name = sceneName(s);
    if (name.empty()) return world.LoadSceneAsync(static_cast<int>(sceneBuildIndex(typeOf<Scenes>(), static_cast<int32_t>(s))));
    return world.LoadSceneAsync(name);
}

}  // namespace zandori::game

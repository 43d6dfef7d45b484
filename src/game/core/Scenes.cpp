#include "game/core/Scenes.hpp"

#include "engine/World.hpp"

namespace zandori::game {

namespace {
// Past the seven names a value is a build index; a scene that the build list
// holds among its first seven is kept as -1 - its index when named.
int64_t buildIndexOf(Scenes s) {
    const int64_t v = static_cast<int32_t>(s);
    return v >= 0 ? v : -1 - v;
}
}  // namespace

std::string_view sceneName(Scenes s) {
    const auto& names = EnumNames<Scenes>::names;
    const int32_t v = static_cast<int32_t>(s);
    if (v >= 0 && static_cast<size_t>(v) < names.size()) return names[static_cast<size_t>(v)];
    const ContentProvider* content = World::current().content();
    const int64_t index = buildIndexOf(s);
    if (!content || static_cast<uint64_t>(index) >= content->buildList().size()) return {};
    return content->buildList()[static_cast<size_t>(index)];
}

void LoadScene(Scenes s) {
    World& world = World::current();
    const std::string_view name = sceneName(s);
    if (name.empty())
        world.LoadScene(static_cast<int>(buildIndexOf(s)));  // logs the index it cannot load
    else
        world.LoadScene(name);
}

std::shared_ptr<AsyncLoad> LoadSceneAsync(Scenes s) {
    World& world = World::current();
    const std::string_view name = sceneName(s);
    if (name.empty()) return world.LoadSceneAsync(static_cast<int>(buildIndexOf(s)));
    return world.LoadSceneAsync(name);
}

}  // namespace zandori::game

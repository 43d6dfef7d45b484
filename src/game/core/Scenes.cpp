/*
 * Turns a scene value into its name through the enum's name table and loads it, refusing values
 * outside the table.
 */
#include "game/core/Scenes.hpp"

#include "engine/World.hpp"

namespace zandori::game {

std::string_view sceneName(Scenes s) {
    const auto& names = EnumNames<Scenes>::names;
    // A negative value wraps to a huge index, so one comparison covers both ends.
    const auto i = static_cast<size_t>(s);
    return i < names.size() ? names[i] : std::string_view{};
}

void LoadScene(Scenes s) {
    const std::string_view name = sceneName(s);
    if (name.empty())
        throw SceneDataError("no scene for the value " + std::to_string(static_cast<int>(s)));
    World::current().LoadScene(name);
}

}  // namespace zandori::game

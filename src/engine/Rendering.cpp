/*
 * Hands out shared materials by name and decides whether a scene file's colour may replace the
 * present one.
 */
#include "engine/Rendering.hpp"

namespace zandori {

Material& MaterialLibrary::getOrCreate(std::string_view name) {
    auto& slot = byName_[std::string(name)];
    if (!slot) slot = std::make_unique<Material>(Material{std::string(name)});
    return *slot;
}

void MaterialLibrary::loadColor(std::string_view name, Color color) {
    Material& m = getOrCreate(name);
    // Loaded red, then painted blue: a later load leaves it blue. Painted red again, it equals
    // sceneColor and follows the file.
    if (m.fromScene && m.color != m.sceneColor) return;  // painted while the game ran
    m.color = m.sceneColor = color;
    m.fromScene = true;
}

Material* MaterialLibrary::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

}  // namespace zandori

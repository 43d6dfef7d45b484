#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Math.hpp"

namespace zandori {

/// A material shared by name: every renderer that uses it shows its colour.
struct Material {
    std::string name;
    Color color = Color::white();
    /// The colour a scene file gave it last, and whether one did: a colour
    /// that differs from it was given while the game ran.
    Color sceneColor = Color::white();
    bool fromScene = false;
};

enum class ShadowQuality { Disable, HardOnly, All };

/// The renderer's global state the game switches.
struct RenderSettings {
    int qualityLevel = 2;
    ShadowQuality shadows = ShadowQuality::All;
    int vSyncCount = 1;
    int targetFrameRate = -1;
};

/// The world's materials. A material lives as long as the world, so renderers
/// can hold plain pointers to it.
class MaterialLibrary {
public:
    Material& getOrCreate(std::string_view name);
    /// A scene file lists the material with this colour. Materials are the
    /// game's assets: one given a colour while the game ran (a car's paint)
    /// keeps it across scene loads for the rest of the world's life; any
    /// other takes the file's colour.
    void loadColor(std::string_view name, Color color);
    Material* find(std::string_view name) const;

private:
    std::unordered_map<std::string, std::unique_ptr<Material>> byName_;
};

}  // namespace zandori

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zandori {

class World;
class GameObject;
class Transform;
struct TypeDesc;

/// Where scenes, templates and data assets come from. The engine asks; the
/// content loader (JSON files) answers. Errors are ContentError naming the file.
class ContentProvider {
public:
    virtual ~ContentProvider() = default;
    /// Scene names by build index.
    virtual const std::vector<std::string>& buildList() const = 0;
    virtual bool hasScene(std::string_view name) const = 0;
    /// Reads and checks a scene without touching the world, so a bad file never
    /// costs the running scene.
    virtual void prepareScene(std::string_view name) = 0;
    /// Builds every object of a prepared scene (constructed; the world runs
    /// their lifecycle afterwards). Returns the roots in file order.
    virtual std::vector<GameObject*> buildScene(World& world, std::string_view name) = 0;
    /// Builds a copy of an object the loader made (a template or a scene object).
    virtual GameObject* instantiate(World& world, const GameObject& original, Transform* parent) = 0;
    /// A data asset by name, read into a fresh value of `type` made by `make`.
    virtual std::shared_ptr<void> loadAsset(std::string_view name, const TypeDesc& type,
                                            std::shared_ptr<void> (*make)()) = 0;
};

}  // namespace zandori

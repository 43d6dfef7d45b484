#include "engine/Rendering.hpp"

namespace zandori {

Material& MaterialLibrary::getOrCreate(std::string_view name) {
    auto& slot = byName_[std::string(name)];
    if (!slot) slot = std::make_unique<Material>(Material{std::string(name)});
    return *slot;
}

Material* MaterialLibrary::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

}  // namespace zandori

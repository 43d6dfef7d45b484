#pragma once
#include <stdexcept>
#include <string>

namespace zandori {

/// Bad scene data met while the game runs: an empty required reference, an index
/// past an array. Thrown where it is met and caught at the boundary where the
/// engine called into a component, so only that operation stops; what it did
/// before stays done.
class SceneDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bad content met while loading (a scene file, a prefab, a data asset, a script).
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zandori

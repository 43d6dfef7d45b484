#pragma once
#include <string_view>
#include <vector>

#include "engine/Reflect.hpp"
#include "engine/Rendering.hpp"

namespace zandori::game {

/// One car of the garage: the materials its paint goes on.
struct playerStats {
    /// The record's text form, which is part of the saved paint key.
    static constexpr std::string_view kTextForm = "playerStats";

    std::vector<Material*> playerMat;

    static void reflect(RecordReflect<playerStats>& r);
};

}  // namespace zandori::game

#pragma once
// The game a player gets in the page: one per page, living as long as the
// page, reached from the browser's frame callbacks and the page's questions.
#include <memory>

#include "app/WindowPlay.hpp"
#include "engine/World.hpp"
#include "view/View.hpp"

namespace zandori::app::web {

struct Game {
    World world;
    std::unique_ptr<view::View> view;
    FrameClock clock;
    bool ended = false;
};

/// The page's game, or null before it starts (and in a page running scripts).
Game* currentGame();

}  // namespace zandori::app::web

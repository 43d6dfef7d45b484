// The game in a browser page. The page (web/pre.js) fetches what it needs
// before this runs and then calls main with what its address asked for:
//   main play                          the game a player gets, in real time
//   main run CONTENT-DIR|- FILE...     scenario scripts, headless, as `zandori run`
// The game's frames are the browser's animation frames (no loop of our own:
// the page must get back to the browser between them).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/ContentBundle.hpp"
#include "app/ScriptRunner.hpp"
#include "app/web/WebGame.hpp"
#include "app/web/WebPage.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/SqlitePreferencesStore.hpp"
#include "game/GameTypes.hpp"
#include "view/window/GameWindow.hpp"

namespace zandori::app::web {

namespace {

// Where the page puts things in the browser's file system: the built-in
// content, a fetched content bundle, and the save, a folder kept in IndexedDB.
constexpr const char* kAssets = "/assets";
constexpr const char* kBundleDir = "/bundle";
constexpr const char* kSave = "/save/save.db";

Game* g_game = nullptr;  // the page's for good, once made: nothing ever ends it

void end(Game& g, const std::string& message) {
    g.ended = true;
    emscripten_cancel_main_loop();
    if (FlushResult r = g.world.prefs().Flush(); !r.ok()) std::cerr << "zandori: " << r.error << std::endl;
    zandori_page_ended(message.c_str());
}

void frame() {
    Game& g = *g_game;
    if (g.ended) return;
    if (!g.view->pump(g.world)) return end(g, view::describe(g.view->closed()) + "; the game is saved");
    g.world.frame(g.clock.next());
    g.view->present(g.world);
    if (g.world.clocks().frameCount == 1) zandori_page_started();
    if (g.world.device().quitRequested()) return end(g, "The game has ended; the game is saved");
    if (g.world.failedSceneLoads() > 0) return end(g, "A scene failed to load (the console says why)");
}

int play() {
    game::registerGameTypes();
    auto content = std::make_shared<JsonContent>(kAssets);
    auto opened = SqlitePreferencesStore::open(kSave);
    g_game = new Game();
    World& world = g_game->world;
    world.log().setSink([](const LogLine& line) {
        // The story of the run and every problem; the rest stays quiet.
        const bool story = line.text.rfind("Loaded scene", 0) == 0 || line.text.rfind("Popup", 0) == 0;
        if (line.level == LogLevel::Debug && !story) return;
        (line.level == LogLevel::Debug ? std::cout : std::cerr) << line.text << std::endl;
    });
    for (const auto& w : opened.warnings) world.log().warning(w);
    if (opened.store) {
        opened.store->setWarningSink([&world](std::string_view w) { world.log().warning(w); });
        world.setPrefs(std::move(opened.store));
    } else {
        // The game still plays, on a store that lasts as long as the page.
        world.log().error(opened.error + "; this visit is not saved");
    }
    world.device().setLinkOpener([](const std::string& url) { return zandori_page_open_link(url.c_str()); });
    world.setContent(content);

    double cssWidth = 844, cssHeight = 390;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    view::WindowOptions options;
    options.width = static_cast<int>(cssWidth);
    options.height = static_cast<int>(cssHeight);
    std::string why;
    g_game->view = view::openGameWindow(options, why);
    if (!g_game->view) {
        zandori_page_ended(("This browser cannot show the game: " + why).c_str());
        return 1;
    }
    world.loadSceneNow(content->buildList().front());
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

// Scenario scripts, exactly as `zandori run --content DIR FILE...` runs them.
int runScripts(const std::string& contentArg, const std::vector<std::string>& files) {
    RunOptions options{kAssets, std::nullopt};
    int code = 0;
    if (contentArg != "-") {
        std::string text;
        if (FILE* f = std::fopen(contentArg.c_str(), "rb")) {
            char buf[65536];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
            std::fclose(f);
        }
        if (const std::string error = unpackBundle(text, kBundleDir); !error.empty()) {
            std::cout << "ERROR " << error << "\n0 passed, 1 failed" << std::endl;
            zandori_page_scripts_done(0, 1, 2);
            return 2;
        }
        options.content = kBundleDir;
    }
    ScriptRunner runner(options, std::cout);
    code = runner.run(files);
    std::cout.flush();
    zandori_page_scripts_done(runner.passed(), runner.failed(), code);
    return code;
}

}  // namespace

Game* currentGame() { return g_game; }

}  // namespace zandori::app::web

extern "C" {

/// The page is going out of sight (another tab, the phone locked): what the
/// game holds is written now, as a phone's app does when it is paused.
EMSCRIPTEN_KEEPALIVE void zandori_flush() {
    zandori::app::web::Game* g = zandori::app::web::currentGame();
    if (!g) return;
    if (zandori::FlushResult r = g->world.prefs().Flush(); !r.ok())
        std::cerr << "zandori: " << r.error << std::endl;
}

}  // extern "C"

int main(int argc, char** argv) {
    using namespace zandori::app::web;
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 2 && args[0] == "run")
            return runScripts(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
        return play();
    } catch (const std::exception& e) {
        std::cerr << "zandori: " << e.what() << std::endl;
        zandori_page_ended((std::string("The game cannot start: ") + e.what()).c_str());
        return 1;
    }
}

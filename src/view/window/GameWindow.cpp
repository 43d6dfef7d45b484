#include "view/window/GameWindow.hpp"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <stb_image_write.h>
#endif

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/World.hpp"
#include "view/AudioCues.hpp"
#include "view/InputBridge.hpp"
#include "view/Overlay.hpp"
#include "view/SceneFrame.hpp"
#include "view/WidgetLayout.hpp"
#include "view/window/AudioOut.hpp"
#include "view/window/DisplayWatch.hpp"
#include "view/window/EventMapping.hpp"
#include "view/window/Gl.hpp"
#include "view/window/SceneRenderer.hpp"
#include "view/window/WidgetPainter.hpp"

namespace zandori::view {

namespace {

using Clock = std::chrono::steady_clock;

class GameWindow;
// The one window, for the display's last-gasp handler (Xlib calls it with no
// way to reach us otherwise). Set while a window is open.
GameWindow* g_window = nullptr;

class GameWindow final : public View {
public:
    ~GameWindow() override;
    bool init(const WindowOptions& options, std::string& error);

    bool pump(World& world) override;
    void present(World& world) override;
    bool screenshot(World& world, const std::filesystem::path& file, std::string& error) override;
    Closed closed() const override { return closed_; }
    void setLastWords(std::function<int(Closed)> fn) override { lastWords_ = std::move(fn); }
    double lastDrawSeconds() const override { return timing_.drawSeconds; }

    [[noreturn]] void displayLost();
#ifdef __EMSCRIPTEN__
    void canvasLost() { canvasLost_ = true; }
    void canvasRestored() { canvasRestored_ = true; }
#endif
    /// Destroyed from outside: as good as closed by the player.
    void windowGone() {
        destroyedOutside_ = true;
        if (closed_ == Closed::Open) closed_ = Closed::ByPlayer;
    }

private:
    void render(World& world);
    bool createContext(std::string& error);
    bool checkContext();
    Vec2 gameScreen() const;
    void handle(World& world, const SDL_Event& e);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool imgui_ = false;
#ifdef __EMSCRIPTEN__
    // The page's canvas took the WebGL context away, and may give it back.
    bool canvasLost_ = false;
    bool canvasRestored_ = false;
#else
    bool robust_ = false;  // the context tells of a reset of the graphics device
#endif
    std::unique_ptr<SceneRenderer> scene_;
    WidgetPainter painter_;
    std::unique_ptr<AudioOut> audio_;
    AudioCues cues_;
    InputBridge input_;
    WidgetLayout layout_;
    bool overlay_ = false;
    bool shotWanted_ = false;
    bool destroyedOutside_ = false;
    int shots_ = 0;
    FingerIds fingers_;
    // Nothing sets this back to Open.
    Closed closed_ = Closed::Open;
    std::function<int(Closed)> lastWords_;
    FrameTiming timing_;
    // The end of the previous present(), from which the frame time is measured.
    Clock::time_point lastShown_{};
};

void onDisplayGone() {
    if (g_window) g_window->displayLost();
}

void onWindowGone() {
    if (g_window) g_window->windowGone();
}

// --- the graphics context: how it is asked for, made and watched ---------------

#ifdef __EMSCRIPTEN__

// WebGL 2 on the page's canvas. The page can take the context away (a phone
// short of graphics memory, the browser's own reset) and give it back later:
// until then nothing is drawn, and afterwards everything drawn with is made again.
void askForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

EM_BOOL onCanvasLost(int, const void*, void* window) {
    static_cast<GameWindow*>(window)->canvasLost();
    return EM_TRUE;  // the context may come back
}

EM_BOOL onCanvasRestored(int, const void*, void* window) {
    static_cast<GameWindow*>(window)->canvasRestored();
    return EM_TRUE;
}

bool GameWindow::createContext(std::string& error) {
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        error = std::string("no WebGL 2: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    emscripten_set_webglcontextlost_callback("#canvas", this, EM_TRUE, onCanvasLost);
    emscripten_set_webglcontextrestored_callback("#canvas", this, EM_TRUE, onCanvasRestored);
    return true;
}

bool GameWindow::checkContext() {
    if (closed_ == Closed::ContextLost) return false;
    if (canvasLost_ && canvasRestored_) {
        canvasLost_ = canvasRestored_ = false;
        scene_->forget();
        scene_ = std::make_unique<SceneRenderer>();
        std::string error;
        if (!scene_->init(error)) {
            std::fprintf(stderr, "zandori: the graphics came back unusable: %s\n", error.c_str());
            closed_ = Closed::ContextLost;
            return false;
        }
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplOpenGL3_Init(kGlslVersion);
    }
    return !canvasLost_;
}

#else

// OpenGL 3.3 core, asked for with robustness so that a reset of the graphics
// device is heard; a display that refuses robustness gets a plain context.
void askForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
}

bool GameWindow::createContext(std::string& error) {
    // Ask for a context that says when it is lost; take a plain one if that is refused.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
        gl_ = SDL_GL_CreateContext(window_);
    }
    if (!gl_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the display offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    robust_ = epoxy_has_gl_extension("GL_KHR_robustness") || epoxy_has_gl_extension("GL_ARB_robustness");
    SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
    return true;
}

bool GameWindow::checkContext() {
    if (closed_ == Closed::ContextLost) return false;
    if (SDL_GL_MakeCurrent(window_, gl_) != 0) {
        closed_ = Closed::ContextLost;
        return false;
    }
    if (robust_ && glGetGraphicsResetStatus() != GL_NO_ERROR) {
        closed_ = Closed::ContextLost;
        return false;
    }
    return true;
}

#endif

// The order matters: the global pointer goes first so that the display handlers stop calling in,
// and everything holding GL objects goes before the context. ImGui's GL backend is shut down only
// while the context lives, since it deletes GL objects.
GameWindow::~GameWindow() {
    if (g_window == this) g_window = nullptr;
    const bool contextAlive = closed_ != Closed::ContextLost && closed_ != Closed::DisplayLost && !destroyedOutside_;
    // The renderer has to learn that its context is dead before scene_.reset() destroys it.
    if (scene_ && !contextAlive) scene_->forget();
    audio_.reset();
    if (imgui_) {
        if (contextAlive) ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    scene_.reset();
    // A window destroyed from outside cannot be destroyed again: the display
    // would answer with errors that end the process. What is left of it goes
    // with the process.
    if (destroyedOutside_) return;
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
}

bool GameWindow::init(const WindowOptions& options, std::string& error) {
    options_ = options;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers, once
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl-C is the command line's: it saves and stops
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    askForContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Zandori", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(64, options.width),
                               std::max(64, options.height), flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    if (!createContext(error)) return false;

    scene_ = std::make_unique<SceneRenderer>();
    if (!scene_->init(error)) return false;

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    std::string fontWarning;
    painter_.loadFonts(fontWarning);
    if (!fontWarning.empty()) std::fprintf(stderr, "zandori: %s\n", fontWarning.c_str());
    ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
    ImGui_ImplOpenGL3_Init(kGlslVersion);

    watchDisplay(window_, onDisplayGone, onWindowGone);
    if (options.audio) {
        audio_ = std::make_unique<AudioOut>();
        std::string why;
        if (!audio_->open(why)) audio_.reset();  // no speakers: the game plays on silently
    }
    g_window = this;
    lastShown_ = Clock::now();
    return true;
}

void GameWindow::displayLost() {
    closed_ = Closed::DisplayLost;
    // Cleared before the last words run, so a second report of the loss finds no window and cannot
    // start them again.
    g_window = nullptr;
    // Without a handler the exit code is 1.
    const int code = lastWords_ ? lastWords_(closed_) : 1;
    // _exit() skips the usual flushing of the standard streams, so buffered output would be lost.
    std::fflush(stdout);
    std::fflush(stderr);
    // Nothing of the window can be shut down any more: the connection it
    // lives on is gone, and Xlib would end the process on its own terms.
    _exit(code);
}

// The fixed screen if one was asked for, otherwise the drawable's size in pixels. The latter is
// held to at least 1 because render() divides by it.
Vec2 GameWindow::gameScreen() const {
    if (options_.gameScreen) return *options_.gameScreen;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return Vec2(std::max(1, w), std::max(1, h));
}

void GameWindow::handle(World& world, const SDL_Event& e) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const ScreenSizes screen{Vec2(static_cast<float>(ww), static_cast<float>(wh)), gameScreen()};
    const WindowInput in = mapEvent(e, screen, fingers_);
    using Kind = WindowInput::Kind;
    if (in.fromPlayer() && !options_.takesInput) return;
    switch (in.kind) {
        case Kind::None: return;
        case Kind::Close: closed_ = Closed::ByPlayer; return;
        case Kind::FocusLost: input_.releaseAll(world); return;
        case Kind::ContextLost: closed_ = Closed::ContextLost; return;
        case Kind::KeyDown:
            if (in.key == "F1") overlay_ = !overlay_;
            if (in.key == "F12") shotWanted_ = true;
            input_.keyDown(world, in.key);
            return;
        case Kind::KeyUp: input_.keyUp(world, in.key); return;
        case Kind::PointerMove: input_.pointerMove(world, layout_, in.at); return;
        case Kind::PointerDown: input_.pointerDown(world, layout_, in.at); return;
        case Kind::PointerUp: input_.pointerUp(world, layout_, in.at); return;
        case Kind::FingerDown: input_.fingerDown(world, layout_, in.finger, in.at); return;
        case Kind::FingerMove: input_.fingerMove(world, layout_, in.finger, in.at); return;
        case Kind::FingerUp: input_.fingerUp(world, layout_, in.finger, in.at); return;
    }
}

// The screen size is written before the events are read, so input handled now already sees a
// resized window. The queue is emptied even after a closing event.
bool GameWindow::pump(World& world) {
    if (closed_ != Closed::Open) return false;
    const Vec2 g = gameScreen();
    world.gui().screenWidth = static_cast<int>(g.x);
    world.gui().screenHeight = static_cast<int>(g.y);
    // Presses are picked against what the player saw last.
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(world, e);
    // Tested again because an event, or windowGone() during the polling, may have closed the
    // window.
    return closed_ == Closed::Open;
}

void GameWindow::render(World& world) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    const Vec2 g = gameScreen();
    world.gui().screenWidth = static_cast<int>(g.x);
    world.gui().screenHeight = static_cast<int>(g.y);
    const SceneFrame frame = buildSceneFrame(world, static_cast<float>(w) / static_cast<float>(std::max(1, h)));
    scene_->draw(frame, w, h);

    layout_.build(world);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // ImGui works in window points; the drawable may hold more pixels.
    const Vec2 toWindow{static_cast<float>(ww) / g.x, static_cast<float>(wh) / g.y};
    painter_.paint(*ImGui::GetBackgroundDrawList(), layout_, toWindow, static_cast<float>(wh),
                   world.input().mousePosition(), input_.pressedWidgets(layout_));
    if (overlay_)
        painter_.paintOverlay(overlayLines(world, timing_), layout_, toWindow,
                              Vec2(static_cast<float>(ww), static_cast<float>(wh)));
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (contextLostError(glGetError())) closed_ = Closed::ContextLost;
}

void GameWindow::present(World& world) {
    if (!checkContext()) return;
    const auto start = Clock::now();
    if (shotWanted_) {
        // F12: the frame as PNG in the current folder, the next free number.
        shotWanted_ = false;
        std::filesystem::path file;
        do file = "zandori-" + std::to_string(++shots_) + ".png";
        while (std::filesystem::exists(file) && shots_ < 100000);
        std::string error;
        if (screenshot(world, file, error))
            world.log().debug("Screenshot " + file.string());
        else
            world.log().warning("No screenshot: " + error);
    } else {
        render(world);
        SDL_GL_SwapWindow(window_);
    }
    if (audio_) audio_->play(cues_.update(world));
    const auto end = Clock::now();
    timing_.drawSeconds = std::chrono::duration<double>(end - start).count();
    timing_.frameSeconds = std::chrono::duration<double>(end - lastShown_).count();
    lastShown_ = end;
}

#ifdef __EMSCRIPTEN__
// A page keeps no files: the browser takes pictures of itself.
bool GameWindow::screenshot(World&, const std::filesystem::path&, std::string& error) {
    error = "the page takes no screenshots";
    return false;
}
#else
/// Writes `bytes` as `file`, all of them or nothing: under a name of its own first,
/// which takes the file's name only once every byte is written and the file closed,
/// so a full disk never leaves a cut picture that looks like a whole one.
bool writeWhole(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    std::filesystem::path part = file;
    part += ".part";
    std::error_code ec;
    {
        errno = 0;
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            const int reason = errno;
            std::filesystem::remove(part, ec);
            std::string why = reason ? std::strerror(reason) : "";
            if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
            error = "cannot write " + file.string() + (why.empty() ? "" : ": " + why);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool GameWindow::screenshot(World& world, const std::filesystem::path& file, std::string& error) {
    if (!checkContext()) {
        error = describe(closed_);
        return false;
    }
    render(world);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_GL_SwapWindow(window_);
    // GL reads rows from the bottom up; a PNG lists them from the top.
    std::vector<unsigned char> rows(pixels.size());
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(h - 1 - y) * stride, stride,
                    rows.data() + static_cast<size_t>(y) * stride);
    for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;  // the window has no see-through pixels
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::string png;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 4, rows.data(), static_cast<int>(stride))) {
        error = "cannot make the PNG for " + file.string();
        return false;
    }
    return writeWhole(file, png, error);
}
#endif

}  // namespace

// Refuses a second window because the display handlers know only one. When init() fails, the
// unique_ptr destroys the partly built window on return.
std::unique_ptr<View> openGameWindow(const WindowOptions& options, std::string& error) {
    if (g_window) {
        error = "a window is open already";
        return nullptr;
    }
    auto w = std::make_unique<GameWindow>();
    if (!w->init(options, error)) return nullptr;
    return w;
}

}  // namespace zandori::view

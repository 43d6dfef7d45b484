#pragma once
// What the app sees of the window: an interface with no windowing or GL type
// in it, so the app, its tests and the headless build never see SDL or GL.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.hpp"

namespace zandori {
class World;
}

namespace zandori::view {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Keyboard, mouse and touch reach the game. Off for scripts in a window,
    /// so what a script does never depends on who moves the mouse.
    bool takesInput = true;
    /// The size of the screen the game lays its widgets out on. Unset, it is
    /// the window's own; scripts keep the 1920x1080 screen they are written
    /// for, drawn scaled to the window.
    std::optional<Vec2> gameScreen;
    bool audio = true;
    /// Wait for the display's refresh (real-time play); off for simulated runs.
    bool vsync = true;
};

/// Why a window stopped taking frames.
enum class Closed { Open, ByPlayer, DisplayLost, ContextLost };

std::string describe(Closed c);

/// A window showing a world: the 3D view from its main camera, its widgets,
/// the overlay; it feeds the world's input from the keyboard, mouse and touch.
class View {
public:
    virtual ~View() = default;
    /// Takes the events that arrived since the last call and hands them to the
    /// world's input. Returns false once the window is closed or lost.
    virtual bool pump(World& world) = 0;
    /// Draws the world as it is now and shows it.
    virtual void present(World& world) = 0;
    /// Draws the world as it is now into `file` as PNG. False with `error` set
    /// when it could not be written.
    virtual bool screenshot(World& world, const std::filesystem::path& file, std::string& error) = 0;
    virtual Closed closed() const = 0;
    /// Called once, when the window is lost in a way that cannot return to the
    /// main loop (the display went away under it): the last chance to save; the
    /// process then ends with the code it returns.
    virtual void setLastWords(std::function<int(Closed)> fn) = 0;
    /// The duration of the last presented frame's drawing, seconds.
    virtual double lastDrawSeconds() const = 0;
};

/// Opens a window, or returns null with `error` saying why there is none.
using OpenView = std::unique_ptr<View> (*)(const WindowOptions& options, std::string& error);

/// Whether the environment names a display a window could open on. Cheap: no
/// connection is made.
bool displayNamed();

}  // namespace zandori::view

// The window's events in the game's words, without a window: SDL events are
// built by hand and mapped as the window maps them.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include <string>
#include <vector>

#include "view/window/EventMapping.hpp"
#include "view/window/KeyNames.hpp"

namespace zandori::view {
namespace {

using Kind = WindowInput::Kind;

// Feeds hand-built SDL events to mapEvent and compares the kind, key, position and finger id that
// come back. The builders zero an event and set the fields a test needs, so nothing here opens a
// window. mapEvent also takes a ScreenSizes, the window's size first and the game screen's second,
// and a FingerIds that remembers which fingers are down between calls. The finger tests therefore
// depend on the order of their events, while key names are checked on their own through
// engineKeyName.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// With `which` at 0 the event comes from an ordinary mouse; SDL_TOUCH_MOUSEID makes it one that
// SDL derived from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Unlike the mouse's window points, x and y are fractions from 0 to 1. A finger is known by touch
// device and finger id together, so a test can reuse an id on a second device.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL gives window events one shared type and puts what happened in window.event, so both must be
// set for the mapping to tell them apart.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(KeyNames, NameEachKeyAsTheEngineDoes) {
    // An empty name means the engine has no word for the key. Escape and the phone's back key
    // share one name, so a name cannot be turned back into a single key code.
    const std::vector<std::pair<SDL_Keycode, std::string>> table = {
        {SDLK_a, "A"},           {SDLK_w, "W"},          {SDLK_z, "Z"},
        {SDLK_0, "Alpha0"},      {SDLK_9, "Alpha9"},     {SDLK_F1, "F1"},
        {SDLK_F12, "F12"},       {SDLK_UP, "UpArrow"},   {SDLK_DOWN, "DownArrow"},
        {SDLK_LEFT, "LeftArrow"}, {SDLK_RIGHT, "RightArrow"}, {SDLK_SPACE, "Space"},
        {SDLK_ESCAPE, "Escape"}, {SDLK_AC_BACK, "Escape"}, {SDLK_RETURN, "Return"},
        {SDLK_LSHIFT, "LeftShift"}, {SDLK_RCTRL, "RightControl"}, {SDLK_LALT, "LeftAlt"},
        {SDLK_F13, ""},          {SDLK_KP_1, ""},        {SDLK_CAPSLOCK, ""},
    };
    // The key code goes into the message because several rows expect the same name, which alone
    // would not tell which row failed.
    for (const auto& [sym, name] : table) EXPECT_EQ(engineKeyName(sym), name) << SDL_Keycode(sym);
}

TEST(EventMapping, KeysGoDownOnceAndUp) {
    FingerIds fingers;
    const ScreenSizes screen{{1280, 720}, {1280, 720}};
    const WindowInput down = mapEvent(keyEvent(SDL_KEYDOWN, SDLK_w), screen, fingers);
    EXPECT_EQ(down.kind, Kind::KeyDown);
    EXPECT_EQ(down.key, "W");
    EXPECT_EQ(mapEvent(keyEvent(SDL_KEYDOWN, SDLK_w, true), screen, fingers).kind, Kind::None);  // held, repeating
    const WindowInput up = mapEvent(keyEvent(SDL_KEYUP, SDLK_w), screen, fingers);
    EXPECT_EQ(up.kind, Kind::KeyUp);
    EXPECT_EQ(up.key, "W");
    EXPECT_EQ(mapEvent(keyEvent(SDL_KEYDOWN, SDLK_F13), screen, fingers).kind, Kind::None);  // no engine name
    // A key press counts as the player's doing, in contrast to the window's own events tested at
    // the end.
    EXPECT_TRUE(down.fromPlayer());
}

// SDL counts window points from the top-left corner; the game counts
// game-screen pixels from the bottom-left, on a screen that may be larger
// (a high-density phone) or fixed (the scripts' 1920x1080).
TEST(EventMapping, PointerLandsWhereTheGameDrewIt) {
    struct Case {
        ScreenSizes screen;
        int x, y;
        Vec2 expected;
    };
    // For the half-size row the scale is 1920 / 960 = 2, so x is 480 * 2 = 960 and y is 1080 - 135
    // * 2 = 810. The corner rows pin the flip of y: 0 becomes the full height and the full height
    // becomes 0.
    const Case cases[] = {
        {{{1280, 720}, {1280, 720}}, 0, 0, {0, 720}},        // top-left
        {{{1280, 720}, {1280, 720}}, 1280, 720, {1280, 0}},  // bottom-right
        {{{1280, 720}, {1280, 720}}, 100, 20, {100, 700}},
        {{{960, 540}, {1920, 1080}}, 480, 135, {960, 810}},  // a fixed screen drawn at half size
        {{{844, 390}, {1688, 780}}, 211, 390, {422, 0}},     // a phone held sideways, twice as dense
    };
    for (const Case& c : cases) {
        FingerIds fingers;
        // SDL keeps button and motion coordinates in different members of the event, so press,
        // move and release each need their position checked.
        for (const SDL_Event& e : {mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y), mouseMotion(c.x, c.y),
                                   mouseButton(SDL_MOUSEBUTTONUP, c.x, c.y)}) {
            const WindowInput in = mapEvent(e, c.screen, fingers);
            EXPECT_NE(in.kind, Kind::None);
            EXPECT_FLOAT_EQ(in.at.x, c.expected.x) << c.x << "," << c.y;
            EXPECT_FLOAT_EQ(in.at.y, c.expected.y) << c.x << "," << c.y;
        }
    }
}

TEST(EventMapping, OnlyTheMouseItselfAndItsLeftButtonArePointers) {
    FingerIds fingers;
    const ScreenSizes screen{{800, 600}, {800, 600}};
    // These three are the accepted baseline. Each refusal below changes one argument of such an
    // event, so a None can be put down to that argument.
    EXPECT_EQ(mapEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), screen, fingers).kind, Kind::PointerDown);
    EXPECT_EQ(mapEvent(mouseButton(SDL_MOUSEBUTTONUP, 1, 1), screen, fingers).kind, Kind::PointerUp);
    EXPECT_EQ(mapEvent(mouseMotion(1, 1), screen, fingers).kind, Kind::PointerMove);
    EXPECT_EQ(mapEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), screen, fingers).kind, Kind::None);
    // Mouse events SDL makes from a finger: the finger is heard as a finger.
    EXPECT_EQ(mapEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), screen, fingers).kind,
              Kind::None);
    // Were this let through, one drag of a finger would arrive twice, as a pointer move and as a
    // finger move.
    EXPECT_EQ(mapEvent(mouseMotion(1, 1, SDL_TOUCH_MOUSEID), screen, fingers).kind, Kind::None);
}

TEST(EventMapping, FingersTakeTheLowestFreeIdAndKeepIt) {
    FingerIds fingers;
    const ScreenSizes screen{{844, 390}, {1688, 780}};
    struct Step {
        SDL_Event event;
        Kind kind;
        // -1 is expected wherever the event maps to None, since no finger is meant.
        int id;
    };
    // The steps share one FingerIds, so each expected id follows from the rows above it. When
    // finger 70 of device 2 lands, 72 holds 0 and 71 holds 1, which leaves 2; inserting or moving
    // a row changes the ids after it.
    const Step steps[] = {
        {fingerEvent(SDL_FINGERDOWN, 70, 0.1f, 0.9f), Kind::FingerDown, 0},
        {fingerEvent(SDL_FINGERDOWN, 71, 0.9f, 0.9f), Kind::FingerDown, 1},
        {fingerEvent(SDL_FINGERDOWN, 70, 0.1f, 0.9f), Kind::None, -1},       // told twice
        {fingerEvent(SDL_FINGERUP, 70, 0.1f, 0.9f), Kind::FingerUp, 0},      // 0 is free again
        {fingerEvent(SDL_FINGERMOTION, 71, 0.8f, 0.8f), Kind::FingerMove, 1},
        {fingerEvent(SDL_FINGERDOWN, 72, 0.5f, 0.5f), Kind::FingerDown, 0},  // the lowest free, not 2
        {fingerEvent(SDL_FINGERDOWN, 70, 0.5f, 0.5f, 2), Kind::FingerDown, 2},  // same finger id, another device
        {fingerEvent(SDL_FINGERMOTION, 99, 0.5f, 0.5f), Kind::None, -1},     // never landed
        {fingerEvent(SDL_FINGERUP, 99, 0.5f, 0.5f), Kind::None, -1},
        {fingerEvent(SDL_FINGERUP, 71, 0.8f, 0.8f), Kind::FingerUp, 1},
        {fingerEvent(SDL_FINGERUP, 72, 0.5f, 0.5f), Kind::FingerUp, 0},
        {fingerEvent(SDL_FINGERUP, 70, 0.5f, 0.5f, 2), Kind::FingerUp, 2},
    };
    int n = 0;
    for (const Step& s : steps) {
        // A FingerUp must still report the id the finger held, although the same call frees that
        // id for the next one.
        const WindowInput in = mapEvent(s.event, screen, fingers);
        EXPECT_EQ(in.kind, s.kind) << "step " << n;
        EXPECT_EQ(in.finger, s.id) << "step " << n;
        ++n;
    }
    // Each finger that landed has been lifted by now. An entry left behind would keep its id from
    // ever being handed out again.
    EXPECT_EQ(fingers.size(), 0u);
}

TEST(EventMapping, FingersLandWhereTheGameDrewIt) {
    FingerIds fingers;
    const ScreenSizes screen{{844, 390}, {1688, 780}};
    // The fraction 0, 0 is the top-left corner, which in the game's upward y is the full height of
    // 780.
    const WindowInput topLeft = mapEvent(fingerEvent(SDL_FINGERDOWN, 1, 0, 0), screen, fingers);
    EXPECT_FLOAT_EQ(topLeft.at.x, 0);
    EXPECT_FLOAT_EQ(topLeft.at.y, 780);
    const WindowInput low = mapEvent(fingerEvent(SDL_FINGERDOWN, 2, 0.75f, 0.9f), screen, fingers);
    // The fraction applies to the game screen's width, not the window's: 0.75 * 1688 = 1266.
    EXPECT_FLOAT_EQ(low.at.x, 1266);
    // (1 - 0.9) * 780 = 78, but 0.9 has no exact float, hence the tolerance.
    EXPECT_NEAR(low.at.y, 78, 1e-3);
}

TEST(EventMapping, WindowEventsAreTheWindowsOwn) {
    FingerIds fingers;
    // Default sizes will do, as only the kind and the origin of these events are checked.
    const ScreenSizes screen;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    // Quitting the application and closing the window both end as Close, and a resize yields no
    // input at all.
    const std::vector<std::pair<SDL_Event, Kind>> table = {
        {quit, Kind::Close},
        {windowEvent(SDL_WINDOWEVENT_CLOSE), Kind::Close},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Kind::FocusLost},
        {windowEvent(SDL_WINDOWEVENT_RESIZED), Kind::None},
        {reset, Kind::ContextLost},
    };
    for (const auto& [e, kind] : table) {
        const WindowInput in = mapEvent(e, screen, fingers);
        EXPECT_EQ(in.kind, kind);
        EXPECT_FALSE(in.fromPlayer());
    }
}

}  // namespace
}  // namespace zandori::view

#pragma once
#include <cstdint>

namespace zandori {

/// The world's clocks. Kept in double-precision seconds; components read 32-bit
/// frame times through `Time`.
struct Clocks {
    double gameTime = 0;         // stops at time scale 0
    double levelLoadTime = 0;    // game time when the active scene loaded
    double realTime = 0;         // real time since start (simulated in headless runs)
    double fixedTime = 0;        // game time of the last physics step
    float deltaTime = 0;         // this frame's game time
    float unscaledDeltaTime = 0; // this frame's real time
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3;  // a long stall never runs more physics than this
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

/// Read access for game code to the running world's clocks.
struct Time {
    static float deltaTime();  // the physics step inside physics-step hooks
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace zandori

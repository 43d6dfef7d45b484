#include "game/drift/FpsDisplay.hpp"

#include <string>

#include "engine/Saturating.hpp"

namespace zandori::game {

void FpsDisplay::LateUpdate() {
    const float now = Time::time();
    dt = now - startTime;
    flameCnt = saturatingAdd(flameCnt, 1);  // a huge interval in scene data counts up to the top, no further
    // The second test prevents a division by zero when interval is 0 or less and no time has
    // passed. For example, 12 frames in 0.25 s give 48.
    if (dt >= interval && dt > 0) {
        fps = static_cast<int32_t>(static_cast<float>(flameCnt) / dt);
        flameCnt = 0;
        startTime = now;
    }
}

void FpsDisplay::OnGUI() {
    Gui& gui = world().gui();
    const int w = gui.screenWidth;
    const int h = gui.screenHeight;
    const int strip = h / 10;  // a tenth of the screen, the text as tall
    GuiStyle style;
    style.alignment = GuiStyle::Align::UpperLeft;
    style.fontSize = strip;
    style.textColor = Color{1, 1, 1, 1};
    gui.Label(GuiRect{0, float(h - strip), float(w), float(strip)}, "FPS:" + std::to_string(fps), style);
}

void FpsDisplay::reflect(Reflect<FpsDisplay>& r) {
    r.field("interval", &FpsDisplay::interval)
        .field("startTime", &FpsDisplay::startTime)
        .field("dt", &FpsDisplay::dt)
        .field("flameCnt", &FpsDisplay::flameCnt)
        .field("fps", &FpsDisplay::fps);
}

}  // namespace zandori::game

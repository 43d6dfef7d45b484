#pragma once
#include "engine/World.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::game {

/// Mirrors a score text with a "+" after it, and falls back to "1+" once the
/// two have stayed equal for a moment.
class CopyIt : public Component {
public:
    Ref<Text> valueText;
    Ref<Text> scoreText;
    float delayBeforeReset = 1;

    void Start() override;
    void Update() override;
    int GetScore() const { return 0; }

    static void reflect(Reflect<CopyIt>& r);

private:
    float timeSinceLastChange = 0;
};

}  // namespace zandori::game

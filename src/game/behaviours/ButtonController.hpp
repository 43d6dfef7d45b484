#pragma once
#include <ctime>
#include <optional>
#include <string>

#include "engine/World.hpp"
#include "engine/ui/Button.hpp"

namespace zandori::game {

/// The timed bonus: a press pays 100 coins and locks the button for
/// `disableDuration` seconds, across restarts too (the press time is saved
/// under "ButtonPressed" as local wall-clock time).
class ButtonController : public Component {
public:
    static constexpr const char* PressedKey = "ButtonPressed";
    static constexpr int kBonusCoins = 100;

    Ref<Button> uiButton;
    float disableDuration = 600;  // seconds

    void Start() override;
    void OnButtonClick();
    void EnableButton();

    /// Local date and time as saved: "YYYY-MM-DD HH:MM:SS".
    static std::string formatLocalTime(std::time_t t);
    /// The saved text back as the same local time; nothing when it is not a
    /// real date and time in that form.
    static std::optional<std::time_t> parseLocalTime(const std::string& text);

    static void reflect(Reflect<ButtonController>& r);

private:
    /// Local wall-clock time now, as seconds (local fields read as if UTC, so
    /// differences are plain subtraction).
    std::time_t now() const;

    std::time_t lastPressTime = 0;
};

}  // namespace zandori::game

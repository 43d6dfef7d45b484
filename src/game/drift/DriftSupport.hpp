#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zandori::game {

/// The vehicle menu's achievement rule (the int key "Achievement Unlocked: "
/// + text, shown once in the information popup), where an achievement earned
/// without a popup in the scene is still stored and says in one error line
/// that it could not be shown. Returns whether it was new.
bool UnlockDriftAchievement(std::string_view text);

/// A number as the HUD's "F0" shows it: no decimals, halves away from zero.
std::string formatF0(float value);
/// A number in its shortest general form: 70 as "70", 72.5 as "72.5".
std::string formatGeneral(float value);
/// Rounds to the nearest int32, halves to the even neighbour, held inside the
/// int32 range (a save never wraps round).
int32_t roundHalfEven(double value);
/// Rounds up to the next int32, held inside the int32 range.
int32_t roundUp(double value);

}  // namespace zandori::game

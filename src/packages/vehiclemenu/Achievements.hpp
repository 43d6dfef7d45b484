#pragma once
#include <string>
#include <string_view>

namespace zandori::vehiclemenu {

/// The achievement rule: an achievement is the int key "Achievement Unlocked: "
/// + its text. The first time it is earned the key text goes to the log, the
/// information popup (when there is one) shows "Achievement Unlocked!" with the
/// text as a reward, and the key is stored as 1. Returns whether it was new.
/// With `reportUnshown`, an achievement earned while there is no popup also
/// says so in one error line (it is stored all the same).
bool UnlockAchievement(std::string_view text, bool reportUnshown = false);
std::string achievementKey(std::string_view text);

}  // namespace zandori::vehiclemenu

/*
 * Awards each achievement once, using the presence of its preference key as the record.
 */
#include "packages/vehiclemenu/Achievements.hpp"

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "packages/vehiclemenu/InfoPopup.hpp"

namespace zandori::vehiclemenu {

std::string achievementKey(std::string_view text) { return "Achievement Unlocked: " + std::string(text); }

bool UnlockAchievement(std::string_view text, bool reportUnshown) {
    World& world = World::current();
    const std::string key = achievementKey(text);
    // Only the key's presence counts, not its value, so a repeat call ends here with no log line,
    // popup or write.
    if (world.prefs().HasKey(key)) return false;
    world.log().debug(key);
    if (InfoPopup* popup = InfoPopup::Instance())
        popup->Show("Achievement Unlocked!", std::string(text), InfoPopup::kReward);
    else if (reportUnshown)
        world.log().error("No InfoPopup in the scene: the achievement \"" + std::string(text) +
                          "\" is kept without being shown");
    // Stored whether or not a popup was found, so the achievement is not announced again later.
    world.prefs().SetInt(key, 1);
    return true;
}

}  // namespace zandori::vehiclemenu

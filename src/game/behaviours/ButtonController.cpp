#include "game/behaviours/ButtonController.hpp"

#include <cstdio>

#include "engine/prefs/PreferencesStore.hpp"
#include "game/data/Balance.hpp"
#include "game/data/HiddenData.hpp"

namespace zandori::game {

std::string ButtonController::formatLocalTime(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::optional<std::time_t> ButtonController::parseLocalTime(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    // Exactly the written form: four-digit year, two digits for the rest.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    const std::time_t t = timegm(&tm);
    // timegm rolls a 30 February over into March: such a date was never written.
    if (tm.tm_year != y - 1900 || tm.tm_mon != mo - 1 || tm.tm_mday != d || tm.tm_hour != h || tm.tm_min != mi ||
        tm.tm_sec != s)
        return std::nullopt;
    return t;
}

std::time_t ButtonController::now() const {
    std::tm local = world().device().localNow(world().clocks().realTime);
    return timegm(&local);
}

void ButtonController::Start() {
    PreferencesStore& prefs = world().prefs();
    if (!prefs.HasKey(PressedKey)) return;
    const std::string saved = prefs.GetString(PressedKey);
    const std::optional<std::time_t> pressed = parseLocalTime(saved);
    if (!pressed) {
        // A damaged value must not lock the bonus away: it counts as never pressed.
        world().log().warning("ButtonController: \"" + std::string(PressedKey) + "\" holds \"" + saved +
                              "\", which is not a date and time; the bonus counts as not pressed");
        return;
    }
    lastPressTime = *pressed;
    // A press saved in the future (the clock was turned back) locks the button
    // for the time still to run from then.
    const double elapsed = std::difftime(now(), lastPressTime);
    if (elapsed < disableDuration) {
        uiButton->interactable = false;
        Invoke("EnableButton", static_cast<float>(disableDuration - elapsed));
    }
}

void ButtonController::OnButtonClick() {
    uiButton->interactable = false;
    HiddenData& data = HiddenData::Instance();
    data.Coins(addToBalance(data.Coins(), kBonusCoins));
    lastPressTime = now();
    world().prefs().SetString(PressedKey, formatLocalTime(lastPressTime));
    Invoke("EnableButton", disableDuration);
}

void ButtonController::EnableButton() { uiButton->interactable = true; }

void ButtonController::reflect(Reflect<ButtonController>& r) {
    r.field("uiButton", &ButtonController::uiButton)
        .field("disableDuration", &ButtonController::disableDuration)
        .method("OnButtonClick", &ButtonController::OnButtonClick)
        .method("EnableButton", &ButtonController::EnableButton);
}

}  // namespace zandori::game

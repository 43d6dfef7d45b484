/*
 * Writes the coin or gem balance into a text, once at the start and again at each change
 * notification received while enabled.
 */
#include "game/data/CashVariations.hpp"

#include <string>

namespace zandori::game {

void CashDisplay::Awake() { instance = &HiddenData::Instance(); }

// Once in the component's life: after a time away, activation only subscribes.
void CashDisplay::Start() { CashCheckVariation(); }

void CashDisplay::OnEnable() {
    if (cash)
        HiddenData::allCashUpdate.value.add<CashDisplay, &CashDisplay::CashCheckVariation>(this);
    else if (Diamond)
        HiddenData::allDaimondUpdate.value.add<CashDisplay, &CashDisplay::CashCheckVariation>(this);
}

// Picks the notification by the same flags as OnEnable, so they must not change while enabled, or
// the removal would miss the subscription.
void CashDisplay::OnDisable() {
    if (cash)
        HiddenData::allCashUpdate.value.remove<CashDisplay, &CashDisplay::CashCheckVariation>(this);
    else if (Diamond)
        HiddenData::allDaimondUpdate.value.remove<CashDisplay, &CashDisplay::CashCheckVariation>(this);
}

void CashDisplay::CashCheckVariation() {
    if (cash)
        CashText->text = std::to_string(instance->Coins());
    else if (Diamond)
        DiamondText->text = std::to_string(instance->Gems());
}

}  // namespace zandori::game

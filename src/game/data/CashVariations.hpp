#pragma once
#include "engine/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/HiddenData.hpp"

namespace zandori::game {

/// A coin or gem balance on screen. It follows HiddenData's change notification
/// while active, so a purchase or a reward shows at once. `cash` wins when both
/// flags are set.
class CashDisplay : public Component {
public:
    Ref<Text> CashText;
    bool cash = false;
    bool Diamond = false;
    Ref<Text> DiamondText;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void CashCheckVariation();

    template <class T>
    static void reflectFields(Reflect<T>& r) {
        r.field("CashText", &CashDisplay::CashText)
            .field("cash", &CashDisplay::cash)
            .field("Diamond", &CashDisplay::Diamond)
            .field("DiamondText", &CashDisplay::DiamondText)
            .method("CashCheckVariation", &CashDisplay::CashCheckVariation);
    }

private:
    HiddenData* instance = nullptr;
};

/// The two names scenes use for the same display.
class CashVariations : public CashDisplay {
public:
    static void reflect(Reflect<CashVariations>& r) { reflectFields(r); }
};

class ZandoriGame_CashVariations : public CashDisplay {
public:
    static void reflect(Reflect<ZandoriGame_CashVariations>& r) { reflectFields(r); }
};

}  // namespace zandori::game

#pragma once
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Slots.hpp"

namespace zandori {
class Text;
class Button;
}  // namespace zandori

namespace zandori::vehiclemenu {

/// One time the popup was shown.
struct PopupShow {
    std::string title;
    std::string text;
    int kind = 0;
    friend bool operator==(const PopupShow&, const PopupShow&) = default;
};

/// The information popup: a title, a text and a kind (0 not enough money,
/// 1 reward, 2 unsuccessful reward), closed with its button. Every widget is
/// optional: a bare popup still counts and remembers what it showed.
class InfoPopup : public Component {
public:
    static constexpr int kNotEnoughMoney = 0, kReward = 1, kUnsuccessfulReward = 2;

    Ref<GameObject> panel;                   // shown by Show, hidden by Close
    Ref<Text> titleText, messageText;
    Ref<Button> closeButton;                 // its press closes the popup
    std::vector<Ref<GameObject>> kindIcons;  // the icon at the shown kind's index is shown, the others hidden

    // What it shows now.
    std::string title, text;
    int kind = -1;
    bool isOpen = false;

    void Show(std::string newTitle, std::string newText, int newKind);
    void Close();

    /// The first active InfoPopup, cached.
    static InfoPopup* Instance();
    static InstanceSlot<InfoPopup> instance;
    /// Every show, by any popup, since the world started (kept across scene loads).
    static const std::vector<PopupShow>& shows() { return shows_.value; }

    void Awake() override;
    static void reflect(Reflect<InfoPopup>& r);

private:
    static ProcessValue<std::vector<PopupShow>> shows_;
};

}  // namespace zandori::vehiclemenu

/*
 * Shows a titled message with an icon for its kind, and logs each showing in a list shared by all
 * popups. Instance finds the popup for callers, Show fills the state and whichever widgets are
 * set, and Close hides the panel but leaves the last title, text and kind in place.
 */
#include "packages/vehiclemenu/InfoPopup.hpp"

#include "engine/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::vehiclemenu {

InstanceSlot<InfoPopup> InfoPopup::instance;
ProcessValue<std::vector<PopupShow>> InfoPopup::shows_;

InfoPopup* InfoPopup::Instance() {
    if (InfoPopup* p = instance.get()) return p;
    // Searched only while the slot is empty; with no current world the result is null.
    if (World* w = World::tryCurrent()) instance = w->FindObjectOfType<InfoPopup>();
    return instance.get();
}

void InfoPopup::reflect(Reflect<InfoPopup>& r) {
    r.field("panel", &InfoPopup::panel)
        .field("titleText", &InfoPopup::titleText)
        .field("messageText", &InfoPopup::messageText)
        .field("closeButton", &InfoPopup::closeButton)
        .field("kindIcons", &InfoPopup::kindIcons)
        .field("title", &InfoPopup::title)
        .field("text", &InfoPopup::text)
        .field("kind", &InfoPopup::kind)
        .field("isOpen", &InfoPopup::isOpen)
        .method("Close", &InfoPopup::Close);
}

void InfoPopup::Awake() {
    if (Button* b = closeButton.get()) {
        // The listener holds a Ref and checks it on each press, so it does not rely on the popup
        // still existing.
        Ref<InfoPopup> self(this);
        b->onClick.AddListener([self] {
            if (InfoPopup* p = self.get()) p->Close();
        });
    }
}

void InfoPopup::Show(std::string newTitle, std::string newText, int newKind) {
    // Recorded first, because the moves below take the strings' contents.
    shows_.value.push_back({newTitle, newText, newKind});
    title = std::move(newTitle);
    text = std::move(newText);
    kind = newKind;
    isOpen = true;
    if (Text* t = titleText.get()) t->text = title;
    if (Text* t = messageText.get()) t->text = text;
    // A kind with no matching index, such as -1, hides every icon.
    for (size_t i = 0; i < kindIcons.size(); ++i)
        if (GameObject* icon = kindIcons[i].get()) icon->SetActive(static_cast<int>(i) == kind);
    if (GameObject* p = panel.get()) p->SetActive(true);
}

void InfoPopup::Close() {
    isOpen = false;
    if (GameObject* p = panel.get()) p->SetActive(false);
}

}  // namespace zandori::vehiclemenu

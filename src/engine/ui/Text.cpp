/*
 * Exposes a label's text, font size and alignment to reflection.
 */
#include "engine/ui/Text.hpp"

namespace zandori {

void Text::reflect(Reflect<Text>& r) {
    r.field("text", &Text::text).field("fontSize", &Text::fontSize).field("alignment", &Text::alignment);
}

}  // namespace zandori

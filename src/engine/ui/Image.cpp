/*
 * Exposes an image's own sprite and fill amount to reflection.
 */
#include "engine/ui/Image.hpp"

namespace zandori {

void Image::reflect(Reflect<Image>& r) { r.field("sprite", &Image::sprite).field("fillAmount", &Image::fillAmount); }

}  // namespace zandori

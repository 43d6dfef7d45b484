/*
 * Exposes the tint that canvas graphics share to reflection.
 */
#include "engine/ui/Graphic.hpp"

namespace zandori {

void Graphic::reflect(Reflect<Graphic>& r) { r.field("color", &Graphic::color); }

}  // namespace zandori

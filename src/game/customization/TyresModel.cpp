/*
 * Exposes a wheel's label and its tyre models to reflection.
 */
#include "game/customization/TyresModel.hpp"

namespace zandori::game {

void TyresModel::reflect(RecordReflect<TyresModel>& r) {
    r.field("name", &TyresModel::name).field("Models", &TyresModel::Models);
}

}  // namespace zandori::game

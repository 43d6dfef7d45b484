/*
 * OnEnable schedules Des by name, so the string in reflect has to match it.
 */
#include "game/behaviours/Destroy_Obj.hpp"

namespace zandori::game {

void Destroy_Obj::OnEnable() { Invoke("Des", 5); }

void Destroy_Obj::Des() { world().Destroy(gameObject()); }

void Destroy_Obj::reflect(Reflect<Destroy_Obj>& r) { r.method("Des", &Destroy_Obj::Des); }

}  // namespace zandori::game

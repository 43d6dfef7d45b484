#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Reflect.hpp"

namespace zandori::game {

/// One wheel of a car with its tyre designs: Models[k] is the garage's tyre set k,
/// Models[0] the car's own tyre.
struct TyresModel {
    std::string name;  // a label for the scene editor only
    std::vector<Ref<GameObject>> Models;

    static void reflect(RecordReflect<TyresModel>& r);
};

}  // namespace zandori::game

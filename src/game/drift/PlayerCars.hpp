#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Reflect.hpp"
#include "engine/Slots.hpp"

namespace zandori::game {

enum class CarType : int32_t { Racing = 0, Offroad = 1 };

/// One car of the drift garage.
struct SelectablePlayerCars {
    Ref<GameObject> car;  // the template; its name is the car's identity in the save
    int32_t price = 0;    // drift currency; 0 or less is free
    bool unlocked = false;
    CarType carType = CarType::Racing;

    static void reflect(RecordReflect<SelectablePlayerCars>& r);
};

/// The drift garage's cars, in the order shown: a data asset ("PlayerCars").
struct PlayerCars {
    std::vector<SelectablePlayerCars> playerCars;

    /// The asset "PlayerCars", loaded on first use. Null when it cannot be loaded,
    /// which is said once, as an error line.
    static const PlayerCars* Instance();

    static void reflect(RecordReflect<PlayerCars>& r);

private:
    static ProcessValue<const PlayerCars*> cache_;
    static ProcessValue<bool> failed_;
};

}  // namespace zandori::game

template <>
struct zandori::EnumNames<zandori::game::CarType> {
    static constexpr std::array names{"Racing", "Offroad"};
};

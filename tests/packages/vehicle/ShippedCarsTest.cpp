// The mission cars are written out in each play scene: the car a player chose
// must be the same car on every one of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

std::filesystem::path assets() {
    if (const char* env = std::getenv("ZANDORI_ASSETS"); env && *env) return env;
    return std::filesystem::path(ZANDORI_TESTS_DIR) / ".." / "assets";
}

bool drives(const json& object) {
    for (const json& c : object.value("components", json::array()))
        if (c.value("type", "") == "VehicleController") return true;
    return false;
}

/// The car of that name (a scene may have pace cars of the same name).
const json* find(const json& objects, const std::string& name) {
    for (const json& o : objects) {
        if (o.value("name", "") == name && drives(o)) return &o;
        if (o.contains("children"))
            if (const json* hit = find(o["children"], name)) return hit;
    }
    return nullptr;
}

/// What drives: the body, its box and the controller, wheel visuals left out
/// (they name the car's place in its scene).
json physicsOf(const json& car) {
    json out = json::array();
    for (json c : car["components"]) {
        const std::string type = c["type"];
        if (type != "Rigidbody" && type != "BoxCollider" && type != "VehicleController") continue;
        if (c.contains("wheels"))
            for (json& w : c["wheels"]) w.erase("visual");
        out.push_back(c);
    }
    return out;
}

TEST(ShippedCars, EveryPlaySceneHasTheSameFiveMissionCars) {
    json scenes[3];
    const char* names[3] = {"Play_Game", "RaceTrack1", "Summer_6_day"};
    for (int i = 0; i < 3; ++i) {
        std::ifstream in(assets() / "scenes" / (std::string(names[i]) + ".json"));
        ASSERT_TRUE(in) << names[i];
        scenes[i] = json::parse(in);
    }
    for (int car = 0; car < 5; ++car) {
        const std::string name = "Car" + std::to_string(car);
        const json* first = find(scenes[0]["objects"], name);
        ASSERT_NE(first, nullptr) << name;
        for (int i = 1; i < 3; ++i) {
            const json* other = find(scenes[i]["objects"], name);
            ASSERT_NE(other, nullptr) << name << " in " << names[i];
            EXPECT_EQ(physicsOf(*other), physicsOf(*first)) << name << " in " << names[i] << " differs from "
                                                            << names[0];
        }
    }
}

}  // namespace

/*
 * Loads the drift tuning and the car list from resources written by each test and checks both the
 * good path and the failing one. Settings and PlayerCars are each reached through Instance(),
 * which loads on demand and gives null when there is no usable asset, while OrDefaults() gives
 * constructed values instead.
 */
#include <gmock/gmock.h>

#include "game/GameTestSupport.hpp"
#include "game/drift/PlayerCars.hpp"
#include "game/drift/Settings.hpp"

namespace zandori::game {
namespace {

class DriftAssets : public testing::GameTest {};

TEST_F(DriftAssets, SettingsAndPlayerCarsLoadOnceWithConstructedValuesForUnlistedFields) {
    content.prefab("Drifter", R"({"name": "Drifter"})");
    content.resource("Settings", R"({"type": "Settings", "driftTime": 2.5})");
    content.resource("PlayerCars", R"({"type": "PlayerCars", "playerCars": [
        {"car": "prefab:Drifter", "unlocked": true}, {"car": "prefab:Drifter", "price": 12000, "carType": "Offroad"}]})");
    loadScene("S", R"({"objects": []})");
    const Settings* s = Settings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->driftTime, 2.5f);
    // Only driftTime is in the JSON, so this and the next two values come from construction.
    EXPECT_FLOAT_EQ(s->driftPointsMP, 1.0f);
    EXPECT_FLOAT_EQ(s->minimumCollision, 5.0f);
    EXPECT_TRUE(s->resetDriftPointsAfterCollision);
    EXPECT_EQ(Settings::Instance(), s);
    const PlayerCars* cars = PlayerCars::Instance();
    ASSERT_NE(cars, nullptr);
    ASSERT_EQ(cars->playerCars.size(), 2u);
    EXPECT_EQ(cars->playerCars[0].car->name(), "Drifter");
    EXPECT_TRUE(cars->playerCars[0].unlocked);
    EXPECT_EQ(cars->playerCars[1].price, 12000);
    EXPECT_EQ(cars->playerCars[1].carType, CarType::Offroad);
    world.loadSceneNow("S");
    EXPECT_NE(cars->playerCars[0].car.get(), nullptr) << "the templates outlive the scene";
}

TEST_F(DriftAssets, AMissingOrMistypedAssetIsOneErrorLineAndNoAsset) {
    content.resource("Settings", R"({"type": "PlayerCars"})");
    loadScene("S", R"({"objects": []})");
    // Asking three times while the log counts stay at 1 shows that a failed load is remembered and
    // not tried and reported again. Settings fails on its type, PlayerCars because no such
    // resource was written.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Settings::Instance(), nullptr);
        EXPECT_EQ(PlayerCars::Instance(), nullptr);
    }
    EXPECT_FLOAT_EQ(Settings::OrDefaults().driftTime, 3.0f);
    EXPECT_EQ(world.log().count("\"Settings\" could not be loaded"), 1u);
    EXPECT_EQ(world.log().count("expected a \"Settings\" asset, got \"PlayerCars\""), 1u);
    EXPECT_EQ(world.log().count("\"PlayerCars\" could not be loaded"), 1u);
}

}  // namespace
}  // namespace zandori::game

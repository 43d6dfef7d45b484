#pragma once
#include <cstdint>

#include "engine/Events.hpp"
#include "engine/Slots.hpp"

namespace zandori::game {

/// The player's currency and progress. Every persistent property reads or writes
/// its own key the moment it is used and caches nothing, so every component sees
/// the stored value. The three plain fields live only for the life of the process
/// and carry the mission choice from the menus into the play scene.
class HiddenData {
public:
    HiddenData();

    static HiddenData& Instance() { return instance.value; }
    /// The one record (reset with every world, as a new process would have it).
    static ProcessValue<HiddenData> instance;
    /// Called after every write of Coins / Gems.
    static ProcessValue<Notification> allCashUpdate;
    static ProcessValue<Notification> allDaimondUpdate;

    int32_t CurrentPlayer = 0;  // declared; nothing uses it
    int32_t CurrentMission = 1;
    int32_t Race_Track_Mission = 1;

    int32_t Coins() const;
    void Coins(int32_t value);
    int32_t Gems() const;
    void Gems(int32_t value);
    int32_t checkAd() const;
    void checkAd(int32_t value);
    int32_t finalPlayer() const;
    void finalPlayer(int32_t value);
    int32_t Mission() const;
    void Mission(int32_t value);
    int32_t Race_Track_missions() const;
    void Race_Track_missions(int32_t value);
    int32_t ModeID() const;
    void ModeID(int32_t value);
};

}  // namespace zandori::game

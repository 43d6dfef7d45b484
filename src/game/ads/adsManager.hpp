#pragma once
#include "engine/Slots.hpp"
#include "engine/World.hpp"

namespace zandori::game {

/// The timed interstitial: one component kept across scenes that shows an
/// interstitial 3 seconds after a request, behind an overlay, and shows the
/// video-not-ready notice for 2 seconds when a rewarded video cannot be offered.
class adsManager : public Component {
public:
    /// The first adsManager that started; later ones remove themselves.
    static InstanceSlot<adsManager> instance;

    Ref<GameObject> canvasObject;     // the overlay, active while an interstitial is pending
    Ref<GameObject> adsObject;        // the overlay's content
    Ref<GameObject> VideoIsNotReady;  // the notice

    void Start() override;

    /// `pausePanel`: the game is paused (time scale 0), so the wait runs in real time.
    void showInterstitial_Pause(bool pausePanel);
    void MesageFailRewarded();

    static void reflect(Reflect<adsManager>& r);

private:
    void Off();
    TimedRoutine PauseInterstitial();
    TimedRoutine SimpleInterstitial();
};

}  // namespace zandori::game

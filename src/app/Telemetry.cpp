/*
 * Records one sample a frame and derives the rest from that list. sample() reads the world after a
 * frame has run, looks up the driven car afresh each time, and leaves the default zeros, with the
 * flags false, for what is not there. The spans, peaks and CSV walk the samples again at each call
 * and check those flags first, so that a default zero is not taken for a reading.
 */
#include "app/Telemetry.hpp"

#include "app/Numbers.hpp"

#include <algorithm>

#include "engine/Physics.hpp"
#include "engine/World.hpp"
#include "game/drift/PlayerManager.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace zandori::app {

namespace {

/// The car the player drives: the first active object tagged "Player" that is a car.
vehicle::VehicleController* playerCar(World& world) {
    for (GameObject* o : world.FindGameObjectsWithTag("Player"))
        if (o->activeInHierarchy())
            if (auto* car = o->GetComponent<vehicle::VehicleController>(); car && car->enabled()) return car;
    return nullptr;
}

/// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (const char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

void Telemetry::sample(World& world) {
    TelemetrySample s;
    s.frame = world.clocks().frameCount;
    s.time = world.clocks().gameTime;
    const std::string& scene = world.activeSceneName();
    // Visits are logged in changes_, names only once in names_: scenes A, B, A give three changes,
    // two names and the indices 0, 1, 0. A name is added with its first change, so the lookup
    // below always finds it.
    if (changes_.empty() || changes_.back().scene != scene) {
        changes_.push_back({s.time, scene});
        if (std::find(names_.begin(), names_.end(), scene) == names_.end()) names_.push_back(scene);
    }
    s.scene = static_cast<uint32_t>(std::find(names_.begin(), names_.end(), scene) - names_.begin());
    if (vehicle::VehicleController* car = playerCar(world)) {
        s.car = true;
        s.speed = car->speed;
        s.drifting = car->isDrifting;
        s.position = car->transform().position();
        // Without a Rigidbody the slip stays 0, though the car still counts.
        if (const auto* rb = car->gameObject().GetComponent<Rigidbody>())
            s.slip = vehicle::VehicleController::SlipAngle(rb->velocity, car->transform().forward());
        if (const auto* pm = car->gameObject().GetComponent<game::PlayerManager>()) {
            s.scoring = true;
            s.chain = pm->currentDriftPoints;
            s.banked = pm->totalDriftPoints;
            s.multiplier = pm->currentMP;
        }
    }
    samples_.push_back(s);
}

std::vector<TimeSpan> Telemetry::driftingSpans() const {
    std::vector<TimeSpan> spans;
    bool in = false;
    double previous = 0;  // the end of the frame before
    for (const TelemetrySample& s : samples_) {
        const bool drifting = s.car && s.drifting;
        // Sample times are frame ends, so a span opens at the end before: frames ending at 0.1,
        // 0.2 and 0.3 with drifting in the last two give 0.1 to 0.3.
        if (drifting && !in) spans.push_back({previous, s.time});
        if (drifting) spans.back().to = s.time;
        in = drifting;
        previous = s.time;
    }
    return spans;
}

float Telemetry::peakSpeed() const {
    float peak = 0;
    for (const TelemetrySample& s : samples_)
        if (s.car) peak = std::max(peak, s.speed);
    return peak;
}

float Telemetry::bestChain() const {
    float best = 0;
    for (const TelemetrySample& s : samples_)
        if (s.scoring) best = std::max(best, s.chain);
    return best;
}

std::string Telemetry::csv() const {
    std::string out = "frame,time,scene,speed_kmh,slip_deg,drifting,chain_points,banked_points,multiplier,x,y,z\n";
    // Each row must have the header's twelve fields, so a missing group still writes its commas:
    // three for the car, three for the score, and two for the position, which ends the row.
    for (const TelemetrySample& s : samples_) {
        out += std::to_string(s.frame) + "," + decimalText(s.time, 4) + "," + csvField(names_[s.scene]) + ",";
        if (s.car)
            out += decimalText(s.speed, 2) + "," + decimalText(s.slip, 2) + "," + (s.drifting ? "1" : "0") + ",";
        else
            out += ",,,";
        if (s.scoring)
            out += decimalText(s.chain, 2) + "," + decimalText(s.banked, 2) + "," + std::to_string(s.multiplier) + ",";
        else
            out += ",,,";
        if (s.car)
            out += decimalText(s.position.x, 3) + "," + decimalText(s.position.y, 3) + "," + decimalText(s.position.z, 3);
        else
            out += ",,";
        out += "\n";
    }
    return out;
}

}  // namespace zandori::app

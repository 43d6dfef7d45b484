#!/usr/bin/env python3
"""The shipped cars' driving figures, measured on a flat proving ground.

Every figure comes from a scenario script run by `zandori run`: this program
writes the scripts, runs them and reads back what their `print` lines show.
The proving ground is made afresh from the content it is given, so the cars
measured are exactly the shipped ones: the mission cars copied out of
Play_Game (their physics and looks, not the mission wiring), the drift cars
spawned from resources/PlayerCars.json by the drift race's own manager, and the
default car (a VehicleController with nothing set, 1000 kg, a 2 x 1 x 4 box).

    scripts/car-figures.py [--zandori BIN] [--content DIR] [--cars NAME,...] [--json FILE]

prints a Markdown table per manoeuvre. Run it from the repository (the
defaults are build/default/bin/zandori and assets/).
"""
import argparse
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

STEP = 0.1  # seconds between samples
KMH = 3.6


def find(objects, name):
    """The car of that name (a scene may have pace cars of the same name)."""
    for o in objects:
        if o["name"] == name and any(c["type"] == "VehicleController" for c in o.get("components", [])):
            return o
        hit = find(o.get("children", []), name)
        if hit:
            return hit
    return None


def physics_only(obj):
    """The car as the physics sees it: body, collider, controller, looks."""
    keep = {"Rigidbody", "BoxCollider", "VehicleController", "Renderer"}
    out = dict(obj)
    out["active"] = False
    out["components"] = [c for c in obj.get("components", []) if c["type"] in keep]
    out["children"] = [physics_only(c) | {"active": c.get("active", True)} for c in obj.get("children", [])]
    return out


def proving_content(content, tmp):
    """A copy of `content` with two flat scenes: one holding the mission cars
    and the default car, one where the drift race's manager spawns a drift car."""
    root = os.path.join(tmp, "content")
    os.makedirs(os.path.join(root, "scenes"))
    for sub in ("prefabs", "resources"):
        if os.path.isdir(os.path.join(content, sub)):
            os.symlink(os.path.abspath(os.path.join(content, sub)), os.path.join(root, sub))
    play = json.load(open(os.path.join(content, "scenes", "Play_Game.json")))
    race = json.load(open(os.path.join(content, "scenes", "DriftRace.json")))
    ground = {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [8000, 1, 8000]}]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -8],
              "components": [{"type": "Camera"}, {"type": "VehicleCamera"}]}
    cars = [physics_only(find(play["objects"], f"Car{i}")) for i in range(5)]
    default = {"name": "Default", "tag": "Player", "active": False, "position": [0, 0.75, 0], "components": [
        {"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [2, 1, 4]}, {"type": "VehicleController"}]}
    scenes = {
        "ProvingGround": {"scene": "ProvingGround", "materials": play.get("materials", {}),
                          "objects": [ground, camera, {"name": "Cars", "children": cars}, default]},
        "ProvingDrift": {"scene": "ProvingDrift", "materials": race.get("materials", {}),
                         "objects": [ground, camera, {"name": "SpawnPoint", "position": [0, 0.8, 0]},
                                     {"name": "GameManager", "components": [
                                         {"type": "GameplayManager", "targetTime": 100000, "spawnPoint": "SpawnPoint"}]}]},
    }
    for name, scene in scenes.items():
        json.dump(scene, open(os.path.join(root, "scenes", name + ".json"), "w"))
    json.dump(list(scenes), open(os.path.join(root, "scenes", "build.json"), "w"))
    drift = json.load(open(os.path.join(content, "resources", "PlayerCars.json")))["playerCars"]
    return root, [e["car"].split(":", 1)[1] for e in drift]


class Car:
    def __init__(self, name, path, setup, scorer):
        self.name, self.path, self.setup, self.scorer = name, path, setup, scorer


def cars_of(drift_names):
    out = [Car("default", "Default", ["load ProvingGround", "frames 1", "activate Default", "frames 60"], False)]
    for i in range(5):
        p = f"Cars/Car{i}"
        out.append(Car(f"Car{i}", p, ["load ProvingGround", "frames 1", f"activate {p}", f"move {p} 0 0.6 0", "frames 60"],
                       False))
    for i, n in enumerate(drift_names):
        out.append(Car(n, n, [f"pref set int SelectedPlayerCarIndex {i}", "load ProvingDrift", "frames 60"], True))
    return out


class Script:
    """A scenario script with samples: each sample's print lines are noted
    by line number, so the output is read back without guessing."""

    tweaks = []  # "FIELD=JSON": set on every car's VehicleController before it drives

    def __init__(self, car):
        self.car, self.lines, self.samples, self.t = car, list(car.setup), [], 0.0
        for tweak in Script.tweaks:
            field, value = tweak.split("=", 1)
            self.lines.append(f"set {car.path} VehicleController {field} {value}")

    def add(self, *lines):
        self.lines.extend(lines)

    def launch(self, kmh):
        p = self.car.path
        self.add(f"drive {p} 0 0 {kmh / KMH:.4f}", "frames 6", f"drive {p} stop")

    def sample(self, seconds):
        p = self.car.path
        for _ in range(int(round(seconds / STEP))):
            self.t += STEP
            self.add(f"advance {STEP}")
            at = len(self.lines) + 1
            self.add(f"print {p}", f"print {p} Rigidbody velocity", f"print {p} VehicleController speed",
                     f"print {p} VehicleController isDrifting")
            if self.car.scorer:
                self.add(f"print {p} PlayerManager totalDriftPoints", f"print {p} PlayerManager currentDriftPoints")
            self.samples.append((at, round(self.t, 3)))

    def run(self, zandori, content, tmp):
        path = os.path.join(tmp, "figure.zs")
        open(path, "w").write("\n".join(self.lines) + "\n")
        out = subprocess.run([zandori, "run", path, "--content", content], capture_output=True, text=True).stdout
        printed = {}
        for line in out.splitlines():
            m = re.match(r"print [^:]*:(\d+): (.*)$", line)
            if m:
                printed[int(m.group(1))] = m.group(2)
            elif line.startswith(("ERROR", "FAIL")):
                raise RuntimeError(f"{self.car.name}: {line}")
        rows = []
        for at, t in self.samples:
            pose = re.search(r"position (\S+) (\S+) (\S+), rotation (\S+) (\S+) ([^,\s]+)", printed[at])
            x, y, z, rx, ry, rz = (float(v) for v in pose.groups())
            vel = json.loads(printed[at + 1].split(" = ", 1)[1])
            row = {"t": t, "x": x, "y": y, "z": z, "pitch": wrap(rx), "yaw": ry, "roll": wrap(rz), "v": vel,
                   "speed": float(printed[at + 2].split(" = ", 1)[1]),
                   "drifting": printed[at + 3].split(" = ", 1)[1] == "true"}
            if self.car.scorer:
                row["points"] = float(printed[at + 4].split(" = ", 1)[1]) + float(printed[at + 5].split(" = ", 1)[1])
            rows.append(row)
        return rows


def wrap(deg):
    return (deg + 180) % 360 - 180


def slip(row):
    """The body's slip angle, degrees, against forward or backward."""
    yaw = math.radians(row["yaw"])
    fx, fz = math.sin(yaw), math.cos(yaw)
    vx, vz = row["v"][0], row["v"][2]
    if math.hypot(vx, vz) < 1e-3:
        return 0.0
    return math.degrees(math.atan2(abs(vz * fx - vx * fz), abs(vx * fx + vz * fz)))


def unwrap(rows):
    """Heading change from the first sample on, degrees, counted through turns."""
    out, total, last = [], 0.0, rows[0]["yaw"]
    for r in rows:
        total += wrap(r["yaw"] - last)
        last = r["yaw"]
        out.append(total)
    return out


def accel(car, run):
    s = Script(car)
    s.add("axis Vertical 1")
    s.sample(60)
    rows = run(s)
    t100 = next((r["t"] for r in rows if r["speed"] >= 100), None)
    return {"0-100 s": t100, "at 5 s km/h": at(rows, 5)["speed"], "top km/h": max(r["speed"] for r in rows),
            "at 60 s km/h": rows[-1]["speed"]}


def at(rows, t):
    return min(rows, key=lambda r: abs(r["t"] - t))


def liftoff(car, run, kmh):
    s = Script(car)
    s.launch(kmh)
    s.add("axis Horizontal 1")
    s.sample(5)
    rows = run(s)
    return {f"{kmh}: at 3 s km/h": at(rows, 3)["speed"], f"{kmh}: least km/h": min(r["speed"] for r in rows[:30]),
            f"{kmh}: most slip": max(slip(r) for r in rows[:30])}


def circle(car, run, throttle, steer):
    s = Script(car)
    if car.scorer:
        s.add(f"set {car.path} PlayerManager speedLimit 0")
    s.add(f"axis Vertical {throttle}", f"axis Horizontal {steer}")
    s.sample(20)
    rows = run(s)
    out = {"km/h": sum(r["speed"] for r in rows[-50:]) / 50, "drifting samples": sum(r["drifting"] for r in rows),
           "most slip": max(slip(r) for r in rows[20:])}
    if car.scorer:
        out["points"] = rows[-1]["points"]
    return out


def brake(car, run):
    s = Script(car)
    s.launch(100)
    s.add("axis Vertical -1")
    s.sample(6)
    rows = run(s)
    z0 = rows[0]["z"] - rows[0]["v"][2] * STEP  # where the brake went on, about
    stop = next((r for r in rows if r["v"][2] < 0.5), rows[-1])
    upto = [r for r in rows if r["t"] <= stop["t"]]
    return {"metres": stop["z"] - z0, "seconds": stop["t"], "most pitch": max(abs(r["pitch"]) for r in upto),
            "heading": max(abs(wrap(r["yaw"])) for r in upto), "sideways m": max(abs(r["x"]) for r in upto)}


def donut(car, run):
    s = Script(car)
    s.add("axis Vertical 1", "axis Horizontal 1")
    s.sample(12)
    rows = run(s)
    secs = [at(rows, t)["drifting"] for t in (4, 5, 6, 7, 8, 9, 10, 11, 12)]
    start = next((r["t"] for r in rows if r["drifting"]), None)
    return {"drifting from s": start, "of 9 samples 4..12 s": sum(secs),
            "km/h": sum(r["speed"] for r in rows[40:]) / len(rows[40:]), "most slip": max(slip(r) for r in rows[40:])}


def held(car, run, counter, pull=0.4, kmh=70):
    """A handbrake entry: the time the slide then stays on, and how it went."""
    s = Script(car)
    s.launch(kmh)
    s.add("axis Vertical 1", "axis Horizontal 1", "key down Space")
    s.sample(pull)
    s.add("key up Space", f"axis Horizontal {-counter}")
    s.sample(8)
    rows = run(s)
    on = [i for i, r in enumerate(rows) if r["drifting"]]
    if not on:
        return {"secs": 0.0, "turned": 0.0, "slip": 0.0, "kmh": rows[-1]["speed"]}
    first = last = on[0]
    while last + 1 < len(rows) and rows[last + 1]["drifting"]:
        last += 1
    turned = unwrap(rows)
    return {"secs": rows[last]["t"] - rows[first]["t"], "turned": turned[last],
            "slip": max(slip(r) for r in rows[first:last + 1]), "kmh": rows[last]["speed"]}


def drift_hold(car, run):
    best = None
    for c in (0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0):
        h = held(car, run, c)
        if best is None or h["secs"] > best[1]["secs"]:
            best = (c, h)
    c, h = best
    return {"longest drift s": h["secs"], "counter-steer": c, "turned deg": h["turned"], "most slip": h["slip"],
            "km/h at its end": h["kmh"]}


def handbrake_hold(car, run):
    s = Script(car)
    s.launch(70)
    s.add("axis Horizontal 1", "key down Space")
    s.sample(8)
    rows = run(s)
    stop = next((r["t"] for r in rows if r["speed"] < 5), None)
    return {"below 5 km/h at s": stop, "turned deg": unwrap(rows)[-1]}


def key_turn(car, run):
    s = Script(car)
    s.launch(56)
    s.add("axis Vertical 0.3", "axis Horizontal -1")
    s.sample(0.8)
    s.add("axis Horizontal 0")
    s.sample(1.2)
    rows = run(s)
    turned = unwrap(rows)
    return {"heading after 0.8 s": turned[7], "sideways m after 2 s": rows[-1]["x"], "most slip": max(slip(r) for r in rows)}


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--zandori", default=os.path.join(here, "build/default/bin/zandori"))
    ap.add_argument("--content", default=os.path.join(here, "assets"))
    ap.add_argument("--cars", default="")
    ap.add_argument("--only", default="", help="manoeuvres to run, comma-separated")
    ap.add_argument("--json", default="")
    ap.add_argument("--set", action="append", default=[], help="FIELD=JSON on every car's VehicleController")
    a = ap.parse_args()
    Script.tweaks = a.set
    tmp = tempfile.mkdtemp(prefix="car-figures-")
    try:
        content, drift = proving_content(a.content, tmp)
        cars = cars_of(drift)
        if a.cars:
            cars = [c for c in cars if c.name in a.cars.split(",")]

        def run(script):
            return script.run(a.zandori, content, tmp)

        tests = {
            "accelerating from rest, full throttle": accel,
            "lifting off at full lock": lambda c, r: liftoff(c, r, 100) | liftoff(c, r, 120) | liftoff(c, r, 150),
            "full lock, throttle 0.2, 20 s": lambda c, r: circle(c, r, 0.2, 1),
            "half lock, throttle 0.3, 20 s": lambda c, r: circle(c, r, 0.3, 0.5),
            "full lock, throttle 0.5, 20 s": lambda c, r: circle(c, r, 0.5, 1),
            "full brake from 100 km/h": brake,
            "full throttle and full lock from rest (donut)": donut,
            "handbrake entry at 70 km/h, then full throttle and a steady counter-steer": drift_hold,
            "handbrake and full lock held from 70 km/h": handbrake_hold,
            "0.8 s of full key steering at 56 km/h": key_turn,
        }
        if a.only:
            tests = {k: v for k, v in tests.items() if any(o in k for o in a.only.split(","))}
        results = {}
        for title, test in tests.items():
            results[title] = {c.name: test(c, run) for c in cars}
            table(title, results[title])
        if a.json:
            json.dump(results, open(a.json, "w"), indent=1)
    finally:
        shutil.rmtree(tmp)


def table(title, rows):
    cols = []
    for r in rows.values():
        cols += [c for c in r if c not in cols]
    print(f"\n### {title}\n")
    print("| car | " + " | ".join(cols) + " |")
    print("|---|" + "---|" * len(cols))
    for name, r in rows.items():
        print(f"| {name} | " + " | ".join(fmt(r.get(c)) for c in cols) + " |")
    sys.stdout.flush()


def fmt(v):
    if v is None:
        return "-"
    if isinstance(v, float):
        return f"{v:.2f}" if abs(v) < 10 else f"{v:.1f}"
    return str(v)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the skin showcase models and the talent roulette under content/Prefabs/Showcase/, and the\nroulette's animator controller under content/Animators/ (see README.md)."""
import copy
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
PLAYER = ROOT / "content" / "Prefabs" / "Player"
OUT = ROOT / "content" / "Prefabs" / "Showcase"
SOLDIERS = ["Player_Recruit", "Player_Ranger", "Player_Valkyrie"]
# Components that belong to a battle (animation, navigation, hit points); the showcase model only draws.
BATTLE_ONLY = {"Animator", "PlayerUnit", "NavAgent", "ParticleSystem"}


def identity():
    return {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]}


def strip(node):
    node["components"] = [c for c in node.get("components", []) if c["type"] not in BATTLE_ONLY]
    for child in node.get("children", []):
        strip(child)
    return node


def find_path(node, name, path=""):
    here = f"{path}/{node['name']}" if path else node["name"]
    if node["name"] == name:
        return here
    for child in node.get("children", []):
        found = find_path(child, name, here)
        if found:
            return found
    return None


def skin_model(soldier):
    source = json.loads((PLAYER / f"{soldier}.prefab").read_text())
    body = next(c for c in source["children"] if c["name"] == "Body")
    body = strip(copy.deepcopy(body))
    # The battle's animator poses the legs under the torso; without it they hang from the aim pivot here.
    hips = next(c for c in body["children"] if c["name"] == "Hips")
    pivot = next(c for c in hips["children"] if c["name"] == "AimPivot")
    leg_y = hips["transform"]["position"][1] + pivot["transform"]["position"][1]
    for leg in body["children"]:
        if leg["name"].startswith("Leg"):
            leg["transform"]["position"][1] = leg_y
    hand = find_path(body, "HandMount")
    back = find_path(body, "BackMount")
    assert hand and back, f"{soldier}: the body lacks its gun mounts"
    return {
        "name": soldier,
        "transform": identity(),
        "components": [{"type": "SkinShowcaseModel", "mainGunMount": hand, "secondGunMount": back}],
        "children": [body],
    }


# The five talents' colours, in the panel's row order (attack, health, crit, gold bonus, cover armour), as
# their icons: red, green, orange, yellow, blue.
SECTOR_COLOURS = [[0.86, 0.24, 0.22, 1], [0.30, 0.72, 0.34, 1], [0.95, 0.55, 0.15, 1], [0.96, 0.82, 0.20, 1],
                  [0.25, 0.50, 0.90, 1]]
ROULETTE_LAYER = 11


def node(name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), components=None, children=None):
    out = {"name": name, "layer": ROULETTE_LAYER,
           "transform": {"position": list(position), "rotation": list(rotation), "scale": list(scale)}}
    if components:
        out["components"] = components
    if children:
        out["children"] = children
    return out


def mesh(kind, colour):
    return {"type": "MeshRenderer", "mesh": kind, "color": colour}


def roulette():
    # The wheel faces the camera (its axis along -Z); each sector is a slab from the hub to the rim.
    sectors = []
    for i, colour in enumerate(SECTOR_COLOURS):
        angle = i * 72.0
        arm = node(f"Sector{i}", rotation=(0, 0, angle), children=[
            node("Slab", position=(0, 0.55, 0), scale=(0.66, 0.9, 0.08), components=[mesh("Box", colour)])])
        sectors.append(arm)
    wheel = node("Wheel", children=sectors + [
        node("Hub", rotation=(90, 0, 0), scale=(0.35, 0.06, 0.35), position=(0, 0, -0.06),
             components=[mesh("Cylinder", [0.93, 0.93, 0.95, 1])])])
    pointer = node("Pointer", position=(0, 1.12, -0.1), rotation=(0, 0, 45), scale=(0.18, 0.18, 0.05),
                   components=[mesh("Box", [0.98, 0.98, 0.98, 1])])
    camera = node("RouletteCamera", position=(0, 0.1, -4.2), components=[{
        "type": "Camera", "fieldOfView": 36, "nearClipPlane": 0.1, "farClipPlane": 20, "clearFlags": "SolidColor",
        "backgroundColor": [0.10, 0.14, 0.21, 1], "depth": 14, "cullingMask": 1 << ROULETTE_LAYER}])
    light = node("Light", rotation=(30, 20, 0), components=[{"type": "Light", "intensity": 1.0}])
    return node("Roulette", components=[{"type": "Animator", "controller": "TalentRoulette"}],
                children=[wheel, pointer, camera, light])


def roulette_controller():
    spin = {"Wheel": {"rot": [[0, 0, 0, 0], [0.25, 0, 0, -90], [0.5, 0, 0, -180], [0.75, 0, 0, -270],
                              [1, 0, 0, -360]]}}
    states = [{"name": "Idle", "length": 1.0, "loop": True, "pose": {"Wheel": {"rot": [0, 0, 0]}}},
              {"name": "Spin", "length": 0.45, "loop": True, "pose": spin}]
    def when(value, state):
        return {"to": state, "duration": 0.05,
                "conditions": [{"parameter": "IsPlay", "mode": "if" if value else "ifNot"}]}
    return {"name": "TalentRoulette", "parameters": [{"name": "IsPlay", "type": "bool", "default": False}],
            "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "states": states,
                        "transitions": [dict(when(True, "Spin"), **{"from": "Idle"}),
                                        dict(when(False, "Idle"), **{"from": "Spin"})]}]}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def main():
    for soldier in SOLDIERS:
        write(OUT / f"{soldier}.prefab", skin_model(soldier))
    write(OUT / "Roulette.prefab", roulette())
    write(ROOT / "content" / "Animators" / "TalentRoulette.json", roulette_controller())
    print(f"wrote {len(SOLDIERS)} skin showcase models and the roulette to {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()

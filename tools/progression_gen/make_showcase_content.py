#!/usr/bin/env python3
"""Writes the skin showcase models under content/Prefabs/Showcase/ (see README.md)."""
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


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def main():
    for soldier in SOLDIERS:
        write(OUT / f"{soldier}.prefab", skin_model(soldier))
    print(f"wrote {len(SOLDIERS)} skin showcase models to {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the shield carrier's, grenadier's, rocket soldier's, medic's, marksman's and practice enemy's templates into content/Prefabs/Evildoer/.

They are the rifleman's soldier with another unit component and colours; the shield carrier also holds a
riot shield in front of its chest (a shield hitbox on "ShieldNpc") and carries a loose copy that is shown
where the held one was when it dies. Run after make_enemy_content.py (same folder)."""
import copy

from make_enemy_content import obj, prim, soldier_prefab, write

SHIELD_TROOPER = {"uniform": (0.2, 0.22, 0.26, 1), "vest": (0.12, 0.13, 0.16, 1), "helmet": (0.1, 0.1, 0.12, 1),
                  "skin": (0.78, 0.6, 0.48, 1), "rifle": (0.1, 0.1, 0.1, 1), "band": (0.8, 0.7, 0.1, 1)}
PRACTICE = {"uniform": (0.45, 0.5, 0.6, 1), "vest": (0.95, 0.55, 0.12, 1), "helmet": (0.95, 0.55, 0.12, 1),
            "skin": (0.8, 0.62, 0.5, 1), "rifle": (0.25, 0.25, 0.25, 1), "band": (1.0, 1.0, 1.0, 1)}
GRENADIER = {"uniform": (0.36, 0.3, 0.18, 1), "vest": (0.5, 0.16, 0.12, 1), "helmet": (0.3, 0.26, 0.16, 1),
             "skin": (0.72, 0.55, 0.42, 1), "rifle": (0.15, 0.15, 0.15, 1), "band": (0.9, 0.35, 0.1, 1)}
MEDIC = {"uniform": (0.85, 0.86, 0.84, 1), "vest": (0.3, 0.42, 0.3, 1), "helmet": (0.85, 0.86, 0.84, 1),
         "skin": (0.76, 0.58, 0.46, 1), "rifle": (0.2, 0.2, 0.2, 1), "band": (0.85, 0.1, 0.1, 1)}
CROSS = (0.85, 0.08, 0.08, 1)
MARKSMAN = {"uniform": (0.24, 0.3, 0.16, 1), "vest": (0.32, 0.36, 0.2, 1), "helmet": (0.2, 0.25, 0.12, 1),
            "skin": (0.7, 0.54, 0.42, 1), "rifle": (0.08, 0.08, 0.08, 1), "band": (0.5, 0.55, 0.3, 1)}
ROCKETEER = {"uniform": (0.3, 0.28, 0.3, 1), "vest": (0.18, 0.2, 0.24, 1), "helmet": (0.35, 0.32, 0.3, 1),
             "skin": (0.74, 0.56, 0.44, 1), "rifle": (0.15, 0.15, 0.15, 1), "band": (0.95, 0.75, 0.1, 1)}
TUBE = (0.28, 0.34, 0.22, 1)
SHIELD = (0.55, 0.6, 0.66, 1)
BOMB = (0.2, 0.32, 0.16, 1)
ARM_L = "Hips/Flinch/AimPivot/ArmL"
VISOR = (0.3, 0.55, 0.75, 0.9)


def riot_shield(name, collider):
    """A tall slab with a window; the held one blocks shots."""
    components = []
    if collider:
        components = [{"type": "BoxCollider", "size": [0.7, 1.2, 0.08]},
                      {"type": "EnemyHitbox", "shield": True, "part": 0}]
    return obj(name, layer="ShieldNpc" if collider else None, components=components, children=[
        prim("Slab", "Box", SHIELD, scale=(0.7, 1.2, 0.06)),
        prim("Window", "Box", VISOR, pos=(0, 0.35, 0.035), scale=(0.45, 0.14, 0.01), shader="Unlit"),
        prim("Rim", "Box", (0.2, 0.2, 0.22, 1), pos=(0, -0.55, 0.03), scale=(0.72, 0.08, 0.05))])


def unit_of(prefab):
    for c in prefab["components"]:
        if c["type"] == "EnemyUnit":
            return c
    raise KeyError("EnemyUnit")


def strip_none(node):
    if node.get("layer") is None:
        node.pop("layer", None)
    for child in node.get("children", []):
        strip_none(child)
    return node


def shield_prefab():
    prefab = soldier_prefab("Evildoer_Shield", SHIELD_TROOPER)
    unit = unit_of(prefab)
    unit["type"] = "ShieldEnemyUnit"
    unit.update({"heldShield": "HeldShield", "looseShield": "LooseShield", "shieldAnchor": "ShieldAnchor"})
    prefab["children"] += [
        strip_none(obj("HeldShield", pos=(0.05, 1.05, 0.45), children=[riot_shield("Shield", True)])),
        obj("ShieldAnchor", pos=(0.35, 0.6, 0.4), rot=(0, 0, -70)),
        strip_none(obj("LooseShield", active=False, children=[riot_shield("Shield", False)]))]
    return prefab


def grenade_prefab():
    prefab = soldier_prefab("Evildoer_Grenade", GRENADIER)
    unit = unit_of(prefab)
    unit["type"] = "GrenadeEnemyUnit"
    # The bomb leaves from the throwing hand.
    unit.update({"carriedBomb": "Body/" + ARM_L + "/CarriedBomb", "muzzle": "Body/" + ARM_L + "/CarriedBomb"})

    arm = find(prefab, "ArmL")
    arm["children"].append(obj("CarriedBomb", pos=(0, -0.45, 0.05), children=[
        prim("Shell", "Sphere", BOMB, scale=(0.13, 0.15, 0.13)),
        prim("Fuse", "Cylinder", (0.7, 0.7, 0.7, 1), pos=(0, 0.09, 0), scale=(0.04, 0.03, 0.04))]))
    return prefab


def find(node, name):
    if node["name"] == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit is not None:
            return hit
    return None


def medic_prefab():
    prefab = soldier_prefab("Evildoer_Medic", MEDIC)
    unit = unit_of(prefab)
    unit["type"] = "MedicEnemyUnit"
    unit["weapon"] = "Body/Hips/Flinch/AimPivot/ArmR/Rifle"
    # A red cross on the chest and on the back of the vest.
    pivot = find(prefab, "AimPivot")
    for z, name in ((0.16, "Front"), (-0.16, "Back")):
        pivot["children"].append(obj("Cross" + name, pos=(0, 0.3, z), children=[
            prim("Bar", "Box", CROSS, scale=(0.2, 0.06, 0.01), shader="Unlit"),
            prim("Post", "Box", CROSS, scale=(0.06, 0.2, 0.01), shader="Unlit")]))
    return prefab


def marksman_prefab():
    prefab = soldier_prefab("Evildoer_Marksman", MARKSMAN)
    unit = unit_of(prefab)
    unit["type"] = "MarksmanEnemyUnit"
    unit.update({"laserOrigin": "LaserSight", "laserLine": "LaserSight/Beam"})
    rifle = find(prefab, "Rifle")
    # A long scoped barrel.
    rifle["children"] += [prim("LongBarrel", "Cylinder", MARKSMAN["rifle"], pos=(0, 0.03, 0.75), rot=(90, 0, 0),
                               scale=(0.025, 0.2, 0.025)),
                          prim("Scope", "Cylinder", (0.05, 0.05, 0.05, 1), pos=(0, 0.11, 0.18), rot=(90, 0, 0),
                               scale=(0.04, 0.12, 0.04))]
    # The sight: a red beam from about shoulder height, drawn from its origin to what it meets.
    prefab["children"].append(obj("LaserSight", pos=(0, 0.04, 0), active=False, children=[
        obj("Beam", components=[{"type": "LineRenderer", "useWorldSpace": True, "width": 0.02,
                                 "color": [1.0, 0.1, 0.1, 0.85], "blend": "Additive",
                                 "positions": [[0, 0, 0, 0], [0, 0, 0, 0]]}])]))
    return prefab


def rocket_prefab():
    prefab = soldier_prefab("Evildoer_Rocket", ROCKETEER)
    unit = unit_of(prefab)
    unit["type"] = "RocketEnemyUnit"
    # A launcher tube over the right shoulder; the rocket leaves from its front end.
    pivot = find(prefab, "AimPivot")
    pivot["children"].append(obj("Launcher", pos=(0.22, 0.55, 0.1), children=[
        prim("Tube", "Cylinder", TUBE, rot=(90, 0, 0), scale=(0.11, 0.55, 0.11)),
        prim("Sight", "Box", (0.1, 0.1, 0.1, 1), pos=(-0.09, 0.06, 0.1), scale=(0.05, 0.08, 0.12)),
        prim("Band", "Cylinder", ROCKETEER["band"], pos=(0, 0, 0.45), rot=(90, 0, 0), scale=(0.115, 0.03, 0.115)),
        obj("RocketMuzzle", pos=(0, 0, 0.6))]))
    unit["muzzle"] = "Body/Hips/Flinch/AimPivot/Launcher/RocketMuzzle"
    return prefab


def practice_prefab():
    prefab = soldier_prefab("EvildoerPractice", PRACTICE)
    unit_of(prefab)["type"] = "TutorialEnemyUnit"
    return prefab


def main():
    write("Prefabs/Evildoer/Evildoer_Shield.prefab", shield_prefab())
    write("Prefabs/Evildoer/EvildoerPractice.prefab", practice_prefab())
    write("Prefabs/Evildoer/Evildoer_Grenade.prefab", grenade_prefab())
    write("Prefabs/Evildoer/Evildoer_Medic.prefab", medic_prefab())
    write("Prefabs/Evildoer/Evildoer_Marksman.prefab", marksman_prefab())
    write("Prefabs/Evildoer/Evildoer_Rocket.prefab", rocket_prefab())


if __name__ == "__main__":
    main()

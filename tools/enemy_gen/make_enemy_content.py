#!/usr/bin/env python3
"""Writes the enemies' primitive content: the rifleman (dark red uniform, helmet, rifle) and its plain grey
review-mode twin, the soldier's animator controller, the shared effect templates (sparks, blood, heal
glow), the enemy bullet, the thrown bomb with its blast, the floor warning rings and the bare missile
objects. Run from the repository root: python3 tools/enemy_gen/make_enemy_content.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
DEP_PREFIX = "Assets.Pro_ca_ject.Animators."
CONTROLLER = "EnemySoldier"
RING_CONTROLLER = "FloorWarnRing"


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def obj(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), components=None, children=None, **extra):
    o = {"name": name, "transform": {"position": list(pos), "rotation": list(rot), "scale": list(scale)}}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o


def renderer(mesh, color, shader=None):
    r = {"type": "MeshRenderer", "mesh": mesh, "color": list(color)}
    if shader:
        r["shader"] = shader
    if len(color) == 4 and color[3] < 1:
        r["transparent"] = True
    return r


def prim(name, mesh, color, pos=(0, 0, 0), scale=(1, 1, 1), rot=(0, 0, 0), shader=None, components=None, **extra):
    return obj(name, pos, rot, scale, [renderer(mesh, color, shader)] + (components or []), **extra)


def particles(color, count, speed, size, lifetime, loop=False, rate=0.0, gravity=0.0, duration=0.5):
    p = {"type": "ParticleSystem", "playOnAwake": True, "loop": loop, "duration": duration, "rateOverTime": rate,
         "startLifetime": list(lifetime), "startSpeed": list(speed), "startSize": list(size),
         "startColor": list(color), "gravityModifier": gravity}
    if count:
        p["bursts"] = [{"time": 0, "count": count}]
    return p


# --- the soldier -------------------------------------------------------------------------------------------

RIFLEMAN = {  # uniform, vest, helmet, skin, rifle
    "uniform": (0.45, 0.07, 0.06, 1), "vest": (0.26, 0.05, 0.05, 1), "helmet": (0.2, 0.2, 0.18, 1),
    "skin": (0.85, 0.68, 0.55, 1), "rifle": (0.1, 0.1, 0.1, 1), "band": (0.95, 0.8, 0.15, 1)}
GREY = {"uniform": (0.55, 0.55, 0.55, 1), "vest": (0.45, 0.45, 0.45, 1), "helmet": (0.5, 0.5, 0.5, 1),
        "skin": (0.7, 0.7, 0.7, 1), "rifle": (0.3, 0.3, 0.3, 1), "band": (0.6, 0.6, 0.6, 1)}
BOOT = (0.1, 0.08, 0.07, 1)
FLASH = (1.0, 0.75, 0.25, 1)

# Bone paths below the "Body" object, as the controller poses them.
HIPS = "Hips"
FLINCH = "Hips/Flinch"
PIVOT = "Hips/Flinch/AimPivot"
HEAD = PIVOT + "/Head"
ARM_R = PIVOT + "/ArmR"
ARM_L = PIVOT + "/ArmL"


def soldier_body(c, meshes):
    """The posed skeleton with its primitives; meshes collects the renderer paths below "Body"."""
    def p(path, name, mesh, color, **kw):
        meshes.append(path + "/" + name if path else name)
        return prim(name, mesh, color, **kw)

    rifle = obj("Rifle", pos=(0.0, -0.4, 0.25), components=[
        {"type": "Rigidbody", "mass": 3.0, "useGravity": False, "isKinematic": True},
        {"type": "BoxCollider", "size": [0.08, 0.14, 0.9], "enabled": False}], children=[
        p(ARM_R + "/Rifle", "Stock", "Box", c["rifle"], pos=(0, 0, -0.1), scale=(0.07, 0.12, 0.3)),
        p(ARM_R + "/Rifle", "Receiver", "Box", c["rifle"], pos=(0, 0.02, 0.15), scale=(0.07, 0.1, 0.35)),
        p(ARM_R + "/Rifle", "Magazine", "Box", c["rifle"], pos=(0, -0.1, 0.18), rot=(12, 0, 0),
          scale=(0.05, 0.15, 0.07)),
        p(ARM_R + "/Rifle", "Barrel", "Cylinder", c["rifle"], pos=(0, 0.03, 0.45), rot=(90, 0, 0),
          scale=(0.03, 0.16, 0.03)),
        obj("Muzzle", pos=(0, 0.03, 0.62), components=[{"type": "MuzzleFlash", "duration": 0.06,
                                                        "flash": "Body/" + ARM_R + "/Rifle/Muzzle/MuzzleFlash"}],
            children=[prim("MuzzleFlash", "Sphere", FLASH, scale=(0.14, 0.14, 0.24), shader="Unlit",
                           active=False)])])
    arm_r = obj("ArmR", pos=(0.26, 0.42, 0), rot=(-80, 0, 0), children=[
        p(ARM_R, "UpperArmR", "Capsule", c["uniform"], pos=(0, -0.18, 0), scale=(0.13, 0.2, 0.13)),
        p(ARM_R, "GloveR", "Sphere", BOOT, pos=(0, -0.42, 0), scale=(0.1, 0.1, 0.1)),
        rifle, obj("RifleRest", pos=(0.0, -0.4, 0.25))])
    arm_l = obj("ArmL", pos=(-0.26, 0.42, 0), rot=(-75, 0, 30), children=[
        p(ARM_L, "UpperArmL", "Capsule", c["uniform"], pos=(0, -0.18, 0), scale=(0.13, 0.2, 0.13)),
        p(ARM_L, "GloveL", "Sphere", BOOT, pos=(0, -0.42, 0), scale=(0.1, 0.1, 0.1))])
    head = obj("Head", pos=(0, 0.62, 0), children=[
        p(HEAD, "Face", "Sphere", c["skin"], scale=(0.22, 0.24, 0.22)),
        p(HEAD, "Helmet", "Sphere", c["helmet"], pos=(0, 0.07, -0.01), scale=(0.28, 0.2, 0.29)),
        p(HEAD, "HelmetBand", "Cylinder", c["band"], pos=(0, 0.04, 0), scale=(0.285, 0.02, 0.295)),
        p(HEAD, "Mask", "Box", (0.08, 0.08, 0.08, 1), pos=(0, -0.04, 0.1), scale=(0.16, 0.08, 0.04)),
        obj("HeadBox", layer="FoeNpc", components=[{"type": "SphereCollider", "radius": 0.16},
                                                   {"type": "EnemyHitbox", "head": True}])])
    pivot = obj("AimPivot", pos=(0, 0.3, 0), children=[
        p(PIVOT, "Torso", "Box", c["uniform"], pos=(0, 0.22, 0), scale=(0.42, 0.5, 0.24)),
        p(PIVOT, "Vest", "Box", c["vest"], pos=(0, 0.26, 0.02), scale=(0.44, 0.36, 0.27)),
        p(PIVOT, "Belt", "Box", BOOT, pos=(0, 0.0, 0), scale=(0.44, 0.06, 0.26)),
        obj("Chest", pos=(0, 0.28, 0.1)),
        obj("BodyBox", pos=(0, 0.1, 0), layer="FoeNpc", components=[
            {"type": "BoxCollider", "size": [0.5, 0.9, 0.34]}, {"type": "EnemyHitbox"}]),
        head, arm_l, arm_r])
    def leg(side, x):
        path = "Leg" + side
        shin = obj("Shin" + side, pos=(0, -0.45, 0), children=[
            p(path + "/Shin" + side, "Calf" + side, "Capsule", c["uniform"], pos=(0, -0.18, 0),
              scale=(0.14, 0.2, 0.14)),
            p(path + "/Shin" + side, "Boot" + side, "Box", BOOT, pos=(0, -0.37, 0.04), scale=(0.14, 0.12, 0.24))])
        return obj(path, pos=(x, 0.9, 0), children=[
            p(path, "Thigh" + side, "Capsule", c["uniform"], pos=(0, -0.22, 0), scale=(0.16, 0.24, 0.16)),
            shin,
            obj("LegBox" + side, pos=(0, -0.4, 0), layer="FoeNpc", components=[
                {"type": "BoxCollider", "size": [0.18, 0.8, 0.2]}, {"type": "EnemyHitbox"}])])
    return [obj("Hips", pos=(0, 0.9, 0), children=[obj("Flinch", children=[pivot])]), leg("L", -0.12),
            leg("R", 0.12)]


def ragdoll_parts():
    def part(bone, shape, size, center=(0, 0, 0), parent=-1, mass=1.0, joint="ConeTwist"):
        return {"bone": "Body/" + bone, "shape": shape, "size": list(size), "center": list(center),
                "parent": parent, "mass": mass, "joint": joint}
    # Parents come first; index 5 (the torso) takes the push when a hit names no part.
    return [part(HIPS, "Box", (0.4, 0.25, 0.25), mass=3.0),
            part("LegL", "Capsule", (0.09, 0.45, 0), (0, -0.22, 0), parent=0),
            part("LegL/ShinL", "Capsule", (0.08, 0.45, 0), (0, -0.22, 0), parent=1, joint="Hinge"),
            part("LegR", "Capsule", (0.09, 0.45, 0), (0, -0.22, 0), parent=0),
            part("LegR/ShinR", "Capsule", (0.08, 0.45, 0), (0, -0.22, 0), parent=3, joint="Hinge"),
            part(PIVOT, "Box", (0.44, 0.55, 0.27), (0, 0.22, 0), parent=0, mass=4.0),
            part(HEAD, "Sphere", (0.14, 0, 0), parent=5),
            part(ARM_L, "Capsule", (0.07, 0.5, 0), (0, -0.22, 0), parent=5),
            part(ARM_R, "Capsule", (0.07, 0.5, 0), (0, -0.22, 0), parent=5)]


def soldier_prefab(name, colours, ragdoll=True):
    meshes = []
    body = soldier_body(colours, meshes)
    blob = prim("BlobShadow", "Cylinder", (0, 0, 0, 0.45), pos=(0, 0.02, 0), scale=(0.9, 0.005, 0.9),
                shader="Unlit")
    unit = {"type": "EnemyUnit", "animator": "Body", "navAgent": "", "muzzle": "Body/" + ARM_R + "/Rifle/Muzzle",
            "muzzleFlash": "Body/" + ARM_R + "/Rifle/Muzzle", "overlayAnchor": "OverlayAnchor",
            "hitReactionBone": "Body/" + FLINCH, "headHitbox": "Body/" + HEAD + "/HeadBox",
            "chest": "Body/" + PIVOT + "/Chest", "dissolveRenderers": ["Body/" + m for m in meshes],
            "shadowObjects": ["BlobShadow"], "shadowCaster": "", "ragdollEnabled": ragdoll,
            "ragdoll": "", "weaponBodies": ["Body/" + ARM_R + "/Rifle"],
            "weaponRestPoses": ["Body/" + ARM_R + "/RifleRest"]}
    components = [
        unit,
        {"type": "NavAgent", "speed": 3.5, "angularSpeed": 360, "acceleration": 12, "stoppingDistance": 0.1,
         "autoBraking": True, "radius": 0.4, "height": 1.8, "updateRotation": True},
        {"type": "OffscreenTracker"},
        {"type": "ShadowCaster", "autoCollect": True},
    ]
    if ragdoll:
        components.append({"type": "Ragdoll", "blendSeconds": 0.3, "hitIntervalSeconds": 0.1,
                           "parts": ragdoll_parts()})
    return obj(name, components=components, children=[
        obj("Body", components=[{"type": "Animator", "controller": CONTROLLER}], children=body),
        obj("OverlayAnchor", pos=(0, 2.25, 0)), blob],
        dependencies=[DEP_PREFIX + CONTROLLER + ".json"])


def soldier_controller():
    """States follow "FoeAnimState"; crouch and lean follow "FoeAnimDir"; the attack pose follows
    "FireAttackRate" (0 and 1 upright, 2 and 3 crouched; 0 and 2 at the ready, 1 and 3 aiming)."""
    def crouch(depth, lean, side):
        return {HIPS: {"pos": [0, -depth, 0]}, PIVOT: {"rot": [8 * (depth > 0), 0, -lean * side]},
                "LegL": {"pos": [0, -depth, 0], "rot": [-70 * depth / 0.45, 0, 0]},
                "LegR": {"pos": [0, -depth, 0], "rot": [-70 * depth / 0.45, 0, 0]}}

    def side_blend(depth, lean):
        return {"parameter": "FoeAnimDir", "children": [
            {"threshold": -1, "pose": crouch(depth, lean, -1)}, {"threshold": 1, "pose": crouch(depth, lean, 1)}]}

    aim_arms = {ARM_R: {"rot": [-88, 0, 0]}, ARM_L: {"rot": [-82, 0, 32]}, HEAD: {"rot": [4, 0, 0]}}
    low_arms = {ARM_R: {"rot": [-40, 0, 0]}, ARM_L: {"rot": [-45, 0, 25]}}
    # One kick of the upper body per bullet of a burst (0, 0.11 and 0.22 s into the 4 s state), then a hold.
    kick = {"rot": [[0, -8, 0, 0], [0.0125, 0, 0, 0], [0.0275, -8, 0, 0], [0.04, 0, 0, 0], [0.055, -8, 0, 0],
                    [0.07, 0, 0, 0], [1, 0, 0, 0]]}

    def firing(depth):
        pose = dict(crouch(depth, 0, 1), **aim_arms)
        pose[PIVOT] = kick
        return pose
    # The attack's one state: the code restarts it at each burst; the windup shows the low-ready children.
    attack_blend = {"parameter": "FireAttackRate", "children": [
        {"threshold": 0, "pose": dict(crouch(0.0, 0, 1), **low_arms)},
        {"threshold": 1, "pose": firing(0.0)},
        {"threshold": 2, "pose": dict(crouch(0.4, 0, 1), **low_arms)},
        {"threshold": 3, "pose": firing(0.4)}]}
    walk = lambda swing, bob: {
        HIPS: {"pos": [[0, 0, 0, 0], [0.25, 0, bob, 0], [0.5, 0, 0, 0], [0.75, 0, bob, 0], [1, 0, 0, 0]]},
        "LegL": {"rot": [[0, -swing, 0, 0], [0.5, swing, 0, 0], [1, -swing, 0, 0]]},
        "LegR": {"rot": [[0, swing, 0, 0], [0.5, -swing, 0, 0], [1, swing, 0, 0]]},
        ARM_R: {"rot": [-45, 0, 0]}, ARM_L: {"rot": [-50, 0, 25]}}
    states = [
        {"name": "Idle", "length": 2.0, "loop": True,
         "pose": dict(low_arms, **{HEAD: {"rot": [[0, 0, -20, 0], [0.5, 0, 20, 0], [1, 0, -20, 0]]}})},
        {"name": "Walk", "length": 1.1, "loop": True, "pose": walk(22, 0.02)},
        {"name": "Run", "length": 0.6, "loop": True,
         "pose": dict(walk(38, 0.05), **{HIPS: {"rot": [12, 0, 0]}})},
        {"name": "CrouchEnter", "length": 0.2, "blend": side_blend(0.45, 4)},
        {"name": "Crouch", "length": 2.0, "loop": True, "blend": side_blend(0.45, 6)},
        {"name": "Stand", "length": 2.0, "loop": True, "blend": side_blend(0.0, 10)},
        {"name": "FoeFireAttack", "length": 4.0, "blend": attack_blend},
        {"name": "FoeStateDie", "length": 1.2, "pose": {
            HIPS: {"pos": [[0, 0, 0, 0], [1, 0, -0.75, -0.35]], "rot": [[0, 0, 0, 0], [1, -85, 0, 0]]},
            "LegL": {"pos": [[0, 0, 0, 0], [1, 0, -0.8, -0.3]], "rot": [[0, 0, 0, 0], [1, -80, 0, 0]]},
            "LegR": {"pos": [[0, 0, 0, 0], [1, 0, -0.8, -0.3]], "rot": [[0, 0, 0, 0], [1, -80, 0, 0]]},
            ARM_R: {"rot": [[0, -80, 0, 0], [1, -150, 0, 30]]}}},
    ]

    def to(state, value, duration):
        return {"to": state, "duration": duration,
                "conditions": [{"parameter": "FoeAnimState", "mode": "equals", "value": value}]}
    any_state = [to("Idle", -1, 0.2), to("Run", 0, 0.15), to("CrouchEnter", 1, 0.1), to("Crouch", 2, 0.15),
                 to("FoeFireAttack", 3, 0.15), to("Stand", 4, 0.2), to("FoeStateDie", 5, 0.05), to("Walk", 6, 0.2),
                 to("Idle", 7, 0.2)]
    return {"name": CONTROLLER,
            "parameters": [{"name": "FoeAnimState", "type": "int", "default": 6},
                           {"name": "FoeAnimDir", "type": "float", "default": -1},
                           {"name": "FireAttackRate", "type": "float", "default": 0}],
            "layers": [{"name": "Base", "weight": 1, "defaultState": "Walk", "states": states,
                        "anyState": any_state}]}


# --- shared templates --------------------------------------------------------------------------------------

def effect(name, parts, lifetime=1.0):
    return obj(name, components=[parts, {"type": "HitEffect", "lifetime": lifetime}])


def ring_controller():
    pulse = {"Disc": {"pos": [0, 0.02, 0], "rot": [[0, 0, 0, 0], [1, 0, 360, 0]]}}
    return {"name": RING_CONTROLLER, "parameters": [{"name": "IsPlay", "type": "bool", "default": False}],
            "layers": [{"name": "Base", "weight": 1, "defaultState": "Off", "states": [
                {"name": "Off", "length": 1.0, "loop": True, "pose": {"Disc": {"pos": [0, -50, 0]}}},
                {"name": "On", "length": 1.0, "loop": True, "pose": pulse}],
                "transitions": [
                    {"from": "Off", "to": "On", "duration": 0,
                     "conditions": [{"parameter": "IsPlay", "mode": "if"}]},
                    {"from": "On", "to": "Off", "duration": 0,
                     "conditions": [{"parameter": "IsPlay", "mode": "ifNot"}]}]}]}


def floor_warn():
    red = (0.95, 0.1, 0.08, 0.7)
    rings = [obj("Ring%d" % i, components=[{"type": "Animator", "controller": RING_CONTROLLER}], children=[
        prim("Disc", "Cylinder", red, scale=(1.2, 0.01, 1.2), shader="Unlit")]) for i in (1, 2)]
    return obj("PlayerFloorWarn", components=[{"type": "ExplosionWarningRipple", "animators": ["Ring1", "Ring2"]}],
               children=rings, dependencies=[DEP_PREFIX + RING_CONTROLLER + ".json"])


def blast(name, active=True):
    return obj(name, active=active, components=[
        particles((1.0, 0.6, 0.15, 1), 60, (4, 9), (0.25, 0.6), (0.4, 0.9), gravity=0.3)], children=[
        obj("Smoke", components=[particles((0.25, 0.22, 0.2, 0.8), 25, (1, 3), (0.6, 1.2), (0.8, 1.5))])])


def bomb():
    return obj("FoeShouLeiDan", layer="Default", components=[
        {"type": "Rigidbody", "mass": 1.0, "useGravity": True},
        {"type": "SphereCollider", "radius": 0.14},
        {"type": "ThrownBomb", "body": "", "blastTemplate": "Blast"}], children=[
        prim("Shell", "Sphere", (0.2, 0.28, 0.14, 1), scale=(0.26, 0.26, 0.26)),
        prim("Fuse", "Cylinder", (0.6, 0.6, 0.6, 1), pos=(0, 0.15, 0), scale=(0.05, 0.04, 0.05)),
        prim("Lamp", "Sphere", (1.0, 0.1, 0.05, 1), pos=(0, 0.2, 0), scale=(0.05, 0.05, 0.05), shader="Unlit"),
        blast("Blast", active=False)])


def main():
    write("Animators/%s.json" % CONTROLLER, soldier_controller())
    write("Animators/%s.json" % RING_CONTROLLER, ring_controller())
    write("Prefabs/Evildoer/Evildoer_Rifle.prefab", soldier_prefab("Evildoer_Rifle", RIFLEMAN))
    write("Prefabs/Evildoer/Enemy_gl_1.prefab", soldier_prefab("Enemy_gl_1", GREY))
    write("Prefabs/Effect/VFX_Blast.prefab",
          effect("VFX_Blast", particles((1.0, 0.85, 0.35, 1), 14, (3, 6), (0.04, 0.08), (0.15, 0.3), gravity=1.0)))
    write("Prefabs/Effect/Eff_HitBlood.prefab",
          effect("Eff_HitBlood", particles((0.6, 0.02, 0.02, 1), 12, (1.5, 3), (0.05, 0.1), (0.25, 0.45), gravity=1.5)))
    write("Prefabs/Effect/Eff_FoeHead_Blood.prefab",
          effect("Eff_FoeHead_Blood", particles((0.7, 0.02, 0.02, 1), 30, (2, 4.5), (0.07, 0.14), (0.3, 0.6),
                                                gravity=1.5)))
    write("Prefabs/Effect/Effect_AddBlood_VFX.prefab",
          effect("Effect_AddBlood_VFX", particles((0.3, 1.0, 0.35, 0.8), 0, (0.5, 1.2), (0.1, 0.2), (0.6, 1.0),
                                                  loop=True, rate=30, gravity=-0.3, duration=1.0), lifetime=2.0))
    write("Prefabs/Effect/HightLevelBlood.prefab", obj("HightLevelBlood", components=[
        {"type": "HitEffect", "lifetime": 1.5, "particles": "Burst"}], children=[
        obj("Burst", components=[particles((0.65, 0.02, 0.02, 1), 50, (2.5, 5.5), (0.08, 0.18), (0.4, 0.8),
                                           gravity=1.2)])]))
    write("Prefabs/ZiDan/FoeZiDan_One.prefab", obj("FoeZiDan_One", components=[{"type": "EnemyBullet"}], children=[
        prim("Tracer", "Capsule", (1.0, 0.35, 0.1, 1), rot=(90, 0, 0), scale=(0.05, 0.22, 0.05), shader="Unlit")]))
    write("Prefabs/ZiDan/FoeShouLeiDan.prefab", bomb())
    write("Prefabs/Effect/PlayerFloorWarn.prefab", floor_warn())
    from boss import write_boss_content  # the helicopter, its projectiles, markers and effects
    write_boss_content()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the player's primitive content: soldier bodies per skin, the projector shadow, first-person hands,
the 14 gun models with their _MAX variants, the two kill-cam guns and the body, shadow and hands animator
controllers. Run from the repository root: python3 tools/player_gen/make_player_content.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
DEP_PREFIX = "Assets.Pro_ca_ject.Animators."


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


def with_layer(node, layer):
    """Puts the whole tree on one layer: the cameras cull by layer object by object, so a part left on
    Default would show in the view that hides its owner (the body over the shoulder, the hands in cover)."""
    node["layer"] = layer
    for child in node.get("children", []):
        with_layer(child, layer)
    return node


def prim(name, mesh, color, pos=(0, 0, 0), scale=(1, 1, 1), rot=(0, 0, 0), shader=None, **extra):
    r = {"type": "MeshRenderer", "mesh": mesh, "color": list(color)}
    if shader:
        r["shader"] = shader
    if len(color) == 4 and color[3] < 1:
        r["transparent"] = True
    return obj(name, pos, rot, scale, [r], **extra)


SKINS = {
    # name: (uniform, vest, helmet, skin, hand model)
    "Recruit": ((0.36, 0.45, 0.24, 1), (0.25, 0.3, 0.17, 1), (0.3, 0.38, 0.2, 1), (0.93, 0.76, 0.62, 1)),
    "Ranger": ((0.62, 0.5, 0.33, 1), (0.42, 0.3, 0.18, 1), (0.5, 0.4, 0.25, 1), (0.8, 0.6, 0.45, 1)),
    "Valkyrie": ((0.22, 0.36, 0.7, 1), (0.9, 0.92, 0.95, 1), (0.85, 0.87, 0.92, 1), (0.96, 0.8, 0.7, 1)),
}
BOOT = (0.12, 0.1, 0.08, 1)


def soldier_bones(uniform, vest, helmet, skin, with_mesh=True):
    """The posed skeleton: Hips (0.9 m) with Torso, Head, arms; legs from the hips."""
    def p(name, mesh, color, **kw):
        return prim(name, mesh, color, **kw) if with_mesh else obj(name, kw.get("pos", (0, 0, 0)))

    arm_r = obj("ArmR", pos=(0.26, 0.42, 0), children=[
        p("UpperArmR", "Capsule", uniform, pos=(0, -0.18, 0), scale=(0.13, 0.2, 0.13)),
        p("GloveR", "Sphere", BOOT, pos=(0, -0.42, 0), scale=(0.1, 0.1, 0.1)),
        obj("HandMount", pos=(0, -0.42, 0.05))])
    arm_l = obj("ArmL", pos=(-0.26, 0.42, 0), children=[
        p("UpperArmL", "Capsule", uniform, pos=(0, -0.18, 0), scale=(0.13, 0.2, 0.13)),
        p("GloveL", "Sphere", BOOT, pos=(0, -0.42, 0), scale=(0.1, 0.1, 0.1))])
    head = obj("Head", pos=(0, 0.62, 0), children=[
        p("Face", "Sphere", skin, scale=(0.22, 0.24, 0.22)),
        p("Helmet", "Sphere", helmet, pos=(0, 0.06, -0.01), scale=(0.27, 0.2, 0.28)),
        p("Brim", "Cylinder", helmet, pos=(0, 0.02, 0), scale=(0.3, 0.015, 0.31)),
        p("Goggles", "Box", (0.1, 0.1, 0.12, 1), pos=(0, 0.04, 0.11), scale=(0.18, 0.05, 0.03))])
    torso = obj("AimPivot", pos=(0, 0.3, 0), children=[
        p("Torso", "Box", uniform, pos=(0, 0.22, 0), scale=(0.42, 0.5, 0.24)),
        p("Vest", "Box", vest, pos=(0, 0.26, 0.02), scale=(0.44, 0.36, 0.27)),
        p("Pack", "Box", vest, pos=(0, 0.26, -0.17), scale=(0.3, 0.32, 0.1)),
        obj("BackMount", pos=(0, 0.3, -0.2)), head, arm_l, arm_r])
    leg = lambda side, x: obj("Leg" + side, pos=(x, 0, 0), children=[
        p("Thigh" + side, "Capsule", uniform, pos=(0, -0.22, 0), scale=(0.16, 0.24, 0.16)),
        p("Boot" + side, "Box", BOOT, pos=(0, -0.82, 0.04), scale=(0.14, 0.12, 0.24))])
    return [obj("Hips", pos=(0, 0.9, 0), children=[torso]), leg("L", -0.12), leg("R", 0.12)]


def lean_pose(side, crouch, lean):
    """Hips down by crouch metres, upper body leaning to the side (degrees about Z)."""
    return {"Hips": {"pos": [0, -crouch, 0]}, "Hips/AimPivot": {"rot": [10 * (crouch > 0), 0, -lean * side]},
            "LegL": {"pos": [0, -crouch, 0], "rot": [-70 * crouch / 0.4, 0, 0]},
            "LegR": {"pos": [0, -crouch, 0], "rot": [-70 * crouch / 0.4, 0, 0]}}


AIM_ARMS = {"Hips/AimPivot/ArmR": {"rot": [-85, 0, 0]}, "Hips/AimPivot/ArmL": {"rot": [-80, 0, 30]}}


def side_blend(param, crouch, lean, extra=None):
    children = []
    for t in (-2, -1, 1, 2):
        pose = lean_pose(1 if t > 0 else -1, crouch, lean * abs(t))
        if extra:
            pose.update(extra)
        children.append({"threshold": t, "pose": pose})
    return {"parameter": param, "children": children}


def body_controller(name):
    params = [{"name": "GameUserFsmState", "type": "int", "default": 1},
              {"name": "AdMix", "type": "float", "default": -1},
              {"name": "PlayerToHideOnAdMix", "type": "float", "default": -1},
              {"name": "PlayerToIdleHideOnAdMix", "type": "float", "default": -1},
              {"name": "AdMixToStand", "type": "float", "default": -1}]
    run_pose = {"Hips": {"rot": [12, 0, 0], "pos": [[0, 0, 0, 0], [0.25, 0, 0.04, 0], [0.5, 0, 0, 0],
                                                    [0.75, 0, 0.04, 0], [1, 0, 0, 0]]},
                "LegL": {"rot": [[0, -35, 0, 0], [0.5, 35, 0, 0], [1, -35, 0, 0]]},
                "LegR": {"rot": [[0, 35, 0, 0], [0.5, -35, 0, 0], [1, 35, 0, 0]]},
                "Hips/AimPivot/ArmR": {"rot": [-50, 0, 0]}, "Hips/AimPivot/ArmL": {"rot": [-60, 0, 25]}}
    states = [
        {"name": "Run", "length": 0.6, "loop": True, "pose": run_pose},
        {"name": "InCover", "length": 2.0, "loop": True, "blend": side_blend("PlayerToIdleHideOnAdMix", 0.4, 5)},
        {"name": "EnterCover", "length": 0.3, "blend": side_blend("PlayerToHideOnAdMix", 0.4, 8)},
        {"name": "StandUp", "length": 0.333, "blend": side_blend("AdMixToStand", 0.1, 15, AIM_ARMS)},
        {"name": "Aim", "length": 1.0, "loop": True, "blend": side_blend("AdMix", 0.0, 18, AIM_ARMS)},
        {"name": "PlayEntityToOpenFire", "length": 0.1,
         "pose": dict(AIM_ARMS, **{"Hips/AimPivot": {"rot": [[0, -6, 0, 0], [1, 0, 0, 0]]}})},
        {"name": "Swap", "length": 1.133, "blend": side_blend("AdMix", 0.4, 5, {
            "Hips/AimPivot/ArmR": {"rot": [[0, 0, 0, 0], [0.3, -150, 0, 20], [0.6, -150, 0, 20], [1, 0, 0, 0]]}})},
        {"name": "PlayToDoDie", "length": 1.0, "pose": {
            "Hips": {"pos": [[0, 0, 0, 0], [1, 0, -0.7, -0.3]], "rot": [[0, 0, 0, 0], [1, -80, 0, 0]]},
            "LegL": {"pos": [[0, 0, 0, 0], [1, 0, -0.8, -0.2]], "rot": [[0, 0, 0, 0], [1, -80, 0, 0]]},
            "LegR": {"pos": [[0, 0, 0, 0], [1, 0, -0.8, -0.2]], "rot": [[0, 0, 0, 0], [1, -80, 0, 0]]}}},
    ]
    def to(state, value, duration):
        return {"to": state, "duration": duration,
                "conditions": [{"parameter": "GameUserFsmState", "mode": "equals", "value": value}]}
    any_state = [to("Run", 0, 0.15), to("Run", 8, 0.15), to("InCover", 1, 0.2), to("Swap", 3, 0.15),
                 to("EnterCover", 5, 0.1), to("StandUp", 6, 0.1), to("Aim", 7, 0.1)]
    transitions = [{"from": "PlayEntityToOpenFire", "to": "Aim", "duration": 0.05, "hasExitTime": True,
                    "exitTime": 1.0}]
    return {"name": name, "parameters": params,
            "layers": [{"name": "Base", "weight": 1, "defaultState": "InCover", "states": states,
                        "anyState": any_state, "transitions": transitions}]}


def hands_controller():
    return {"name": "PlayerHands",
            "parameters": [{"name": "PlayerToStartAck", "type": "int", "default": 0}],
            "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "states": [
                {"name": "Idle", "length": 2.0, "loop": True,
                 "pose": {"ArmR": {"rot": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]}}},
                {"name": "AnimToOpenFire", "length": 0.1, "pose": {
                    "ArmR": {"pos": [[0, 0, 0, -0.03], [1, 0, 0, 0]]}, "ArmL": {"pos": [[0, 0, 0, -0.03], [1, 0, 0, 0]]}}}],
                "transitions": [
                    {"from": "AnimToOpenFire", "to": "Idle", "duration": 0.05, "hasExitTime": True, "exitTime": 1.0,
                     "conditions": [{"parameter": "PlayerToStartAck", "mode": "equals", "value": 0}]},
                    {"from": "AnimToOpenFire", "to": "AnimToOpenFire", "duration": 0, "hasExitTime": True,
                     "exitTime": 1.0}]}]}


def body_prefab(skin, colours):
    uniform, vest, helmet, face = colours
    rings = obj("Rings", pos=(0, 0.05, 0), components=[{
        "type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 0.6, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 24}], "startLifetime": 0.6, "startSpeed": [2.0, 2.5],
        "startSize": [0.08, 0.12], "startColor": [0.4, 0.9, 1.0, 0.9]}])
    shield = prim("Shield", "Sphere", (0.3, 0.8, 1.0, 0.3), pos=(0, 1.0, 0), scale=(1.6, 2.2, 1.6),
                  shader="Unlit", active=False)
    return with_layer(obj("Player_" + skin, components=[
        {"type": "PlayerUnit"},
        {"type": "NavAgent", "speed": 4.5, "angularSpeed": 720, "acceleration": 30, "stoppingDistance": 0.3,
         "autoBraking": True, "radius": 0.4, "height": 1.8, "updateRotation": False},
        # What enemy bullets stop at: without a body on the player's layer a shot at the exposed player
        # flies on to the floor and never lands.
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}],
        children=[
            obj("Body", components=[{"type": "Animator", "controller": "PlayerBody"}],
                children=soldier_bones(uniform, vest, helmet, face)),
            obj("Shadow", components=[{"type": "Animator", "controller": "PlayerShadow"}],
                children=soldier_bones(uniform, vest, helmet, face, with_mesh=False)),
            obj("ExposedHitPoint", pos=(0, 1.4, 0)), obj("CoverHitPoint", pos=(0, 0.9, 0)),
            obj("LifeBarAnchor", pos=(0, 2.0, 0)), rings, shield],
        dependencies=[DEP_PREFIX + "PlayerBody.json", DEP_PREFIX + "PlayerShadow.json"]), "MainUser")


def hands_prefab(name, colours, marked):
    uniform, vest, helmet, face = colours
    sleeve = uniform if not marked else vest
    # Placed in the battle camera's space, so the forearms reach up from the lower right to the gun: the
    # gun tables put the gun 0.33 m right, 0.38 m down and 0.65 m ahead of the weapon mount.
    def arm(side, pos):
        return obj("Arm" + side, pos=pos, rot=(0, -8 if pos[0] > 0.1 else 8, 0), children=[
            prim("Sleeve" + side, "Box", sleeve, pos=(0, 0, -0.12), scale=(0.09, 0.09, 0.3)),
            prim("Glove" + side, "Box", BOOT, pos=(0, 0, 0.06), scale=(0.085, 0.06, 0.1))])
    arms = [arm("R", (0.15, -0.27, 0.5)), arm("L", (0.06, -0.22, 0.78))]
    if marked:
        arms.append(prim("Mark", "Box", (0.95, 0.75, 0.1, 1), pos=(0.15, -0.22, 0.42), scale=(0.092, 0.02, 0.05)))
    return with_layer(obj(name, components=[{"type": "PlayerArmsModel"}],
                          children=[obj("Arms", components=[{"type": "Animator", "controller": "PlayerHands"}],
                                        children=arms + [obj("WeaponMount", pos=(-0.2, 0.17, 0.0))])],
                          dependencies=[DEP_PREFIX + "PlayerHands.json"]), "PlayerArm")


# The gun table's models by family: (length, colour, family).
METAL = (0.16, 0.17, 0.18, 1)
WOOD = (0.45, 0.28, 0.14, 1)
GUNS = {
    "Gun_M4A1": (0.85, METAL, "rifle"), "Gun_AK47": (0.85, WOOD, "rifle"), "Gun_AUG": (0.75, (0.3, 0.35, 0.25, 1), "rifle"),
    "Gun_SCARH": (0.9, (0.6, 0.5, 0.35, 1), "rifle"), "Gun_Galatz": (0.95, (0.25, 0.25, 0.22, 1), "rifle"),
    "Gun_UMP45": (0.6, METAL, "smg"), "Gun_Vector": (0.55, (0.2, 0.2, 0.22, 1), "smg"),
    "Gun_M249": (1.0, (0.22, 0.24, 0.2, 1), "lmg"), "Gun_Minigun": (1.0, (0.3, 0.3, 0.32, 1), "minigun"),
    "Gun_AWM": (1.15, (0.3, 0.38, 0.22, 1), "bolt"), "Gun_Kar98k": (1.1, WOOD, "bolt"),
    "Gun_M200": (1.2, (0.2, 0.2, 0.2, 1), "bolt"), "Gun_SVD": (1.15, WOOD, "semi"),
    "Gun_Barrett": (1.3, (0.28, 0.28, 0.26, 1), "semi"),
}
GOLD = (0.95, 0.75, 0.2, 1)


def gun_prefab(model, length, colour, family, is_max):
    parts = [prim("Receiver", "Box", colour, pos=(0, 0, length * 0.1), scale=(0.07, 0.1, length * 0.45))]
    barrel_len = length * 0.45
    barrel_z = length * 0.3 + barrel_len / 2
    if family == "minigun":
        for i, (x, y) in enumerate([(0.03, 0), (-0.03, 0), (0, 0.03), (0, -0.03), (0.021, 0.021), (-0.021, -0.021)]):
            parts.append(prim(f"Barrel{i}", "Cylinder", METAL, pos=(x, y, barrel_z), rot=(90, 0, 0),
                              scale=(0.022, barrel_len / 2, 0.022)))
        parts.append(prim("Drum", "Cylinder", colour, pos=(0, -0.1, 0), rot=(0, 0, 90), scale=(0.14, 0.08, 0.14)))
    else:
        parts.append(prim("Barrel", "Cylinder", METAL, pos=(0, 0.02, barrel_z), rot=(90, 0, 0),
                          scale=(0.03, barrel_len / 2, 0.03)))
    if family in ("rifle", "smg", "lmg"):
        parts.append(prim("Magazine", "Box", METAL, pos=(0, -0.1, length * 0.15), rot=(10, 0, 0),
                          scale=(0.05, 0.14 if family != "lmg" else 0.1, 0.07)))
    if family == "lmg":
        parts.append(prim("Bipod", "Box", METAL, pos=(0, -0.08, length * 0.55), scale=(0.12, 0.02, 0.02)))
    if family in ("bolt", "semi"):
        parts.append(prim("Scope", "Cylinder", (0.08, 0.08, 0.1, 1), pos=(0, 0.09, length * 0.1), rot=(90, 0, 0),
                          scale=(0.045, length * 0.16, 0.045)))
        parts.append(prim("Lens", "Cylinder", (0.3, 0.6, 0.9, 1), pos=(0, 0.09, length * 0.26), rot=(90, 0, 0),
                          scale=(0.04, 0.005, 0.04), shader="Unlit"))
    if family == "bolt":
        parts.append(prim("Bolt", "Sphere", METAL, pos=(0.06, 0.03, -length * 0.02), scale=(0.035, 0.035, 0.035)))
    if family == "semi":
        parts.append(prim("Magazine", "Box", METAL, pos=(0, -0.09, length * 0.08), scale=(0.05, 0.09, 0.09)))
    if family != "minigun":
        parts.append(prim("Stock", "Box", colour, pos=(0, -0.02, -length * 0.2), scale=(0.06, 0.12, length * 0.22)))
    parts.append(prim("Grip", "Box", METAL, pos=(0, -0.09, -length * 0.05), rot=(-15, 0, 0), scale=(0.045, 0.1, 0.05)))
    if is_max:
        parts.append(prim("GoldTrim", "Box", GOLD, pos=(0, 0.055, length * 0.1), scale=(0.075, 0.012, length * 0.46)))
        parts.append(prim("GoldBand", "Cylinder", GOLD, pos=(0, 0.02, barrel_z + barrel_len * 0.3), rot=(90, 0, 0),
                          scale=(0.045, 0.02, 0.045)))
    parts.append(obj("Muzzle", pos=(0, 0.02, length * 0.3 + barrel_len)))
    parts.append(obj("ShellPoint", pos=(0.05, 0.03, length * 0.12)))
    name = model + ("_MAX" if is_max else "")
    return obj(name, components=[{"type": "GunModel", "muzzlePoint": "Muzzle", "shellPoint": "ShellPoint",
                                  "meshRenderer": "Receiver", "maxModel": is_max,
                                  "duskColor": [0.6, 0.6, 0.7, 1]}], children=parts)


def kill_cam_gun(name, sniper):
    length = 1.1 if sniper else 0.85
    gun = gun_prefab("Gun", length, METAL if not sniper else (0.3, 0.38, 0.22, 1), "bolt" if sniper else "rifle", False)
    gun["components"] = []
    # TODO: the kill-cam behaviour goes on "KillCam" once it exists; the set-up of its parts is here.
    return obj(name, children=[
        gun,
        prim("Bullet", "Capsule", (0.85, 0.65, 0.25, 1), pos=(0, 0.02, length + 0.1), rot=(90, 0, 0),
             scale=(0.03, 0.05, 0.03)),
        obj("KillCam", pos=(0.25, 0.12, length + 0.1), children=[obj("CameraMount", children=[obj("Camera")])])])


def main():
    write("Animators/PlayerBody.json", body_controller("PlayerBody"))
    write("Animators/PlayerShadow.json", body_controller("PlayerShadow"))
    write("Animators/PlayerHands.json", hands_controller())
    for skin, colours in SKINS.items():
        write(f"Prefabs/Player/Player_{skin}.prefab", body_prefab(skin, colours))
        write(f"Prefabs/Player/Hand_{skin}.prefab", hands_prefab(f"Hand_{skin}", colours, False))
        write(f"Prefabs/Player/Hand_{skin}_Mark.prefab", hands_prefab(f"Hand_{skin}_Mark", colours, True))
    write("Prefabs/Player/PlayerZiDan_Shadow.prefab",
          obj("PlayerZiDan_Shadow", rot=(90, 0, 0), components=[
              {"type": "ProjectorShadowRenderer", "isPlayerProjector": True, "textureSize": 256}]))
    for model, (length, colour, family) in GUNS.items():
        for is_max in (False, True):
            # The gun in the soldier's hand hides with him in the aiming view; the first-person copy is moved
            # to the hands' layer when it is built.
            write(f"Prefabs/Gun/{model}{'_MAX' if is_max else ''}.prefab",
                  with_layer(gun_prefab(model, length, colour, family, is_max), "FightWeaPon"))
    write("Prefabs/Gun/KillTimeGun/ModeOne_TMGun_OnKillTime.prefab", kill_cam_gun("ModeOne_TMGun_OnKillTime", False))
    write("Prefabs/Gun/KillTimeGun/ModeTwo_SniGun_OnKillTime.prefab", kill_cam_gun("ModeTwo_SniGun_OnKillTime", True))


if __name__ == "__main__":
    main()

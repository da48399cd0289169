"""The helicopter boss's content: the gunship (grey-green body, canopy, tail boom, spinning main and tail
rotors, skids, two missile pods and a chin gun that can be shot apart), its missile with a smoke trail, the
large tracer round of its gun, the screen markers (missile ring, weak-point reticle, "aim at the body" tip)
and its four effects. Called by make_enemy_content.py."""
from make_enemy_content import obj, prim, particles, write

BODY = (0.36, 0.43, 0.3, 1)        # grey-green paint
BODY_DARK = (0.22, 0.27, 0.19, 1)
CANOPY = (0.25, 0.45, 0.6, 1)
METAL = (0.15, 0.15, 0.16, 1)
POD = (0.3, 0.33, 0.28, 1)
WARHEAD = (0.85, 0.18, 0.12, 1)
ROTOR = (0.08, 0.08, 0.08, 1)
FLASH = (1.0, 0.75, 0.25, 1)
YELLOW = (1.0, 0.85, 0.1, 1)
RED = (1.0, 0.15, 0.1, 1)

# Renderer paths (below the root) that share the one flashing body material.
BODY_PARTS = ["Body/Fuselage", "Body/Nose", "Body/TailBoom", "Body/TailFin", "Body/WingL", "Body/WingR",
              "Body/EngineHump"]


def hitbox(name, part, size, pos=(0, 0, 0)):
    return obj(name, pos=pos, layer="FoeNpc", components=[
        {"type": "BoxCollider", "size": list(size)}, {"type": "EnemyHitbox", "part": part}])


def wreck(name, mesh, color, scale):
    """The hidden falling copy of a destroyed part."""
    return obj(name, active=False, layer="FoeNpc", components=[
        {"type": "Rigidbody", "mass": 40.0, "useGravity": True},
        {"type": "BoxCollider", "size": [1.0, 1.0, 1.0]}], children=[
        prim("Shell", mesh, color, scale=scale), prim("Scorch", "Box", (0.1, 0.09, 0.08, 1),
                                                       pos=(0, 0.1, 0), scale=(0.6, 0.2, 0.6))])


def pod(name, x, part):
    mesh = [prim("Tube", "Cylinder", POD, rot=(90, 0, 0), scale=(0.7, 1.0, 0.7)),
            prim("Tip1", "Sphere", WARHEAD, pos=(0.17, 0.17, 1.0), scale=(0.24, 0.24, 0.3)),
            prim("Tip2", "Sphere", WARHEAD, pos=(-0.17, -0.17, 1.0), scale=(0.24, 0.24, 0.3)),
            prim("Tip3", "Sphere", WARHEAD, pos=(0.17, -0.17, 1.0), scale=(0.24, 0.24, 0.3)),
            prim("Tip4", "Sphere", WARHEAD, pos=(-0.17, 0.17, 1.0), scale=(0.24, 0.24, 0.3))]
    return obj(name, pos=(x, -0.35, 0.6), components=[
        {"type": "BossPart", "barAnchor": name + "/BarAnchor", "weakPointAnchor": name + "/WeakPoint",
         "wreckage": name + "/Wreckage", "hasWeakPoint": True}], children=mesh + [
        hitbox("PodBox", part, (0.8, 0.8, 2.2)),
        obj("BarAnchor", pos=(0, 0.9, 0)), obj("WeakPoint", pos=(0, 0, 0.4)),
        wreck("Wreckage", "Cylinder", (0.2, 0.2, 0.18, 1), (0.7, 1.0, 0.7))])


def rotor(name, pos, axis, blades, length, speed):
    if axis == "y":
        arms = [prim("Blade%d" % i, "Box", ROTOR, rot=(0, 180.0 * i / blades, 0), scale=(length, 0.05, 0.35))
                for i in range(blades)]
        hub = prim("Hub", "Cylinder", METAL, scale=(0.45, 0.2, 0.45))
        spin = [0, 1, 0]
    else:
        arms = [prim("Blade%d" % i, "Box", ROTOR, rot=(180.0 * i / blades, 0, 0), scale=(0.05, length, 0.22))
                for i in range(blades)]
        hub = prim("Hub", "Sphere", METAL, scale=(0.2, 0.2, 0.2))
        spin = [1, 0, 0]
    return obj(name, pos=pos, components=[{"type": "HelicopterRotor", "axis": spin, "degreesPerSecond": speed}],
               children=[hub] + arms)


def helicopter():
    body = obj("Body", children=[
        prim("Fuselage", "Capsule", BODY, rot=(90, 0, 0), scale=(2.0, 2.6, 2.1)),
        prim("Nose", "Sphere", BODY, pos=(0, -0.2, 2.3), scale=(1.6, 1.5, 1.8)),
        prim("Canopy", "Sphere", CANOPY, pos=(0, 0.55, 1.7), scale=(1.2, 1.0, 1.9)),
        prim("CanopyFrame", "Box", METAL, pos=(0, 0.6, 1.75), scale=(0.08, 0.9, 1.7)),
        prim("EngineHump", "Box", BODY, pos=(0, 1.05, -0.3), scale=(1.2, 0.6, 2.2)),
        prim("TailBoom", "Cylinder", BODY, pos=(0, 0.35, -4.2), rot=(90, 0, 0), scale=(0.55, 2.6, 0.55)),
        prim("TailFin", "Box", BODY, pos=(0, 1.1, -6.6), rot=(-20, 0, 0), scale=(0.12, 1.6, 0.9)),
        prim("WingL", "Box", BODY, pos=(-1.4, -0.15, 0.5), scale=(1.6, 0.12, 0.8)),
        prim("WingR", "Box", BODY, pos=(1.4, -0.15, 0.5), scale=(1.6, 0.12, 0.8)),
        prim("StarL", "Cylinder", (0.85, 0.85, 0.8, 1), pos=(-1.06, 0.1, -1.0), rot=(0, 0, 90),
             scale=(0.6, 0.01, 0.6)),
        prim("StarR", "Cylinder", (0.85, 0.85, 0.8, 1), pos=(1.06, 0.1, -1.0), rot=(0, 0, 90),
             scale=(0.6, 0.01, 0.6)),
        prim("SkidL", "Box", METAL, pos=(-0.9, -1.55, 0.2), scale=(0.1, 0.1, 3.4)),
        prim("SkidR", "Box", METAL, pos=(0.9, -1.55, 0.2), scale=(0.1, 0.1, 3.4)),
        prim("StrutLF", "Box", METAL, pos=(-0.8, -1.25, 1.0), rot=(0, 0, 20), scale=(0.08, 0.6, 0.08)),
        prim("StrutLB", "Box", METAL, pos=(-0.8, -1.25, -0.6), rot=(0, 0, 20), scale=(0.08, 0.6, 0.08)),
        prim("StrutRF", "Box", METAL, pos=(0.8, -1.25, 1.0), rot=(0, 0, -20), scale=(0.08, 0.6, 0.08)),
        prim("StrutRB", "Box", METAL, pos=(0.8, -1.25, -0.6), rot=(0, 0, -20), scale=(0.08, 0.6, 0.08)),
        prim("Mast", "Cylinder", METAL, pos=(0, 1.55, -0.2), scale=(0.2, 0.25, 0.2)),
        rotor("MainRotor", (0, 1.85, -0.2), "y", 4, 9.0, 1440),
        rotor("TailRotor", (0.35, 1.1, -6.7), "x", 2, 2.2, 2160),
        obj("FirePoints", children=[obj("L0", pos=(-1.9, -0.2, 1.8)), obj("L1", pos=(-1.5, -0.5, 1.8)),
                                    obj("R0", pos=(1.9, -0.2, 1.8)), obj("R1", pos=(1.5, -0.5, 1.8))]),
        hitbox("BodyBox", 0, (2.2, 2.4, 5.6), pos=(0, 0.1, 0.4)),
        hitbox("TailBox", 0, (0.7, 0.9, 5.2), pos=(0, 0.4, -4.4)),
    ])
    gun = obj("LowerGun", pos=(0, -1.0, 2.4), components=[
        {"type": "BossPart", "barAnchor": "LowerGun/BarAnchor", "weakPointAnchor": "LowerGun/WeakPoint",
         "wreckage": "LowerGun/Wreckage", "hasWeakPoint": True}], children=[
        prim("Turret", "Sphere", BODY_DARK, scale=(0.8, 0.7, 0.8)),
        prim("Barrel", "Cylinder", METAL, pos=(0, -0.05, 0.9), rot=(90, 0, 0), scale=(0.16, 0.7, 0.16)),
        obj("Muzzle", pos=(0, -0.05, 1.65), components=[
            {"type": "MuzzleFlash", "duration": 1.8, "flash": "LowerGun/Muzzle/Flash"}], children=[
            prim("Flash", "Sphere", FLASH, scale=(0.45, 0.45, 0.8), shader="Unlit", active=False)]),
        hitbox("GunBox", 4, (0.9, 0.8, 1.8), pos=(0, 0, 0.5)),
        obj("BarAnchor", pos=(0, -0.8, 0)), obj("WeakPoint", pos=(0, 0, 0.2)),
        wreck("Wreckage", "Sphere", (0.2, 0.2, 0.18, 1), (0.8, 0.7, 0.8))])
    unit = {"type": "BossEnemyUnit", "muzzle": "LowerGun/Muzzle", "muzzleFlash": "LowerGun/Muzzle",
            "overlayAnchor": "OverlayAnchor", "chest": "Body", "mainBody": "Body",
            "leftFirePoints": ["Body/FirePoints/L0", "Body/FirePoints/L1"],
            "rightFirePoints": ["Body/FirePoints/R0", "Body/FirePoints/R1"], "warningAnchor": "WarningAnchor",
            "leftPod": "LeftPod", "rightPod": "RightPod", "lowerGun": "LowerGun", "bodyRenderers": BODY_PARTS}
    return obj("Evildoer_Heli", components=[unit, {"type": "OffscreenTracker"}], children=[
        body, pod("LeftPod", -2.1, 1), pod("RightPod", 2.1, 2), gun,
        obj("WarningAnchor", pos=(0, 3.0, 0)), obj("OverlayAnchor", pos=(0, 3.2, 0))])


def missile():
    smoke = particles((0.75, 0.75, 0.72, 0.6), 0, (0.1, 0.4), (0.25, 0.5), (0.5, 0.9), loop=True, rate=60,
                      gravity=-0.05, duration=1.0)
    # On the enemies' layer, so missiles of one volley fly through each other and through the boss.
    return obj("FoeMissileProjectile", layer="FoeNpc", components=[
        {"type": "SphereCollider", "radius": 0.3, "isTrigger": True},
        {"type": "Rigidbody", "mass": 1.0, "useGravity": False, "isKinematic": True},
        {"type": "EnemyHitbox", "missile": True, "part": 0},
        {"type": "BossMissile", "trail": "Trail"}], children=[
        prim("Shell", "Cylinder", (0.85, 0.85, 0.82, 1), rot=(90, 0, 0), scale=(0.16, 0.45, 0.16)),
        prim("Head", "Sphere", WARHEAD, pos=(0, 0, 0.45), scale=(0.17, 0.17, 0.25)),
        prim("FinA", "Box", METAL, pos=(0, 0, -0.38), scale=(0.45, 0.03, 0.15)),
        prim("FinB", "Box", METAL, pos=(0, 0, -0.38), scale=(0.03, 0.45, 0.15)),
        prim("Flame", "Sphere", FLASH, pos=(0, 0, -0.55), scale=(0.14, 0.14, 0.3), shader="Unlit"),
        obj("Trail", pos=(0, 0, -0.6), components=[smoke]),
        obj("ShotBox", layer="FoeNpc", components=[{"type": "SphereCollider", "radius": 0.45},
                                                   {"type": "EnemyHitbox", "missile": True, "part": 0}])])


def gun_round():
    return obj("FoeZiDan_Boss_Two", components=[{"type": "BossBullet"}], children=[
        prim("Tracer", "Capsule", (1.0, 0.55, 0.15, 1), rot=(90, 0, 0), scale=(0.05, 0.3, 0.05), shader="Unlit")])


def rect(size, pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": list(size),
            "anchoredPosition": list(pos)}


def image(color):
    return {"type": "Image", "color": list(color), "raycastTarget": False}


def reticle(name, color, size, thick, marker):
    """A square ring of four bars with corner ticks, drawn by one parent image group."""
    h = size / 2.0 - thick / 2.0
    bars = [obj("Top", layer=5, components=[rect((size, thick), (0, h)), image(color)]),
            obj("Bottom", layer=5, components=[rect((size, thick), (0, -h)), image(color)]),
            obj("Left", layer=5, components=[rect((thick, size), (-h, 0)), image(color)]),
            obj("Right", layer=5, components=[rect((thick, size), (h, 0)), image(color)]),
            obj("Dot", layer=5, components=[rect((thick * 1.5, thick * 1.5)), image(color)])]
    return obj(name, layer=5, components=[rect((size, size))] + marker, children=bars)


def weak_point():
    # The marker fades the ring's bars together with its main image (the centre dot).
    r = reticle("Ring", YELLOW, 90, 8, [])
    return obj("DisPlayFoeWeakness", layer=5, components=[
        rect((90, 90)), {"type": "BossWeakPointMarker", "image": "Ring/Dot", "showSeconds": 2.0}], children=[r])


def missile_tip():
    return reticle("Show_Tip_FoeMissile", RED, 110, 10, [{"type": "MissileWarningMarker"}])


def body_tip():
    arrow = [obj("Shaft", layer=5, components=[rect((16, 50), (0, 30)), image(YELLOW)]),
             obj("HeadL", layer=5, components=[rect((12, 40), (-12, 6)), image(YELLOW)]),
             obj("HeadR", layer=5, components=[rect((12, 40), (12, 6)), image(YELLOW)])]
    return obj("Foe_ShowNoBody_Tips", layer=5, components=[rect((80, 100))], children=arrow)


def scene_effect(name, parts, life, size=1.0):
    return obj(name, components=[{"type": "SceneEffect", "lifeTime": life, "oneShot": False, "poolKey": name,
                                  "sizeFactor": size}, parts[0]],
               children=[obj("Part%d" % i, components=[p]) for i, p in enumerate(parts[1:])])


def effects():
    spark = particles((1.0, 0.85, 0.4, 1), 12, (3, 7), (0.06, 0.14), (0.12, 0.3), gravity=0.8)
    fire = particles((1.0, 0.55, 0.12, 1), 90, (6, 14), (0.8, 1.8), (0.5, 1.1), gravity=0.2)
    smoke = particles((0.2, 0.18, 0.17, 0.8), 40, (2, 5), (1.5, 3.0), (1.0, 2.0), gravity=-0.1)
    blast = particles((1.0, 0.6, 0.15, 1), 50, (4, 9), (0.4, 0.9), (0.4, 0.8), gravity=0.3)
    dust = particles((0.55, 0.5, 0.42, 0.8), 10, (1, 3), (0.15, 0.3), (0.3, 0.6), gravity=0.6)
    return {
        "spEff_Obj_Attack": scene_effect("spEff_Obj_Attack", [spark], 0.5),
        "spEff_Boss_Obj_death": scene_effect("spEff_Boss_Obj_death", [fire, smoke], 3.0, 2.0),
        "spEff_Boss_missile_death": scene_effect("spEff_Boss_missile_death", [blast, smoke], 1.5),
        "EffectObj_Boss_Mi28_Attack": scene_effect("EffectObj_Boss_Mi28_Attack", [dust, spark], 0.6),
    }


def write_boss_content():
    write("Prefabs/Evildoer/Evildoer_Heli.prefab", helicopter())
    write("Prefabs/ZiDan/FoeMissileProjectile.prefab", missile())
    write("Prefabs/ZiDan/FoeZiDan_Boss_Two.prefab", gun_round())
    write("Prefabs/ShowHp/Show_Tip_FoeMissile.prefab", missile_tip())
    write("Prefabs/ShowHp/DisPlayFoeWeakness.prefab", weak_point())
    write("Prefabs/ShowHp/Foe_ShowNoBody_Tips.prefab", body_tip())
    for name, effect in effects().items():
        write("Prefabs/Effect/%s.prefab" % name, effect)

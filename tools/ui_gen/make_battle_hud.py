#!/usr/bin/env python3
"""Writes the battle HUD template content/Prefabs/UI/BattleView/ui_window_battleview.prefab.

Run from the repository root: python3 tools/ui_gen/make_battle_hud.py, then rebuild the bundles.
The canvas is 1080 x 1920 reference units (matched on width), so half of every size is a pixel at 540 x 960.
Texts the view sets from the language table are left as short stand-ins here; the view overwrites them.
"""
import json
import os

OUT = os.path.join("content", "Prefabs", "UI", "BattleView", "ui_window_battleview.prefab")

WHITE = "#FFFFFFFF"
CLEAR = "#00000000"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max if anchor_max is not None else anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


STRETCH = {"type": "RectTransform", "stretch": True}

# From the banner level on a banner and its backdrop (ui_bannerbgview, 170 units high) take the bottom of the
# screen in battle; the bottom controls stand above that band at every level, so nothing moves when it shows.
BANNER_BAND = 170
BOTTOM = BANNER_BAND + 20


def image(color=WHITE, sprite=None, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def filled(color, amount=1.0, method="Horizontal", sprite=None):
    return image(color, sprite, imageType="Filled", fillMethod=method, fillOrigin=0, fillAmount=amount)


def text(value, size=40, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "horizontalOverflow": "Overflow", "raycastTarget": False}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def punch(trigger, state, peak, duration):
    """An animator whose trigger plays a scale punch 1 -> peak -> 1."""
    return {"type": "UiAnimator", "states": [
        {"name": state, "duration": duration,
         "tracks": [{"property": "scale", "keys": [[0, 1], [0.4, peak], [1, 1]]}]}],
        "triggers": {trigger: state}}


def bar(name, rt, fill_name, fill_color, back="#00000099", amount=1.0, children=None, active=True):
    """A bar: its background, the fill stretched over it, and any children on top."""
    kids = [node(fill_name, [STRETCH, filled(fill_color, amount)])] + (children or [])
    return node(name, [rt, image(back)], kids, active)


def ticks(length, thick, color=WHITE):
    """Four ticks on the edges of the parent, so that they spread as the parent grows."""
    out = []
    for side, (amin, amax, piv, size) in {
        "Top": ((0.5, 1), (0.5, 1), (0.5, 1), (thick, length)),
        "Bottom": ((0.5, 0), (0.5, 0), (0.5, 0), (thick, length)),
        "Left": ((0, 0.5), (0, 0.5), (0, 0.5), (length, thick)),
        "Right": ((1, 0.5), (1, 0.5), (1, 0.5), (length, thick)),
    }.items():
        out.append(node("Tick" + side, [rect(amin, amax, piv, (0, 0), size), image(color)]))
    return out


def crosshairs():
    # The automatic crosshair's own picture is a fill of 0 (it draws nothing); its ticks and dot show it.
    auto = node("AutoCrosshair", [rect(size=(70, 70)), filled(WHITE, 0.0, "Radial360")],
                ticks(22, 6) + [node("Dot", [rect(size=(8, 8)), image(WHITE)])])
    sniper = node("SniperCrosshair", [rect(size=(200, 200)), filled(WHITE, 0.0, "Radial360"),
                                      punch("shoot", "Shoot", 1.25, 0.2)],
                  ticks(60, 6) + [node("Dot", [rect(size=(10, 10)), image(WHITE)]),
                                  node("ReleaseHint", [rect(pos=(0, -170), size=(600, 60)),
                                                       text("Release to shoot", 38)])],
                  active=False)
    scope = node("ScopeCrosshair", [rect(size=(1080, 1080)), filled(WHITE, 0.0, "Radial360")],
                 [node("Horizontal", [rect(size=(1000, 4)), image("#000000DD")]),
                  node("Vertical", [rect(size=(4, 1000)), image("#000000DD")]),
                  node("Dot", [rect(size=(12, 12)), image("#FF3030FF")])], active=False)
    aim = node("AimMark", [rect(size=(30, 30)), image("#FF3030FF")])
    zoom = node("ZoomText", [rect(pos=(150, 120), size=(160, 60)), text("x4", 40)], active=False)
    cooldown = bar("SniperCooldown", rect(pos=(0, -220), size=(240, 26)), "CooldownFill", "#FFD24AFF",
                   children=[node("CooldownText", [rect(pos=(0, -40), size=(200, 50)), text("1s", 36)])],
                   active=False)
    reload = bar("ReloadBar", rect(pos=(0, -150), size=(300, 30)), "ReloadFill", "#F0A030FF",
                 children=[node("ReloadText", [rect(pos=(0, -44), size=(400, 50)), text("Reload 1.5", 36)])],
                 active=False)
    return node("CrosshairParent", [rect(size=(0, 0))], [auto, sniper, scope, aim, zoom, cooldown, reload])


def top_group():
    hp = bar("HpBar", rect((0, 1), (0, 1), (0, 1), (150, -40), (360, 56)), "HpFill", "#3FD15AFF",
             back="#1B2530CC", amount=0.92,
             children=[node("HpFlash", [STRETCH, image("#FF3B3B00")]),
                       node("HpText", [STRETCH, text("100/100", 38)])])
    portrait = node("Portrait", [rect((0, 1), (0, 1), (0, 1), (24, -24), (110, 110)),
                                 image(WHITE, "Head_Recruit", preserveAspect=True)])
    invincible = node("InvincibleGroup", [rect((0, 1), (0, 1), (0, 1), (150, -110), (360, 40))],
                      [bar("Bar", STRETCH, "InvincibleFill", "#4AC8FFFF", amount=0.0,
                           children=[node("InvincibleLabel", [STRETCH, text("Invincible>>", 30)])])],
                      active=False)
    skill = node("SkillInvincible", [rect((0, 1), (0, 1), (0, 1), (150, -160), (360, 40))],
                 [bar("Bar", STRETCH, "SkillInvincibleFill", "#B070FFFF",
                      children=[node("SkillInvincibleLabel", [STRETCH, text("Shield", 30)])])],
                 active=False)
    level = node("LevelText", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -110), (300, 60)), text("Level 1", 44)])
    kills = node("Kills", [rect((1, 1), (1, 1), (1, 1), (-160, -40), (280, 56))],
                 [bar("KillBar", STRETCH, "KillFill", "#F07030FF", back="#1B2530CC", amount=0.0,
                      children=[node("KillText", [STRETCH, text("0/0", 38)])])])
    boss = node("BossLifeGroup", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -170), (640, 110))],
                [node("BossFrame", [rect((0, 0.5), (0, 0.5), (0, 0.5), (110, 0), (520, 50)),
                                    filled("#FFFFFF66", 1.0)],
                      [bar("BossBar", rect(size=(500, 34)), "BossFill", "#E02828FF")]),
                 node("BossPortrait", [rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (100, 100)),
                                       image("#8A1C1CFF")],
                      [node("Mark", [rect(size=(60, 60)), image("#FFD24AFF")])])], active=False)
    gold = node("GoldGroup", [rect((1, 1), (1, 1), (1, 1), (-160, -110), (220, 60))],
                [node("GoldIcon", [rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (56, 56)),
                                   image(WHITE, "Icon_Gold")]),
                 node("GoldText", [rect((0, 0.5), (1, 0.5), (0, 0.5), (70, 0), (-70, 56)),
                                   text("0", 40, align="MiddleLeft"), punch("scale", "Scale", 1.3, 0.25)])])
    pause = node("PauseButton", [rect((1, 1), (1, 1), (1, 1), (-24, -24), (110, 110)),
                                 image("#1B2530CC", raycast=True), {"type": "Button"}],
                 [node("Label", [STRETCH, text("II", 52)])])
    return node("TopGroup", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 300))],
                [portrait, hp, invincible, skill, level, kills, boss, gold, pause])


def banners():
    headshot = node("HeadshotGroup", [rect(pos=(0, 330), size=(560, 150))],
                    [node("Background", [STRETCH, image("#00000000")]),
                     node("Icon", [rect((0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (110, 110)), image("#E02828FF")],
                          [node("Cross", [rect(size=(60, 12)), image(WHITE)])]),
                     node("Label", [rect(pos=(60, 34), size=(400, 50)), text("Headshot", 40, "#FFD24A00")]),
                     node("Bonus", [rect(pos=(0, -30), size=(160, 50)), text("X2", 40, "#FFFFFF00")]),
                     node("Count", [rect(pos=(170, -30), size=(160, 50)), text("X1", 40, "#FFFFFF00")])])
    combo = node("ComboGroup", [rect((0, 0.5), (0, 0.5), (0, 0.5), (30, 240), (260, 110))],
                 [node("ComboText", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 70)),
                                     text("x2", 56, "#FFD24AFF", "MiddleLeft"), punch("scale", "Scale", 1.3, 0.2)]),
                  node("ComboBack", [rect((0, 0), (0, 0), (0, 0), (0, 6), (227, 16)), image("#00000099")],
                       [node("ComboBar", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                           "pivot": [0, 0.5], "offsetMin": [0, 0], "offsetMax": [0, 0]},
                                          image("#FFD24AFF")])])], active=False)
    tip = node("TipGroup", [rect(pos=(0, 520), size=(900, 90))],
               [node("TipBackground", [STRETCH, image("#00000000")]),
                node("TipText", [STRETCH, text("", 40, "#FFFFFF00")])], active=False)
    warning = node("BossWarning", [rect(pos=(0, 420), size=(760, 130)), image("#C81E1ECC")],
                   [node("Label", [STRETCH, text("WARNING", 72, "#FFFFFFFF")])], active=False)
    return [headshot, combo, tip, warning]


def controls():
    def pad(name, side, label):
        x = 30 if side == 0 else -30
        return node(name, [rect((side, 0.5), (side, 0.5), (side, 0.5), (x, -120), (170, 170)),
                           image("#2F6FD0CC", raycast=True), {"type": "Button"},
                           punch("Pressed", "Pressed", 0.88, 0.15)],
                    [node("Label", [STRETCH, text(label, 64)])], active=False)

    def cover_tip(name, side, label_name, label):
        x = 30 if side == 0 else -30
        return node(name, [rect((side, 0.5), (side, 0.5), (side, 0.5), (x, 60), (300, 70)), image("#000000AA")],
                    [node(label_name, [STRETCH, text(label, 34)])], active=False)

    def slot(name, x, icon_name, picture_name, outline_name, ammo_name, infinity_name, gun):
        return node(name, [rect((0, 0), (0, 0), (0, 0), (x, 0), (200, 200))],
                    [node(outline_name, [STRETCH, image("#FFD24AFF")]),
                     node("Back", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-12, -12)), image("#1B2530EE")]),
                     node(icon_name, [rect(pos=(0, 24), size=(128, 128)), image(WHITE, gun, preserveAspect=True)]),
                     node(picture_name, [rect(pos=(0, 24), size=(128, 128)), {"type": "RawImage", "color": WHITE,
                                                                              "raycastTarget": False}],
                          active=False),
                     node(ammo_name, [rect((0, 0), (1, 0), (0.5, 0), (0, 8), (0, 50)), text("30/30", 38)]),
                     node(infinity_name, [rect((0, 0), (1, 0), (0.5, 0), (0, 8), (0, 50)), text("INF", 38)],
                          active=False)])

    # Pivoted at their centres: the tutorial's highlight centres its hole on a target's position.
    def slot_button(name, x, animator, active=True, children=None):
        return node(name, [rect((0, 0), (0, 0), (0.5, 0.5), (x + 100, 100), (200, 200)), image("#FFFFFF10", raycast=True),
                           {"type": "Button"}, punch("Pressed", "Pressed", 0.9, 0.15)], children, active)

    weapons = node("WeaponPanel", [rect((0, 0), (0, 0), (0, 0), (30, BOTTOM), (420, 260))],
                   [slot("MainSlot", 0, "MainIcon", "MainPicture", "MainOutline", "MainAmmoText", "MainInfinity",
                         "GunIcon_AK47"),
                    slot("SecondSlot", 220, "SecondIcon", "SecondPicture", "SecondOutline", "SecondAmmoText",
                         "SecondInfinity", "GunIcon_AWM"),
                    # The buttons over the slots: a tap on the gun not in hand switches to it.
                    node("WeaponButtons", [STRETCH], [
                        slot_button("MainWeaponButton", 0, "main", active=False),
                        slot_button("SecondWeaponButton", 220, "second"),
                        node("LockedSecondButton", [rect((0, 0), (0, 0), (0.5, 0.5), (320, 100), (200, 200)),
                                                    image("#000000C0", raycast=True), {"type": "Button"}],
                             [node("Lock", [rect(pos=(0, 30), size=(90, 90)), image(WHITE, "Icon_Lock")]),
                              node("LockedWeaponLabel", [rect((0, 0), (1, 0), (0.5, 0), (0, 10), (0, 50)),
                                                         text("Locked", 32)])], active=False),
                        node("WeaponChangeLabel", [rect((0, 1), (1, 1), (0.5, 0), (0, 4), (0, 50)),
                                                   text("Switch weapon", 34)])])])
    reload = node("ReloadButton", [rect((1, 0), (1, 0), (1, 0), (-30, BOTTOM), (220, 220)),
                                   image("#D08A20DD", raycast=True), {"type": "Button"},
                                   punch("Pressed", "Pressed", 0.88, 0.15)],
                  [node("ReloadLabel", [STRETCH, text("Reload", 44)])])
    return [pad("LeftCoverPad", 0, "<"), pad("RightCoverPad", 1, ">"),
            cover_tip("LeftCoverTip", 0, "CoverChangeLabel", "Change cover"),
            cover_tip("RightCoverTip", 1, "Arrow", ">>>"), weapons, reload]


def main():
    children = [
        # The overlays' containers first: their copies draw under the HUD and never take a touch from the pad.
        node("LifeBars", [STRETCH]),
        node("EnemyArrows", [STRETCH]),
        node("DamageIndicators", [STRETCH]),
        # The fire pad covers the whole screen under the controls; it draws nothing.
        node("FirePad", [STRETCH, {"type": "RaycastGraphic", "raycastTarget": True}, {"type": "PointerEventRelay"}]),
        node("ScreenFlash", [STRETCH, image("#FF1E1E00")]),
        node("CrackedScreen", [rect(size=(640, 640)), image("#E8EEF4FF")],
             [node("Crack" + str(i), [rect(pos=(0, 0), size=(600, 8)), image("#8090A0FF")]) for i in range(3)],
             active=False),
        crosshairs(),
        top_group(),
    ] + banners() + controls() + [
        # Blocks every touch while the battle-start offer or a lesson owns the screen.
        node("InputMask", [STRETCH, image("#00000001", raycast=True)], active=False),
    ]
    # The cracks lie at three angles.
    for crack, angle in zip(children[5]["children"], (20, 75, 140)):
        crack["transform"] = {"rotation": [0, 0, angle]}

    T = "TopGroup/"
    C = "CrosshairParent/"
    W = "WeaponPanel/"
    host = {
        "type": "BattleHudViewHost", "title": T + "LevelText",
        "topGroup": "TopGroup", "crosshairParent": "CrosshairParent", "reloadBar": C + "ReloadBar",
        "sniperCooldown": C + "SniperCooldown", "headshotGroup": "HeadshotGroup",
        "invincibleGroup": T + "InvincibleGroup", "skillInvincible": T + "SkillInvincible",
        "comboGroup": "ComboGroup", "comboBar": "ComboGroup/ComboBack/ComboBar", "tipGroup": "TipGroup",
        "bossTopGroup": T + "Kills", "bossLifeGroup": T + "BossLifeGroup",
        "bossPortrait": T + "BossLifeGroup/BossPortrait", "leftCoverTip": "LeftCoverTip",
        "rightCoverTip": "RightCoverTip", "inputMask": "InputMask", "lifeBars": "LifeBars",
        "enemyArrows": "EnemyArrows", "damageIndicators": "DamageIndicators", "goldAnchor": T + "GoldGroup/GoldIcon",
        "battleWidgets": [W + "WeaponButtons", "ReloadButton", T + "GoldGroup"],
        "levelText": T + "LevelText", "hpText": T + "HpBar/HpText", "mainAmmoText": W + "MainSlot/MainAmmoText",
        "secondAmmoText": W + "SecondSlot/SecondAmmoText", "mainInfinity": W + "MainSlot/MainInfinity",
        "secondInfinity": W + "SecondSlot/SecondInfinity", "reloadText": C + "ReloadBar/ReloadText",
        "killText": T + "Kills/KillBar/KillText", "goldText": T + "GoldGroup/GoldText", "zoomText": C + "ZoomText",
        "cooldownText": C + "SniperCooldown/CooldownText", "headshotLabel": "HeadshotGroup/Label",
        "headshotBonus": "HeadshotGroup/Bonus", "headshotCount": "HeadshotGroup/Count",
        "comboText": "ComboGroup/ComboText", "tipText": "TipGroup/TipText",
        "releaseHint": C + "SniperCrosshair/ReleaseHint", "weaponChangeLabel": W + "WeaponButtons/WeaponChangeLabel",
        "coverChangeLabel": "LeftCoverTip/CoverChangeLabel", "reloadLabel": "ReloadButton/ReloadLabel",
        "invincibleLabel": T + "InvincibleGroup/Bar/InvincibleLabel",
        "skillInvincibleLabel": T + "SkillInvincible/Bar/SkillInvincibleLabel",
        "lockedWeaponLabel": W + "WeaponButtons/LockedSecondButton/LockedWeaponLabel",
        "hpFill": T + "HpBar/HpFill", "hpFlash": T + "HpBar/HpFlash", "screenFlash": "ScreenFlash",
        "killFill": T + "Kills/KillBar/KillFill", "reloadFill": C + "ReloadBar/ReloadFill",
        "autoCrosshair": C + "AutoCrosshair", "sniperCrosshair": C + "SniperCrosshair",
        "scopeCrosshair": C + "ScopeCrosshair", "aimMark": C + "AimMark",
        "cooldownFill": C + "SniperCooldown/CooldownFill", "invincibleFill": T + "InvincibleGroup/Bar/InvincibleFill",
        "skillInvincibleFill": T + "SkillInvincible/Bar/SkillInvincibleFill", "crackedScreen": "CrackedScreen",
        "portrait": T + "Portrait", "headshotBackground": "HeadshotGroup/Background",
        "headshotIcon": "HeadshotGroup/Icon", "tipBackground": "TipGroup/TipBackground",
        "bossWarning": "BossWarning", "bossFrameFill": T + "BossLifeGroup/BossFrame",
        "bossFill": T + "BossLifeGroup/BossFrame/BossBar/BossFill",
        "mainIcon": W + "MainSlot/MainIcon", "secondIcon": W + "SecondSlot/SecondIcon",
        "mainPicture": W + "MainSlot/MainPicture", "secondPicture": W + "SecondSlot/SecondPicture",
        "mainOutline": W + "MainSlot/MainOutline", "secondOutline": W + "SecondSlot/SecondOutline",
        "firePad": "FirePad", "leftCoverPad": "LeftCoverPad", "rightCoverPad": "RightCoverPad",
        "reloadButton": "ReloadButton", "mainWeaponButton": W + "WeaponButtons/MainWeaponButton",
        "secondWeaponButton": W + "WeaponButtons/SecondWeaponButton", "lockedSecondButton": W + "WeaponButtons/LockedSecondButton",
        "pauseButton": T + "PauseButton",
        "goldAnimator": T + "GoldGroup/GoldText", "sniperAnimator": C + "SniperCrosshair",
        "comboAnimator": "ComboGroup/ComboText", "leftCoverAnimator": "LeftCoverPad",
        "rightCoverAnimator": "RightCoverPad", "reloadAnimator": "ReloadButton",
        "mainWeaponAnimator": W + "WeaponButtons/MainWeaponButton", "secondWeaponAnimator": W + "WeaponButtons/SecondWeaponButton",
        "portraits": ["Head_Recruit", "Head_Ranger", "Head_Valkyrie"],
    }
    root = {"name": "ui_window_battleview", "layer": 5, "components": [STRETCH, host], "children": children}
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the pause, revive and result panel templates (flat coloured panels, 1080x1920 reference)."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Prefabs", "UI")

FRAME = "#26344AFF"
HEADER = "#3B82C4FF"
GREEN = "#2E9E5BFF"
ORANGE = "#E08A1EFF"
GREY = "#5A6472FF"
RED = "#C0392BFF"
GOLD = "#F2C230FF"
PURPLE = "#8E44ADFF"
WHITE = "#FFFFFF"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "stretch": True}


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name, "components": [transform] + list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(color, raycast=True, **extra):
    c = {"type": "Image", "color": color}
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size=44, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "raycastTarget": False}


def label(name, value, pos=(0, 0), size=(600, 80), font=44, color=WHITE, align="MiddleCenter", active=True):
    return node(name, rect(pos, size), [text(value, font, color, align)], active=active)


def button(name, caption, pos, size=(520, 120), color=GREEN, caption_name="Caption", font=44, children=(),
           active=True):
    kids = [node(caption_name, stretch(), [text(caption, font)])] + list(children)
    return node(name, rect(pos, size), [image(color), {"type": "Button"}], kids, active=active)


def panel(name, host, frame_size, title, frame_children, extra_children=()):
    frame = node("Frame", rect((0, 0), frame_size), [image(FRAME)], [
        node("Header", rect((0, 0), (0, 150), (0.5, 1), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
             [image(HEADER, raycast=False)], [node("Title", stretch(), [text(title, 60)])]),
    ] + list(frame_children))
    return {"name": name, "layer": 5, "components": [stretch(), host],
            "children": [node("Dim", stretch(), [image([0.02, 0.03, 0.06, 0.6])]), frame] + list(extra_children)}


def switch_row(name, caption, y):
    on = button("On", "ON", (170, 0), (200, 100), GREEN, font=40)
    off = button("Off", "OFF", (170, 0), (200, 100), GREY, font=40)
    return node(name, rect((0, y), (800, 110)), [], [
        label("Label", caption, (-200, 0), (400, 100), 46, align="MiddleLeft"), on, off])


def slider_row(name, caption, y):
    bar = node("Slider", rect((0, -40), (600, 40)), [
        image(GREY), {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
                      "fillRect": "Frame/%s/Slider/Fill" % name, "handleRect": "Frame/%s/Slider/Handle" % name}], [
        node("Fill", rect((0, 0), (0, 0), (0, 0), (0, 0.5)) | {"anchorMin": [0, 0], "anchorMax": [0.5, 1]},
             [image(HEADER, raycast=False)]),
        node("Handle", rect((0, 0), (50, 70)), [image(WHITE, raycast=False)]),
    ])
    return node(name, rect((0, y), (800, 150)), [], [
        label("Label", caption, (-150, 35), (500, 70), 42, align="MiddleLeft"),
        label("Value", "0.50", (320, 35), (160, 70), 42, GOLD, "MiddleRight"), bar])


def pause_view():
    host = {"type": "PauseViewHost", "title": "Frame/Header/Title",
            "soundOn": "Frame/Sound/On", "soundOff": "Frame/Sound/Off",
            "musicOn": "Frame/Music/On", "musicOff": "Frame/Music/Off",
            "shakeOn": "Frame/Vibration/On", "shakeOff": "Frame/Vibration/Off",
            "cameraSlider": "Frame/Sensitivity/Slider", "cameraText": "Frame/Sensitivity/Value",
            "sniperSlider": "Frame/ScopeSensitivity/Slider", "sniperText": "Frame/ScopeSensitivity/Value",
            "continueButton": "Frame/Continue", "backButton": "Frame/Back"}
    return panel("ui_window_pauseview", host, (900, 1300), "Paused", [
        switch_row("Sound", "Sound", 380),
        switch_row("Music", "Music", 250),
        switch_row("Vibration", "Vibration", 120),
        slider_row("Sensitivity", "Sensitivity", -40),
        slider_row("ScopeSensitivity", "Scope sensitivity", -210),
        button("Continue", "Continue", (0, -390), (560, 120), GREEN),
        button("Back", "Main menu", (0, -540), (560, 110), GREY),
    ])


def revive_view():
    host = {"type": "ReviveViewHost", "title": "Frame/Header/Title", "closeButton": "Frame/Close",
            "normalGroup": "Frame/Normal", "ring": "Frame/Normal/Ring", "countdownText": "Frame/Normal/Ring/Count",
            "videoButton": "Frame/Normal/Video", "videoCaption": "Frame/Normal/Video/Caption",
            "diamondButton": "Frame/Normal/Diamonds", "diamondCaption": "Frame/Normal/Diamonds/Caption",
            "priceText": "Frame/Normal/Diamonds/Price",
            "giveUpButton": "Frame/Normal/GiveUp", "giveUpCaption": "Frame/Normal/GiveUp/Caption",
            "freeGroup": "Frame/Free", "freeTitle": "Frame/Free/Title", "freeDescription": "Frame/Free/Description",
            "freeButton": "Frame/Free/Button", "freeCaption": "Frame/Free/Button/Caption",
            "ticker": "Ticker"}
    ring = node("Ring", rect((0, 250), (300, 300)), [
        image(ORANGE, raycast=False, imageType="Filled", fillMethod="Radial360", fillAmount=1)], [
        node("Inner", rect((0, 0), (230, 230)), [image(FRAME, raycast=False)]),
        label("Count", "8", (0, 0), (220, 200), 120),
    ])
    giveup = node("GiveUp", rect((0, -420), (400, 90)), [image([0, 0, 0, 0]), {"type": "Button"}], [
        node("Caption", stretch(), [text("No, thanks", 40, "#C8D0DCFF")])], active=False)
    normal = node("Normal", stretch(), [], [
        ring,
        button("Video", "Watch a video to revive", (0, 0), (640, 130), GREEN),
        button("Diamonds", "Revive", (0, -160), (640, 130), PURPLE, children=[
            node("Price", rect((250, 0), (120, 80)), [text("10", 44, GOLD)])]),
        giveup,
    ], active=False)
    free = node("Free", stretch(), [], [
        label("Title", "Free revive", (0, 200), (760, 100), 58, GOLD),
        label("Description", "This revive is on us!", (0, 60), (760, 120), 44),
        button("Button", "Revive", (0, -150), (560, 140), GREEN),
    ], active=False)
    close = button("Close", "X", (-20, -20), (110, 110), RED, font=56)
    close["components"][0] |= {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1]}
    ticker = node("Ticker", rect((0, 0), (0, 0)), [
        {"type": "CountdownTicker", "step": 1.0, "scaledTime": True, "steppedMode": True}])
    return panel("ui_window_continueview", host, (900, 1100), "Revive?", [normal, free, close], [ticker])


def result_view():
    host = {"type": "ResultViewHost", "title": "Frame/Header/Title", "inputMask": "InputMask",
            "victoryIcon": "Frame/VictoryIcon", "victoryGroup": "Frame/Victory", "defeatMark": "Frame/Defeat",
            "trialGroup": "Frame/Trial", "weaponName": "Frame/Trial/Name",
            "trialVideoButton": "Frame/Trial/Video", "trialVideoCaption": "Frame/Trial/Video/Caption",
            "backGroup": "Frame/BackGroup", "backButton": "Frame/BackGroup/Back",
            "backCaption": "Frame/BackGroup/Back/Caption",
            "declineButton": "Frame/Decline", "declineCaption": "Frame/Decline/Caption",
            "underline": "Frame/Decline/Underline",
            "diamondVideoButton": "Frame/Victory/DiamondVideo",
            "diamondVideoCaption": "Frame/Victory/DiamondVideo/Caption",
            "piggyButton": "Frame/Victory/PiggyButton", "piggy": "Frame/Victory/Piggy",
            "piggyAnimator": "Frame/Victory/Piggy", "piggyTotalText": "Frame/Victory/Piggy/Total",
            "rolledText": "Frame/Victory/Rolled",
            "killCaption": "Frame/Lines/Kills/Caption", "killValue": "Frame/Lines/Kills/Value",
            "headshotCaption": "Frame/Lines/Headshots/Caption", "headshotValue": "Frame/Lines/Headshots/Value",
            "totalCaption": "Frame/Lines/Total/Caption", "totalValue": "Frame/Lines/Total/Value",
            "tipText": "Frame/Tip", "walletText": "Frame/Wallet/Text", "walletBackground": "Frame/Wallet",
            "unlockText": "Frame/Unlock"}

    def line(name, caption, y):
        return node(name, rect((0, y), (760, 90)), [image("#1D2838FF", raycast=False)], [
            label("Caption", caption, (-150, 0), (420, 80), 44, align="MiddleLeft"),
            label("Value", "0", (220, 0), (300, 80), 50, GOLD, "MiddleRight")])

    lines = node("Lines", rect((0, 170), (760, 320)), [], [
        line("Kills", "Kills", 110), line("Headshots", "Headshots", 0), line("Total", "Total", -110)])
    piggy = node("Piggy", rect((240, 0), (150, 150)), [
        image("#F28DB2FF", raycast=False),
        {"type": "UiAnimator", "defaultState": "idle",
         "states": [{"name": "idle", "duration": 0.1, "loop": True,
                     "tracks": [{"property": "scale", "keys": [[0, 1], [0.1, 1]]}]},
                    {"name": "scale", "duration": 0.2,
                     "tracks": [{"property": "scale", "keys": [[0, 1], [0.1, 1.15], [0.2, 1]]}]},
                    {"name": "full", "duration": 0.6, "loop": True,
                     "tracks": [{"property": "scale", "keys": [[0, 1], [0.3, 1.08], [0.6, 1]]}]}],
         "triggers": {"scale": "scale"}, "bools": {"max": {"true": "full", "false": "idle"}}}], [
        label("Total", "0", (0, 0), (140, 80), 44)])
    # Under the gold lines, from the top: the tip, the unlock line, the offer (victory or trial) and the exit.
    victory = node("Victory", rect((0, -250), (800, 260)), [], [
        button("DiamondVideo", "Claim", (-150, 0), (420, 120), GREEN),
        piggy,
        label("Rolled", "0", (240, -100), (150, 60), 40, GOLD),
        node("PiggyButton", rect((240, 0), (150, 150)), [image([0, 0, 0, 0]), {"type": "Button"}]),
    ], active=False)
    underline = node("Underline", rect((0, -28), (200, 4)), [image("#C8D0DCFF", raycast=False)])
    decline = node("Decline", rect((0, -450), (400, 80)), [image([0, 0, 0, 0]), {"type": "Button"}], [
        node("Caption", stretch(), [text("No, thanks", 40, "#C8D0DCFF")]), underline])
    back = node("BackGroup", rect((0, -450), (600, 140)), [], [
        button("Back", "Back", (0, 0), (520, 120), HEADER)], active=False)
    trial = node("Trial", rect((0, -250), (800, 260)), [], [
        label("Name", "", (0, 70), (700, 80), 48, GOLD),
        button("Video", "Get this weapon", (0, -50), (560, 120), GREEN),
    ], active=False)
    wallet = node("Wallet", rect((0, 480), (360, 80)), [image("#1D2838FF", raycast=False)], [
        node("Text", rect((0, 0), (200, 70)), [text("0", 44, GOLD)])])
    frame_children = [
        node("VictoryIcon", rect((0, 380), (140, 140)), [image(GOLD, raycast=False)], active=False),
        label("Defeat", "Defeat", (0, 380), (600, 120), 80, RED, active=False),
        wallet, lines,
        label("Tip", "", (0, -20), (800, 60), 36, "#C8D0DCFF"),
        label("Unlock", "", (0, -80), (800, 60), 38, GOLD),
        victory, trial, decline, back,
    ]
    mask = node("InputMask", stretch(), [image([0, 0, 0, 0])], active=False)
    return panel("ui_window_resultview", host, (900, 1300), "Result", frame_children, [mask])


def write(folder, name, tree):
    path = os.path.join(ROOT, folder, name + ".prefab")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    write("PauseView", "ui_window_pauseview", pause_view())
    write("ContinueView", "ui_window_continueview", revive_view())
    write("ResultView", "ui_window_resultview", result_view())

#!/usr/bin/env python3
"""Patches the menu templates: the video buttons, the side buttons' parent and the box button's looks.

Run from the repository root: python3 tools/ui_gen/patch_menu_templates.py, then rebuild the bundles.
It edits the committed templates in place and is idempotent: a widget already there is replaced, so the
script can be re-run after changing a size or a place here.
  - SignInView: the claim button moves left, the x2 video button sits right of it.
  - DailyMissionView: a video button on every row (the all-done row uses it) and the claim pop-up with its
    amount, icon, caption, claim button and video button (inside a holder that the mediator moves).
  - Main: the side buttons live in the middle area, so a tab panel (drawn below the menu) that hides the
    middle area is no longer covered by them; the box button gets its video badge and an animator whose
    "state" is 0 idle, 1 ready to open, 2 counting down.
  - MainMapLevelView: the current-path overlay, the grey unfilled path under the current node's two lines
    while they fill after a won newest level (the list lays it under the lines at each fill).
"""
import json
import os

SIGN_IN = os.path.join("content", "Prefabs", "UI", "SignInView", "ui_window_signinview.prefab")
MAIN = os.path.join("content", "Prefabs", "UI", "Main", "ui_window_mainview.prefab")
MAP = os.path.join("content", "Prefabs", "UI", "MainMapLevelView", "ui_window_mainmaplevelview.prefab")
MISSIONS = os.path.join("content", "Prefabs", "UI", "DailyMissionView", "ui_window_dailymissionView.prefab")

WHITE = "#FFFFFFFF"


def rect(pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def image(sprite, color=WHITE, raycast=False, sliced=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast, "sprite": sprite}
    if sliced:
        c["imageType"] = "Sliced"
    return c


def text(value, size=40, color=WHITE):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter",
            "raycastTarget": False, "horizontalOverflow": "Overflow"}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def button(name, pos, size, label, font, times=None, active=True, sprite="Frame_ButtonGreen"):
    """A button with its label; a video button also carries its multiplier tag in the top corner."""
    children = [node("Label", [rect((0, 0), (size[0] + 40, font + 10)), text(label, font)])]
    if times:
        children.append(node("Times", [rect((size[0] / 2 - 22, size[1] / 2 - 4), (80, 44)),
                                       text(times, 34, "#FFD24AFF")]))
        children.append(node("Play", [rect((-size[0] / 2 + 30, 0), (40, 40)), text(">", 36, "#FFFFFFFF")]))
    return node(name, [rect(pos, size), image(sprite, raycast=True, sliced=True), {"type": "Button"}],
                children, active)


def put(children, new):
    """Replaces the child of the same name, or appends it."""
    for i, c in enumerate(children):
        if c["name"] == new["name"]:
            children[i] = new
            return
    children.append(new)


def child(parent, name):
    return next(c for c in parent["children"] if c["name"] == name)


def rect_of(n):
    return next(c for c in n["components"] if c["type"] == "RectTransform")


def host_of(doc, type_name):
    return next(c for c in doc["components"] if c["type"] == type_name)


ESCAPED = {}


def load(path):
    """Reads a template and remembers whether it spells its non-ASCII texts as escapes."""
    with open(path, encoding="utf-8") as f:
        raw = f.read()
    ESCAPED[path] = raw.isascii()
    return json.loads(raw)


def sign_in():
    doc = load(SIGN_IN)
    frame = child(doc, "Frame")
    rect_of(child(frame, "Claim"))["anchoredPosition"] = [-200, -440]
    put(frame["children"], button("Video", (200, -440), (360, 120), "Claim", 48, times="x2"))
    host = host_of(doc, "SignInViewHost")
    host["videoButton"] = "Frame/Video"
    host["videoLabel"] = "Frame/Video/Label"
    host["videoGroup"] = "Frame/Video"
    return SIGN_IN, doc


def missions():
    doc = load(MISSIONS)
    frame = child(doc, "Frame")
    rows = child(frame, "Rows")
    for row in rows["children"]:
        put(row["children"], button("Video", (350, 0), (170, 96), "Claim", 32, active=False))
    holder = node("VideoHolder", [rect((200, -60), (300, 110))],
                  [button("Video", (0, 0), (300, 110), "Claim", 40, times="x3")])
    # The pop-up dims the rows below the header; the panel's close button stays reachable above it.
    popup = node("Popup", [rect((0, -70), (980, 1060)), image("Frame_Slot", "#000000B0", raycast=True)], [
        node("Panel", [rect((0, 110), (760, 560)), image("Frame_Panel", sliced=True)]),
        node("Caption", [rect((0, 310), (700, 70)), text("Reward", 48)]),
        node("Icon", [rect((0, 180), (140, 140)), image("Ui_zhandou_jinbi_xiao")]),
        node("Amount", [rect((0, 60), (500, 80)), text("0", 60, "#FFDF28FF")]),
        button("Claim", (-200, -60), (300, 110), "Claim", 40),
        holder,
    ], active=False)
    put(frame["children"], popup)
    host = host_of(doc, "DailyMissionViewHost")
    host["videoButtons"] = [f"Frame/Rows/Row{i}/Video" for i in range(1, 7)]
    host["videoLabels"] = [f"Frame/Rows/Row{i}/Video/Label" for i in range(1, 7)]
    host["popup"] = "Frame/Popup"
    host["popupCaption"] = "Frame/Popup/Caption"
    host["popupIcon"] = "Frame/Popup/Icon"
    host["popupAmount"] = "Frame/Popup/Amount"
    host["popupClaim"] = "Frame/Popup/Claim"
    host["popupClaimLabel"] = "Frame/Popup/Claim/Label"
    host["popupVideoHolder"] = "Frame/Popup/VideoHolder"
    host["popupVideo"] = "Frame/Popup/VideoHolder/Video"
    host["popupVideoLabel"] = "Frame/Popup/VideoHolder/Video/Label"
    return MISSIONS, doc


def main_menu():
    doc = load(MAIN)
    middle = child(doc, "MiddleArea")
    side = next((c for c in doc["children"] if c["name"] == "Side"), None)
    if side is not None:
        doc["children"].remove(side)
        middle.setdefault("children", [])
        put(middle["children"], side)
    side = child(middle, "Side")
    # Drawn where the side buttons were: over the counters' bar (the settings button overlaps it).
    doc["children"].remove(middle)
    doc["children"].insert(doc["children"].index(child(doc, "TopBar")) + 1, middle)
    host = host_of(doc, "MainMenuViewHost")
    for key, value in list(host.items()):
        if isinstance(value, str) and value.startswith("Side/"):
            host[key] = "MiddleArea/" + value
    box = child(child(side, "BoxGroup"), "Box")
    put(box["children"], node("VideoBadge", [rect((58, 58), (64, 64)), image("Frame_ButtonGreen", sliced=True)],
                              [node("Play", [rect((2, 0), (40, 40)), text(">", 36)])], active=False))
    icon = child(box, "Icon")
    icon["components"] = [c for c in icon["components"] if c["type"] != "UiAnimator"]
    icon["components"].append({
        "type": "UiAnimator",
        "states": [
            {"name": "Idle", "duration": 0.2, "tracks": [{"property": "scale", "keys": [[0, 1], [1, 1]]}]},
            {"name": "Ready", "duration": 0.8, "loop": True,
             "tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 1.18], [1, 1]]}]},
            {"name": "Counting", "duration": 1.2, "loop": True,
             "tracks": [{"property": "rotationZ", "keys": [[0, 0], [0.25, 6], [0.75, -6], [1, 0]]}]},
        ],
        "ints": {"state": {"0": "Idle", "1": "Ready", "2": "Counting"}},
        "defaultState": "Idle",
    })
    host["boxVideoBadge"] = "MiddleArea/Side/BoxGroup/Box/VideoBadge"
    host["boxAnimator"] = "MiddleArea/Side/BoxGroup/Box/Icon"
    return MAIN, doc


def level_map():
    doc = load(MAP)
    grey = "#5C5C5CFF"
    overlay = node("PathOverlay", [{"type": "RectTransform", "stretch": True}], [
        node("H", [rect((0, 0), (16, 16)), {"type": "Image", "color": grey, "raycastTarget": False}]),
        node("V", [rect((0, 0), (16, 16)), {"type": "Image", "color": grey, "raycastTarget": False}]),
    ], active=False)
    put(doc["children"], overlay)
    host_of(doc, "LevelMapViewHost")["pathOverlay"] = "PathOverlay"
    return MAP, doc


def main():
    for path, doc in (sign_in(), missions(), main_menu(), level_map()):
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1, ensure_ascii=ESCAPED[path])
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main()

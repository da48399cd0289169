#!/usr/bin/env python3
"""Writes the battle-start skill pop-up template (flat coloured panel, 1080x1920 reference)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "flow_panels_gen"))
from make_flow_panels import (FRAME, GOLD, GREEN, ORANGE, PURPLE, button, image, label, node, panel, rect,  # noqa: E402
                              stretch, text, write)

SOFT = "#C8D0DCFF"


def offer(name, title, y, color, icon_color):
    """One skill: its picture and name, the video button and the free button (hidden until offered free)."""
    video = button("Video", "Use", (230, 0), (260, 120), GREEN, children=[
        node("Icon", rect((-95, 0), (50, 40)), [image(ORANGE, raycast=False)])])
    free = button("Free", "Use free", (230, 0), (260, 120), ORANGE, active=False)
    return node(name, rect((0, y), (800, 220)), [image("#1D2838FF", raycast=False)], [
        node("Icon", rect((-300, 0), (150, 150)), [image(icon_color, raycast=False)]),
        label("Name", title, (-90, 0), (240, 150), 42, color, "MiddleLeft"),
        video, free])


def skill_view():
    host = {"type": "BattleSkillViewHost", "title": "Frame/Header/Title",
            "invincibleName": "Frame/Invincible/Name",
            "invincibleVideo": "Frame/Invincible/Video", "invincibleVideoCaption": "Frame/Invincible/Video/Caption",
            "invincibleFree": "Frame/Invincible/Free", "invincibleFreeCaption": "Frame/Invincible/Free/Caption",
            "ammoName": "Frame/Ammo/Name",
            "ammoVideo": "Frame/Ammo/Video", "ammoVideoCaption": "Frame/Ammo/Video/Caption",
            "ammoFree": "Frame/Ammo/Free", "ammoFreeCaption": "Frame/Ammo/Free/Caption",
            "giveUpButton": "Frame/GiveUp", "giveUpCaption": "Frame/GiveUp/Caption",
            "underline": "Frame/GiveUp/Underline"}
    underline = node("Underline", rect((0, -24), (400, 60)), [text("_", 40, SOFT)])
    giveup = node("GiveUp", rect((0, -330), (400, 90)), [image([0, 0, 0, 0]), {"type": "Button"}], [
        node("Caption", stretch(), [text("Skip", 40, SOFT)]), underline])
    return panel("ui_window_skillview", host, (900, 900), "Pick a Skill", [
        offer("Invincible", "15 s invincible", 170, GOLD, PURPLE),
        offer("Ammo", "Unlimited ammo", -80, GOLD, ORANGE),
        giveup,
    ])


if __name__ == "__main__":
    write("SkillView", "ui_window_skillview", skill_view())

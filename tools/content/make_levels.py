#!/usr/bin/env python3
"""Writes the twelve level templates assets/Levels/1.json ... 12.json (run: python3 tools/content/make_levels.py)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levels import *

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Levels"))
S = "sprites/"
MOUTH, CHEST, CHEEK, FOREHEAD = (0.25, 0.45), (0.8, -1.9), (-0.85, 0.55), (0, 2.25)
EAR_L, EYE_R, EYE_L = (-1.6, 1.05), (-0.6, 1.45), (0.6, 1.45)


def text_prop(lv, name, pos, s, size=0.5, color="#1b4332", order=50, active=True):
    id = name.lower()
    lv.props.append(obj(name, pos, [{"type": "WorldText", "text": s, "fontSize": size, "color": color, "alignment": "Center", "sortingOrder": order}], id, active))
    return "#" + id


def click(lv, at, subs, face=None, eyes=None, children=None):
    return lv.step("Click", subs, hand=(at, at, True), face=face, eyes=eyes, children=children)


def checkup():
    lv = Level(1, "Check-up", 90, "Hello! Let's listen to your heart and take your temperature.")
    st = lv.tray_step("Stethoscope", S + "stethoscope.svg", CHEST, [
        move("#stethoscope", [((0.4, -1.6),), ((1.2, -2.0),), ((0.6, -2.2),)], anim="Repeat", speed=5, time=3)], put_back=True)
    th = lv.tray_step("Thermometer", S + "thermometer.svg", MOUTH, [
        move("#thermometer", [((0.55, 0.2), -55)], rot=True, speed=5, CanDisableObjectOnStart=True, ObjectToDisable=["#stethoscopeback"]),
        fill("#thermometer", "#reading", 36.0, 39.0, CanActivateObjectOnStart=True, ObjectToActivate_OnStart=["#reading"])], put_back=True, face="confuse")
    text_prop(lv, "Reading", (1.6, 0.4), "36", active=False, color="#c92a2a")
    ice = lv.prop("IcePack", S + "ice_pack.svg", FOREHEAD, 20, color=[1, 1, 1, 0], scale=(0.9, 0.9))
    click(lv, FOREHEAD, [fade(ice, "In", speed=8, time=1.4, CanDisableObjectOnStart=True, ObjectToDisable=["#reading", "#thermometerback"])], face="normal")
    pill = lv.tray_step("Pill", S + "pill.svg", MOUTH, [move("#pill", [((0.1, 0.5), 0, (0.2, 0.2))], pos=True, scale=True, speed=4)])
    lv.tray_step("Check", S + "thermometer.svg", MOUTH, [
        move("#check", [((0.55, 0.2), -55)], rot=True, speed=5),
        fill("#check", "#reading2", 39.0, 36.6, CanActivateObjectOnStart=True, ObjectToActivate_OnStart=["#reading2"], CanDisableObjectOnComplete=True, ObjectToDisable_onComplete=["#reading2"])])
    text_prop(lv, "Reading2", (1.6, 0.4), "39", active=False, color="#2b8a3e")
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(ice, "Out", speed=8, time=1.2), fade(heart, "In", speed=8, time=1.4)], face="smile")
    return lv


def LEVELS():
    return [checkup()]


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    for lv in LEVELS():
        with open(os.path.join(ROOT, f"{lv.n}.json"), "w") as f:
            json.dump(lv.build(), f, indent=1)
            f.write("\n")
    print("levels written to", ROOT)

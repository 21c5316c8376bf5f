#!/usr/bin/env python3
"""Writes the twelve level templates assets/Levels/1.json ... 12.json (run: python3 tools/content/make_levels.py)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levels import *

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Levels"))
S = "sprites/"
MOUTH, CHEST, CHEEK, FOREHEAD = (0.2, 0.8), (0.55, -1.3), (-0.65, 0.9), (0, 2.2)
EAR_L, EYE_R, EYE_L = (-1.14, 1.25), (-0.43, 1.5), (0.43, 1.5)


def text_prop(lv, name, pos, s, size=0.5, color="#1b4332", order=50, active=True):
    id = name.lower()
    lv.props.append(obj(name, pos, [{"type": "WorldText", "text": s, "fontSize": size, "color": color, "alignment": "Center", "sortingOrder": order}], id, active))
    return "#" + id


def click(lv, at, subs, face=None, eyes=None, children=None):
    return lv.step("Click", subs, hand=(at, at, True), face=face, eyes=eyes, children=children)


def checkup():
    lv = Level(1, "Check-up", 90, "Hello! Let's listen to your heart and take your temperature.")
    st = lv.tray_step("Stethoscope", S + "stethoscope.svg", CHEST, [
        move("#stethoscope", [((0.3, -1.1),), ((0.9, -1.4),), ((0.5, -1.7),)], anim="Repeat", speed=5, time=3)], put_back=True)
    th = lv.tray_step("Thermometer", S + "thermometer.svg", MOUTH, [
        move("#thermometer", [((0.5, 0.6), -55)], rot=True, speed=5, CanDisableObjectOnStart=True, ObjectToDisable=["#stethoscopeback"]),
        fill("#thermometer", "#reading", 36.0, 39.0, CanActivateObjectOnStart=True, ObjectToActivate_OnStart=["#reading"])], put_back=True, face="confuse")
    text_prop(lv, "Reading", (1.6, 0.4), "36", active=False, color="#c92a2a")
    ice = lv.prop("IcePack", S + "ice_pack.svg", FOREHEAD, 20, color=[1, 1, 1, 0], scale=(0.9, 0.9))
    click(lv, FOREHEAD, [fade(ice, "In", speed=8, time=1.4, CanDisableObjectOnStart=True, ObjectToDisable=["#reading", "#thermometerback"])], face="normal")
    pill = lv.tray_step("Pill", S + "pill.svg", MOUTH, [move("#pill", [((0.1, 0.5), 0, (0.2, 0.2))], pos=True, scale=True, speed=4)])
    lv.tray_step("Check", S + "thermometer.svg", MOUTH, [
        move("#check", [((0.5, 0.6), -55)], rot=True, speed=5),
        fill("#check", "#reading2", 39.0, 36.6, CanActivateObjectOnStart=True, ObjectToActivate_OnStart=["#reading2"], CanDisableObjectOnComplete=True, ObjectToDisable_onComplete=["#reading2"])])
    text_prop(lv, "Reading2", (1.6, 0.4), "39", active=False, color="#2b8a3e")
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(ice, "Out", speed=8, time=1.2), fade(heart, "In", speed=8, time=1.4)], face="smile")
    return lv


def nxt(lv, j=1):
    """Id of sub-step j of the step about to be made."""
    return f"#s{lv.count + 1}_{j}"


def draggable(lv, name, sprite, pos, id=0, active=True, order=35, scale=(0.7, 0.7)):
    i = name.lower()
    lv.props.append(obj(name, pos, [sr(sprite, order), {"type": "DragItemHandler", "startPos": [pos[0], pos[1]], "startScale": scale[0], "id": id, "Scalefreez": True},
                                    {"type": "BoxCollider2D"}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}], i, active, scale=scale))
    return "#" + i


def choices(mgr, sprites, y, selection, result_ids=None, order=45):
    """Tappable sprites for a PressCorrectItem (selection False) or a SelectionPanel (True)."""
    out = []
    for i, spr in enumerate(sprites):
        c = {"type": "Sprite_Click_Check", "id": i}
        if selection:
            c.update({"isSelectionPanel": True, "selectionManager": mgr})
        else:
            c.update({"isPressCorrectItem": True, "PressCorrectItemManager": mgr})
        out.append(obj(f"Choice{i + 1}", ((i - (len(sprites) - 1) / 2) * 1.7, y), [sr(spr, order), c, {"type": "BoxCollider2D"}], scale=(0.8, 0.8)))
    return out


def wound_clean():
    lv = Level(2, "Scraped cheek", 100, "Ouch, a scrape! Let's clean it and wrap it up nicely.")
    wound = lv.prop("Wound", S + "wound.svg", CHEEK, 12, scale=(0.55, 0.55))
    dirt = lv.prop("Dirt", S + "dirt.svg", CHEEK, 13, scale=(0.55, 0.55))
    lv.tray_step("Cotton", S + "cotton.svg", CHEEK, [move("#cotton", [((-0.4, 0.8),), ((-0.9, 1.0),), ((-0.6, 0.7),)], anim="Yoyo", speed=6, time=2.4), fade(dirt, "Out", 7, 2.4)], face="angry")
    germs = [lv.prop(f"Germ{i}", S + "germ.svg", (CHEEK[0] + dx, CHEEK[1] + dy), 14, scale=(0.35, 0.35)) for i, (dx, dy) in enumerate([(-0.3, 0.2), (0.25, 0.25), (0, -0.25)])]
    lv.tray_step("Spray", S + "spray.svg", (CHEEK[0] + 0.9, CHEEK[1] + 0.2), [
        move("#spray", [((CHEEK[0] + 0.8, CHEEK[1] + 0.3), 20), ((CHEEK[0] + 0.8, CHEEK[1] + 0.3), -10)], rot=True, pos=False, anim="Yoyo", speed=6, time=2),
        seq(germs, 0.5, isMultipleSpritesChange=True, spriteList=[S + "sparkle.svg"])], put_back=True)
    lv.tray_step("Gauze", S + "gauze.svg", CHEEK, [move("#gauze", [((-0.65, 0.9), 0, (0.4, 0.4))], scale=True, speed=5, CanDisableObjectOnStart=True, ObjectToDisable=germs + ["#sprayback"]),
                                                  fade(wound, "Out", 6, 2)])
    wraps = [lv.prop(f"Wrap{i}", S + "bandage_wrap.svg", CHEEK, 16, active=False, scale=(0.5, 0.5), color=c) for i, c in enumerate(["#ffffff", "#ffc9c9", "#a5d8ff"])]
    m = nxt(lv)
    click(lv, (0, -1.5), [("SelectionPanel", {"itemList": wraps, "_children": choices(m, [S + "bandage_roll.svg"] * 3, -1.5, True), "CanDisableObjectOnStart": True, "ObjectToDisable": ["#gauze"]})])
    for i, c in enumerate(["#ffffff", "#ffc9c9", "#a5d8ff"]):
        lv.steps[-1]["children"][0]["children"][i]["components"][0]["color"] = c
    lv.tray_step("Tape", S + "plaster.svg", (CHEEK[0], CHEEK[1] - 0.35), [move("#tape", [((CHEEK[0], CHEEK[1] - 0.3), 10, (0.4, 0.4))], rot=True, scale=True, speed=5)])
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(heart, "In", 8, 1.4)], face="smile")
    return lv


def clip(path, length, tracks, event=True):
    os.makedirs(os.path.join(ROOT, "..", "anim"), exist_ok=True)
    c = {"length": length, "loop": False, "tracks": tracks}
    if event:
        c["events"] = [{"time": length, "method": "AnimationCompleted"}]
    with open(os.path.join(ROOT, "..", "anim", path + ".clip.json"), "w") as f:
        json.dump(c, f, indent=1)
    with open(os.path.join(ROOT, "..", "anim", path + ".controller.json"), "w") as f:
        json.dump({"defaultState": "Play", "states": {"Play": {"clip": f"anim/{path}.clip.json"}}}, f, indent=1)
    return f"anim/{path}.controller.json"


def animated(lv, name, sprite, pos, ctrl, sub, order=30, scale=(0.7, 0.7), rot=None):
    i = name.lower()
    lv.props.append(obj(name, pos, [sr(sprite, order), {"type": "Animator", "controller": ctrl}, {"type": "AnimationSubstepCompleteEvent", "subStep": sub}], i, False, scale=scale, rot=rot))
    return "#" + i


def splinter():
    lv = Level(3, "Splinter", 110, "A splinter in your cheek? Hold still, this won't take long!")
    spot = (0.7, 0.85)
    lv.prop("Splinter", S + "splinter.svg", spot, 12, scale=(0.5, 0.5), rot=30)
    click(lv, spot, [zoom(spot, 2.4, 1.6, back=False)], face="confuse")
    lv.tray_step("Lens", S + "lens_2.svg", spot, [move("#lens", [((0.7, 0.85), 0, (1.0, 1.0))], scale=True, speed=3, time=1.5)])
    m = nxt(lv)
    tw = animated(lv, "Pull", S + "tweezers.svg", (spot[0] + 0.2, spot[1] + 1.2), clip("splinter_pull", 2.0, [
        {"path": "", "property": "localPosition", "interpolation": "smooth", "keys": [{"time": 0, "value": [0.9, 2.05]}, {"time": 0.6, "value": [0.8, 1.35]}, {"time": 1.2, "value": [0.8, 1.35]}, {"time": 2.0, "value": [1.4, 3.0]}]},
        {"path": "Splinter", "property": "active", "keys": [{"time": 0, "value": False}, {"time": 1.2, "value": True}]}]), m, rot=30)
    lv.props[-1]["children"] = [obj("Splinter", (-0.2, -1.0), [sr(S + "splinter.svg", 31)], scale=(0.7, 0.7), active=False)]
    click(lv, spot, [anim([tw], CanDisableObjectOnStart=True, ObjectToDisable=["#splinter", "#lens"])], face="angry")
    lv.steps[-1]["components"][0]["changeScale"] = True
    lv.tray_step("Antiseptic", S + "cotton.svg", spot, [move("#antiseptic", [((0.6, 0.9),), ((0.8, 0.8),)], anim="Repeat", speed=6, time=2, CanDisableObjectOnStart=True, ObjectToDisable=[tw])], put_back=True)
    click(lv, (0, 0.5), [zoom((0, 0), 5, 1.2, back=False, FadeImage=False)])
    lv.tray_step("Plaster", S + "plaster.svg", spot, [move("#plaster", [((0.7, 0.85), -20, (0.35, 0.35))], rot=True, scale=True, speed=5, CanDisableObjectOnStart=True, ObjectToDisable=["#antisepticback"])], face="smile")
    return lv


def eye_test():
    lv = Level(4, "Eye test", 150, "Let's test your eyes. Try the lenses until the chart looks sharp!")
    chart = lv.prop("Chart", S + "eye_chart_blur.svg", (1.7, -0.4), 8, scale=(0.45, 0.45))
    lv.prop("Frame", S + "glasses.svg", (0, 1.5), 20, scale=(0.55, 0.55))
    ind = lv.prop("Indicator", S + "tick.svg", (1.7, 0.7), 70, color=[1, 1, 1, 0], scale=(0.5, 0.5))
    for eye, right, ev in ((EYE_R, 2, "R"), (EYE_L, 3, "L")):
        held = lv.prop("Held" + ev, S + "lens_1.svg", eye, 21, scale=(0.3, 0.3))
        lv.target("Eye" + ev, eye, (0.6, 0.6), tag="Lense")
        lenses = [draggable(lv, f"Lens{ev}{i}", S + f"lens_{i}.svg", (-1.7 + (i - 1) * 1.1, -1.4), id=i, active=False, scale=(0.45, 0.45)) for i in (1, 2, 3)]
        m = nxt(lv)
        click(lv, (-0.6, -1.4), [("CheckEyeSight", {"LenseSprite": held, "E_Chart": chart, "answer_indicator": ind,
              "lenseList": [S + "lens_1.svg", S + "lens_2.svg", S + "lens_3.svg"], "eChart_clear": [S + "eye_chart.svg", S + "eye_chart_blur.svg", S + "eye_chart_blur.svg"],
              "Eye_value": right, "rotationValue_target": [0, 0, 12], "CanActivateObjectOnStart": True, "ObjectToActivate_OnStart": lenses,
              "CanDisableObjectOnComplete": True, "ObjectToDisable_onComplete": lenses})], eyes="blink")
    glasses = lv.prop("Glasses", S + "glasses.svg", (0, 1.5), 22, scale=(0.55, 0.55), active=False)
    canvas = scroller_canvas(lv, "Frames", nxt(lv), glasses, [S + "glasses.svg", S + "lens_1.svg", S + "lens_2.svg", S + "lens_4.svg"])
    lv.step("Click", [("ItemSelectionSubStep", {"CanActivateObjectOnStart": True, "ObjectToActivate_OnStart": [canvas, glasses], "CanDisableObjectOnStart": True, "ObjectToDisable": ["#frame", "#heldr", "#heldl"]})],
            hand=((0, -1.2), (0, -1.2), True))
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(heart, "In", 8, 1.4, CanDisableObjectOnStart=True, ObjectToDisable=[canvas])], face="smile")
    chart2 = lv.prop("ChartClear", S + "eye_chart.svg", (1.7, -0.4), 9, scale=(0.45, 0.45), active=False)
    click(lv, (1.7, -0.4), [move(chart, [((1.7, -0.4), 0, (0.5, 0.5))], pos=False, scale=True, speed=4, CanActivateObjectOnComplete=True, ObjectToActivate=[chart2])])
    return lv


def scroller_canvas(lv, name, sub, preview, icons):
    """A strip of picture cards with an apply button, for an ItemSelectionSubStep."""
    i = name.lower()
    cards, imgs, kids = [], [], []
    for k, ic in enumerate(icons):
        cid = f"{i}card{k}"
        kids.append({"name": f"Card{k + 1}", "id": cid, "active": False, "rect": {"anchoredPosition": [-350 + 350 * k, 0], "sizeDelta": [300, 300]},
                     "components": [{"type": "Image", "sprite": S + "day_card.svg"}, {"type": "Button", "onClick": [{"target": "#" + i, "method": "SelectItem", "arg": k, "component": "ItemScroller"}]}],
                     "children": [{"name": "Picture", "id": cid + "img", "rect": {"anchoredPosition": [0, -10], "sizeDelta": [220, 200]}, "components": [{"type": "Image", "sprite": ic, "preserveAspect": True}]}]})
        cards.append("#" + cid)
        imgs.append("#" + cid + "img")
    apply = {"name": "Apply", "id": i + "apply", "active": False, "rect": {"sizeDelta": [260, 110]},
             "components": [{"type": "Image", "sprite": S + "btn_green.svg"}, {"type": "Button", "onClick": [{"target": sub, "method": "ApplyItemSelection", "component": "ItemSelectionSubStep"}]}],
             "children": [{"name": "Label", "rect": {"sizeDelta": [240, 90]}, "components": [{"type": "Text", "text": "Apply", "fontSize": 48, "alignment": "MiddleCenter", "color": "#ffffff"}]}]}
    kids.append(apply)
    c = {"name": name, "id": i, "active": False, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
                        {"type": "ItemScroller", "mainScroller": "#" + i + "strip", "applyBtn": "#" + i + "apply", "itemTemplatesObject": cards, "itemTemplateImg": imgs,
                         "itemIconsSprites": icons, "forwardBtn": "#" + i + "fwd", "backBtn": "#" + i + "bck", "itemPlaceHolder": preview}],
         "children": [{"name": "Panel", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 330], "sizeDelta": [1080, 460]},
                       "components": [{"type": "Image", "sprite": S + "panel.svg"}],
                       "children": [{"name": "Strip", "id": i + "strip", "rect": {"sizeDelta": [1050, 320]}, "children": kids},
                                    {"name": "Back", "id": i + "bck", "rect": {"anchoredPosition": [-470, 0], "sizeDelta": [110, 110]}, "components": [{"type": "Image", "sprite": S + "btn_blue_round.svg"}, {"type": "Button", "onClick": [{"target": "#" + i, "method": "ScrollBackward", "component": "ItemScroller"}]}],
                                     "children": [{"name": "Icon", "rect": {"sizeDelta": [70, 70]}, "components": [{"type": "Image", "sprite": S + "icon_back.svg"}]}]},
                                    {"name": "Forward", "id": i + "fwd", "rect": {"anchoredPosition": [470, 0], "sizeDelta": [110, 110]}, "components": [{"type": "Image", "sprite": S + "btn_blue_round.svg"}, {"type": "Button", "onClick": [{"target": "#" + i, "method": "ScrollForward", "component": "ItemScroller"}]}],
                                     "children": [{"name": "Icon", "rect": {"sizeDelta": [70, 70]}, "components": [{"type": "Image", "sprite": S + "icon_next.svg"}]}]}]}]}
    lv.props.append(c)
    return "#" + i


def LEVELS():
    return [checkup(), wound_clean(), splinter(), eye_test()]


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    for lv in LEVELS():
        with open(os.path.join(ROOT, f"{lv.n}.json"), "w") as f:
            json.dump(lv.build(), f, indent=1)
            f.write("\n")
    print("levels written to", ROOT)

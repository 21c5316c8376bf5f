#!/usr/bin/env python3
"""Writes the twelve level templates assets/Levels/1.json ... 12.json (run: python3 tools/content/make_levels.py)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levels import *

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Levels"))
S = "sprites/"
MOUTH, CHEST, CHEEK, FOREHEAD = (0.2, 0.8), (0.55, -0.8), (-0.65, 0.9), (0, 2.2)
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


def shows_on_done(lv, ref):
    """The item of a drag step shows once the step before it is done, not from the level's start."""
    sub = lv.steps[-1]["children"][-1]["components"][0]
    sub["CanActivateObjectOnComplete"] = True
    sub.setdefault("ObjectToActivate", []).append(ref)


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
    # The tray is below a zoomed camera's view: tray picks come before the close-up and after it.
    lv.tray_step("Lens", S + "lens_2.svg", spot, [move("#lens", [((0.7, 0.85), 0, (1.0, 1.0))], scale=True, speed=3, time=1.5)], face="confuse")
    click(lv, spot, [zoom(spot, 2.4, 1.6, back=False)])
    m = nxt(lv)
    tw = animated(lv, "Pull", S + "tweezers.svg", (spot[0] + 0.2, spot[1] + 1.2), clip("splinter_pull", 2.0, [
        {"path": "", "property": "localPosition", "interpolation": "smooth", "keys": [{"time": 0, "value": [0.9, 2.05]}, {"time": 0.6, "value": [0.8, 1.35]}, {"time": 1.2, "value": [0.8, 1.35]}, {"time": 2.0, "value": [1.4, 3.0]}]},
        {"path": "Splinter", "property": "active", "keys": [{"time": 0, "value": False}, {"time": 1.2, "value": True}]}]), m, rot=30)
    lv.props[-1]["children"] = [obj("Splinter", (-0.2, -1.0), [sr(S + "splinter.svg", 31)], scale=(0.7, 0.7), active=False)]
    click(lv, spot, [anim([tw], CanDisableObjectOnStart=True, ObjectToDisable=["#splinter", "#lens"])], face="angry")
    lv.steps[-1]["components"][0]["changeScale"] = True
    click(lv, (0, 0.5), [zoom((0, 0), 5, 1.2, back=False, FadeImage=False, CanDisableObjectOnStart=True, ObjectToDisable=[tw])])
    lv.tray_step("Antiseptic", S + "cotton.svg", spot, [move("#antiseptic", [((0.6, 0.9),), ((0.8, 0.8),)], anim="Repeat", speed=6, time=2)], put_back=True)
    lv.tray_step("Plaster", S + "plaster.svg", spot, [move("#plaster", [((0.7, 0.85), -20, (0.35, 0.35))], rot=True, scale=True, speed=5, CanDisableObjectOnStart=True, ObjectToDisable=["#antisepticback"])], face="smile")
    return lv


def eye_test():
    lv = Level(4, "Eye test", 150, "Let's test your eyes. Try the lenses until the chart looks sharp!")
    chart = lv.prop("Chart", S + "eye_chart_blur.svg", (1.7, -0.4), 8, scale=(0.45, 0.45))
    lv.prop("Frame", S + "glasses.svg", (0, 1.5), 20, scale=(0.55, 0.55))
    ind = lv.prop("Indicator", S + "tick.svg", (1.7, 0.7), 70, color=[1, 1, 1, 0], scale=(0.5, 0.5))
    lv.tray_step("Light", S + "tooth_mirror.svg", (0, 1.9), [move("#light", [((-0.45, 1.9), 20), ((0.45, 1.9), -20)], rot=True, anim="Yoyo", speed=4, time=2.4)], put_back=True)
    for eye, right, ev in ((EYE_R, 2, "R"), (EYE_L, 3, "L")):
        held = lv.prop("Held" + ev, S + "lens_1.svg", eye, 21, scale=(0.3, 0.3))
        eye_target = lv.target("Eye" + ev, eye, (0.6, 0.6), tag="Lense", store=False)
        lenses = [draggable(lv, f"Lens{ev}{i}", S + f"lens_{i}.svg", (-1.7 + (i - 1) * 1.1, -1.4), id=i, active=False, scale=(0.45, 0.45)) for i in (1, 2, 3)]
        m = nxt(lv)
        click(lv, (-0.6, -1.4), [("CheckEyeSight", {"LenseSprite": held, "E_Chart": chart, "answer_indicator": ind,
              "lenseList": [S + "lens_1.svg", S + "lens_2.svg", S + "lens_3.svg"], "eChart_clear": [S + "eye_chart.svg", S + "eye_chart_blur.svg", S + "eye_chart_blur.svg"],
              "Eye_value": right, "rotationValue_target": [0, 0, 12], "CanActivateObjectOnStart": True, "ObjectToActivate_OnStart": lenses,
              "CanDisableObjectOnComplete": True, "ObjectToDisable_onComplete": lenses})], eyes="blink", children=[eye_target])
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


def ear_clean():
    lv = Level(5, "Ear cleaning", 90, "Hmm, can you hear me? Let's have a look inside your ear.")
    wax = [lv.prop(f"Wax{i}", S + "ear_wax.svg", (EAR_L[0] + dx, EAR_L[1] + dy), 14, scale=(0.35, 0.35)) for i, (dx, dy) in enumerate([(0.05, 0.05), (-0.08, -0.1)])]
    lv.tray_step("Torch", S + "tooth_mirror.svg", (EAR_L[0] - 0.5, EAR_L[1]), [move("#torch", [((EAR_L[0] - 0.45, EAR_L[1]), 30)], rot=True, speed=5, time=1.2)], face="confuse")
    click(lv, EAR_L, [zoom(EAR_L, 2.2, 1.5, back=False)])
    lv.drag_step("Drops", S + "bottle_blue.svg", (-1.6, 0.0), (EAR_L[0] - 0.4, EAR_L[1] + 0.4), [move("#drops", [((EAR_L[0] - 0.4, EAR_L[1] + 0.4), 120)], rot=True, pos=False, speed=4, time=1.5)])
    click(lv, (-1.0, 0.5), [zoom((0, 0), 5, 1.2, back=False, FadeImage=False)])
    lv.tray_step("Bud", S + "ear_bud.svg", EAR_L, [move("#bud", [((EAR_L[0] - 0.1, EAR_L[1]), -40), ((EAR_L[0] + 0.05, EAR_L[1] - 0.05), -50)], rot=True, anim="Yoyo", speed=6, time=2.2),
                                                 fade(wax[0], "Out", 6, 2.2), fade(wax[1], "Out", 5, 2.2)], face="angry", put_back=True)
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(heart, "In", 8, 1.4, CanDisableObjectOnStart=True, ObjectToDisable=["#budback"])], face="smile")
    return lv


# On the plain wall left of the neck: the clock and the sign fill the right.
READOUT = (-1.7, 0.2)


def scan():
    lv = Level(6, "Scanner", 100, "Tummy ache? The scanner will tell us what's going on.")
    beam = lv.prop("Beam", S + "scan_beam.svg", (0, -0.3), 25, active=False, scale=(0.9, 0.9))
    tx = text_prop(lv, "Percent", READOUT, "0", 0.6, "#1b4332", active=False)
    lv.tray_step("Scanner", S + "scanner.svg", (1.5, -0.8), [move("#scanner", [((1.5, -0.8),)], speed=6)], keep=True)
    click(lv, (0, -0.3), [move(beam, [((0, 2.2),), ((0, -1.4),)], anim="Yoyo", speed=3, time=3, CanActivateObjectOnStart=True, ObjectToActivate_OnStart=[beam, tx]),
                          fill(beam, tx, 0, 100, 2.8, 3.0, CanDisableObjectOnComplete=True, ObjectToDisable_onComplete=[beam])], eyes="close")
    xray = lv.prop("Xray", S + "xray.svg", (0, 0.3), 55, active=False, scale=(0.8, 0.8))
    click(lv, (0, 0.3), [move(xray, [((0, 0.3), 0, (0.8, 0.8))], scale=True, speed=5, CanActivateObjectOnStart=True, ObjectToActivate_OnStart=[xray], CanDisableObjectOnStart=True, ObjectToDisable=[tx, "#scanner"])], face="confuse")
    germ = lv.prop("Bug", S + "germ.svg", (0.5, -1.0), 56, active=False, scale=(0.4, 0.4))
    lv.tray_step("Syrup", S + "bottle_green.svg", MOUTH, [move("#syrup", [((0.4, 0.9), 60)], rot=True, speed=4, time=1.5, CanDisableObjectOnStart=True, ObjectToDisable=[xray])], put_back=True)
    tx2 = text_prop(lv, "Percent2", READOUT, "100", 0.6, "#2b8a3e", active=False)
    lv.tray_step("Rescan", S + "scanner.svg", (1.5, -0.8), [fill("#rescan", tx2, 100, 0, 2.0, 2.4, CanActivateObjectOnStart=True, ObjectToActivate_OnStart=[tx2], CanDisableObjectOnStart=True, ObjectToDisable=["#syrupback"])])
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(heart, "In", 8, 1.4, CanDisableObjectOnStart=True, ObjectToDisable=[tx2])], face="smile")
    return lv


ASK = (-2.0, 1.9)  # beside the head, clear of the task bar above it


def press_items(lv, name, sprites, order_ids, shown, y_choice=-1.3):
    """A PressCorrectItem: the asked items slide in beside the head, the player taps the matching choice."""
    m = nxt(lv)
    items = []
    for k, (sp, idn) in enumerate(zip(shown, order_ids)):
        items.append({"item_Sprite": lv.prop(f"{name}Ask{k}", sp, (-4, ASK[1]), 58, scale=(0.45, 0.45)), "item_Id": idn})
    ind = lv.prop(name + "Mark", S + "tick.svg", (ASK[0] + 0.5, ASK[1] + 0.5), 59, color=[1, 1, 1, 0], scale=(0.4, 0.4))
    # The card the asked items slide onto shows with the question, not from the level's start.
    board = lv.prop(name + "Board", S + "task_slot.svg", ASK, 57, active=False, scale=(0.85, 0.85))
    ch = [obj(f"{name}Choice{i}", ((i - (len(sprites) - 1) / 2) * 1.6, y_choice), [sr(sp, 45), {"type": "Sprite_Click_Check", "id": i, "isPressCorrectItem": True, "PressCorrectItemManager": m}, {"type": "BoxCollider2D"}],
              f"{name.lower()}choice{i}", False, scale=(0.55, 0.55)) for i, sp in enumerate(sprites)]
    lv.props += ch
    click(lv, (0, y_choice), [("PressCorrectItem", {"itemsOnDisplay": items, "answer_indicator": ind, "items_sliding": True, "targetPos": list(ASK), "slideOutPos": [ASK[0], 6],
                                                     "CanActivateObjectOnStart": True, "ObjectToActivate_OnStart": [board] + ["#" + c["id"] for c in ch],
                                                     "CanDisableObjectOnComplete": True, "ObjectToDisable_onComplete": ["#" + c["id"] for c in ch] + [board, ind]})])
    return lv


def injection():
    lv = Level(7, "Injection", 120, "Time for your vaccine. Be brave, it's just a tiny pinch!")
    arm = (1.25, -1.0)
    press_items(lv, "Vial", [S + "bottle_red.svg", S + "bottle_blue.svg", S + "bottle_green.svg"], [1], [S + "bottle_blue.svg"])
    lv.tray_step("Swab", S + "cotton.svg", arm, [move("#swab", [((1.1, -0.9),), ((1.35, -1.1),)], anim="Repeat", speed=6, time=2)], put_back=True)
    lv.tray_step("Syringe", S + "syringe.svg", (arm[0] + 0.3, arm[1] + 0.6), [
        move("#syringe", [((arm[0] + 0.3, arm[1] + 0.6), 45), ((arm[0] + 0.1, arm[1] + 0.3), 45)], rot=True, speed=3, CanDisableObjectOnStart=True, ObjectToDisable=["#swabback"])], face="angry")
    dot = lv.prop("Dot", S + "plaster.svg", arm, 20, active=False, scale=(0.25, 0.25))
    click(lv, arm, [fade(dot, "InInstant", 1, 0.6, CanActivateObjectOnStart=True, ObjectToActivate_OnStart=[dot])], eyes="blink")
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(heart, "In", 8, 1.4)], face="smile")
    lv.tray_step("Lolly", S + "pill.svg", MOUTH, [move("#lolly", [((0.1, 0.8), 0, (0.2, 0.2))], scale=True, speed=4)])
    return lv


def stitching():
    lv = Level(8, "Stitches", 150, "That's a deep cut. A few neat stitches and you'll be fine.")
    cut_at = (0, 2.0)
    cut = lv.prop("Cut", S + "cut.svg", cut_at, 12, scale=(0.5, 0.5))
    lv.tray_step("Clean", S + "cotton.svg", cut_at, [move("#clean", [((-0.4, 2.0),), ((0.4, 2.0),)], anim="Yoyo", speed=6, time=2)], put_back=True, face="confuse")
    click(lv, cut_at, [zoom(cut_at, 2.6, 1.4, back=False, CanDisableObjectOnStart=True, ObjectToDisable=["#cleanback"])])
    stitches = [lv.prop(f"Stitch{i}", S + "white.svg", (-0.45 + i * 0.22, 2.0), 14, scale=(0.35, 0.35), color=[1, 1, 1, 0.01]) for i in range(5)]
    lv.drag_step("Needle", S + "needle_thread.svg", (-0.9, 0.4), cut_at, [
        move("#needle", [((-0.4, 2.1),), ((-0.2, 1.9),), ((0.0, 2.1),), ((0.2, 1.9),), ((0.4, 2.1),)], speed=6, time=0),
        seq(stitches, 0.5, isMultipleSpritesChange=True, spriteList=[S + "stitch.svg"])], face="angry")
    click(lv, (0, 0.5), [zoom((0, 0), 5, 1.2, back=False, FadeImage=False)])
    lv.tray_step("Scissors", S + "scalpel.svg", (0.6, 2.2), [move("#scissors", [((0.6, 2.2), -30)], rot=True, pos=False, speed=5, time=1)])
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(heart, "In", 8, 1.4), fade(cut, "Out", 3, 1.4)], face="smile")
    return lv


def tooth():
    lv = Level(9, "Toothache", 120, "Say aah! Let's fix that sore tooth.")
    big = lv.prop("BigTooth", S + "tooth.svg", (0, 1.0), 50, active=False, scale=(1.2, 1.2))
    decay = lv.prop("Decay", S + "tooth_decay.svg", (0.1, 1.3), 51, active=False, scale=(1.2, 1.2))
    lv.tray_step("Mirror", S + "tooth_mirror.svg", (0.6, 0.9), [move("#mirror", [((0.6, 0.9), 20), ((0.6, 0.9), -10)], rot=True, pos=False, anim="Yoyo", speed=5, time=2)], put_back=True, face="confuse")
    click(lv, MOUTH, [zoom(MOUTH, 3.0, 1.2, back=False, CanActivateObjectOnComplete=True, ObjectToActivate=[big, decay], CanDisableObjectOnStart=True, ObjectToDisable=["#mirrorback"])])
    lv.drag_step("Drill", S + "tooth_drill.svg", (-0.8, -1.2), (0.1, 1.6), [move("#drill", [((0.15, 1.65), 10), ((0.05, 1.6), -10)], rot=True, anim="Repeat", speed=8, time=2.5),
        seq([decay], 0.6, isSingleSpriteChange=True, spriteList=[S + "tooth_decay.svg", S + "dirt.svg", S + "sparkle.svg", S + "white.svg"])], face="angry")
    lv.drag_step("Filling", S + "cotton.svg", (-0.8, -1.2), (0.1, 1.3), [move("#filling", [((0.1, 1.35),)], speed=6), fade(decay, "Out", 8, 1.2)])
    lv.steps[-1]["children"][-1]["components"][0].pop("CanDisableObjectOnComplete")  # the filling stays until the camera is back
    lv.steps[-1]["children"][-1]["components"][0].pop("ObjectToDisable_onComplete")
    click(lv, (0, 1.0), [zoom((0, 0), 5, 1.2, back=False, FadeImage=False, CanDisableObjectOnStart=True, ObjectToDisable=[big, "#filling"])])
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(heart, "In", 8, 1.4)], face="smile")
    return lv


def plaster():
    lv = Level(10, "Sticking plaster", 75, "A little scratch on your arm. Pick a fun plaster!")
    spot = (0.95, -1.0)  # on the sleeve, clear of the shirt's edge
    scratch = lv.prop("Scratch", S + "cut.svg", spot, 12, scale=(0.3, 0.3))
    lv.tray_step("Wipe", S + "cotton.svg", spot, [move("#wipe", [((spot[0] - 0.1, spot[1] + 0.1),), ((spot[0] + 0.1, spot[1] - 0.1),)], anim="Yoyo", speed=6, time=1.8)])
    lv.tray_step("Mist", S + "spray.svg", (spot[0] + 0.7, spot[1] + 0.3), [move("#mist", [((spot[0] + 0.7, spot[1] + 0.3), 25), ((spot[0] + 0.7, spot[1] + 0.3), -5)], rot=True, pos=False, anim="Yoyo", speed=6, time=1.6, CanDisableObjectOnStart=True, ObjectToDisable=["#wipe"])])
    designs = [lv.prop(f"Design{i}", S + "plaster.svg", spot, 20, active=False, scale=(0.35, 0.35), color=c, rot=-20) for i, c in enumerate(["#ffffff", "#b2f2bb", "#ffc9c9"])]
    m = nxt(lv)
    click(lv, (0, -1.5), [("SelectionPanel", {"itemList": designs, "_children": choices(m, [S + "plaster.svg"] * 3, -1.6, True), "CanDisableObjectOnStart": True, "ObjectToDisable": ["#mist"]})])
    for i, c in enumerate(["#ffffff", "#b2f2bb", "#ffc9c9"]):
        lv.steps[-1]["children"][0]["children"][i]["components"][0]["color"] = c
    sticker = draggable(lv, "Sticker", S + "star_small.svg", (-1.8, -1.5), active=False, scale=(1, 1))
    shows_on_done(lv, sticker)
    tg = lv.target("StickerTarget", (spot[0], spot[1] + 0.05), (0.8, 0.8), store=False)
    star = lv.prop("StarOn", S + "star_small.svg", (spot[0], spot[1] + 0.05), 22, active=False)
    lv.step("Drag", [fade(star, "InInstant", 1, 0.5, CanActivateObjectOnStart=True, ObjectToActivate_OnStart=[star], CanDisableObjectOnStart=True, ObjectToDisable=[sticker])],
            hand=((-1.8, -1.5), spot, False), children=[tg])
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(heart, "In", 8, 1.4), fade(scratch, "Out", 6, 1.0)], face="smile")
    lv.tray_step("Candy", S + "pill.svg", MOUTH, [move("#candy", [((0.1, 0.8), 0, (0.2, 0.2))], scale=True, speed=4)])
    return lv


def medicine():
    lv = Level(11, "Choosing medicine", 120, "Let's find the right medicine for your cough.")
    lv.tray_step("Listen", S + "stethoscope.svg", CHEST, [move("#listen", [((0.3, -1.1),), ((0.9, -1.4),)], anim="Repeat", speed=5, time=2.4)], put_back=True, face="confuse")
    press_items(lv, "Med", [S + "bottle_red.svg", S + "bottle_blue.svg", S + "bottle_green.svg"], [2, 0], [S + "bottle_green.svg", S + "bottle_red.svg"])
    lv.steps[-1]["children"][0]["components"][0].update({"CanDisableObjectOnStart": True, "ObjectToDisable": ["#listenback"]})
    cup = lv.prop("Spoon", S + "pill.svg", (0.3, -0.8), 30, active=False, scale=(0.6, 0.6))
    canvas = scroller_canvas(lv, "Flavours", nxt(lv), cup, [S + "pill.svg", S + "heart.svg", S + "star_small.svg", S + "sparkle.svg"])
    lv.step("Click", [("ItemSelectionSubStep", {"CanActivateObjectOnStart": True, "ObjectToActivate_OnStart": [canvas, cup]})], hand=((0, -1.2), (0, -1.2), True))
    # The strip's apply goes straight to the step, past the sub-step's own completion: the dose shows with the strip.
    pill = draggable(lv, "Dose", S + "pill.svg", (-1.8, -1.5), active=False, scale=(0.6, 0.6))
    lv.steps[-1]["children"][-1]["components"][0]["ObjectToActivate_OnStart"].append(pill)
    tg = lv.target("DoseTarget", MOUTH, (0.9, 0.9), store=False)
    lv.step("Drag", [move(pill, [((0.2, 0.8), 0, (0.1, 0.1))], scale=True, speed=5, CanDisableObjectOnStart=True, ObjectToDisable=[canvas, cup])], hand=((-1.8, -1.5), MOUTH, False),
            children=[tg])
    lv.tray_step("Water", S + "bottle_blue.svg", MOUTH, [move("#water", [((0.4, 0.9), 70)], rot=True, pos=False, speed=4, time=1.4)], put_back=True)
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(heart, "In", 8, 1.4, CanDisableObjectOnStart=True, ObjectToDisable=["#waterback"])], face="smile")
    return lv


def operation():
    lv = Level(12, "Small operation", 180, "Don't worry, you'll sleep through it. Let's remove that bump!")
    bump = lv.prop("Bump", S + "germ.svg", (-0.9, 2.0), 12, scale=(0.3, 0.3))
    mask = lv.prop("Mask", S + "ice_pack.svg", MOUTH, 40, active=False, scale=(0.6, 0.6))
    click(lv, MOUTH, [fade(mask, "InInstant", 1, 1.0, CanActivateObjectOnStart=True, ObjectToActivate_OnStart=[mask])])
    # Asleep once the mask has been on, not before it.
    lv.tray_step("Prep", S + "cotton.svg", (-0.9, 2.0), [move("#prep", [((-1.0, 2.05),), ((-0.8, 1.95),)], anim="Yoyo", speed=6, time=1.8)], put_back=True)
    lv.steps[-1]["components"][0].update({"isEyeExpressionChange": True, "eyeStatus": "close"})
    click(lv, (-0.9, 2.0), [zoom((-0.9, 2.0), 2.2, 1.6, back=False, CanDisableObjectOnStart=True, ObjectToDisable=[mask])])
    m = nxt(lv)
    knife = animated(lv, "Incision", S + "scalpel.svg", (-0.6, 2.5), clip("operation_cut", 2.4, [
        {"path": "", "property": "localPosition", "interpolation": "smooth", "keys": [{"time": 0, "value": [-0.5, 2.8]}, {"time": 0.6, "value": [-0.8, 2.35]}, {"time": 1.6, "value": [-1.1, 2.25]}, {"time": 2.4, "value": [-0.3, 3.2]}]},
        {"path": "", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 30]}, {"time": 2.4, "value": [0, 0, 40]}]}]), m, scale=(0.5, 0.5))
    click(lv, (-0.9, 2.0), [anim([knife], CanDisableObjectOnStart=True, ObjectToDisable=["#prepback"])], face="normal")
    lv.steps[-1]["components"][0]["changeScale"] = True
    m = nxt(lv)
    pull = animated(lv, "Removal", S + "tweezers.svg", (-0.9, 2.7), clip("operation_remove", 2.0, [
        {"path": "", "property": "localPosition", "interpolation": "smooth", "keys": [{"time": 0, "value": [-0.9, 3.0]}, {"time": 0.7, "value": [-0.9, 2.3]}, {"time": 2.0, "value": [-0.2, 3.6]}]}]), m, scale=(0.5, 0.5))
    click(lv, (-0.9, 2.0), [anim([pull], CanDisableObjectOnStart=True, ObjectToDisable=[knife]), fade(bump, "Out", 6, 1.8)])
    stitches = [lv.prop(f"Stitch{i}", S + "white.svg", (-1.2 + i * 0.2, 2.0), 14, scale=(0.3, 0.3), color=[1, 1, 1, 0.01]) for i in range(4)]
    lv.drag_step("Suture", S + "needle_thread.svg", (-1.5, 0.55), (-0.9, 2.0), [move("#suture", [((-1.2, 2.1),), ((-1.0, 1.9),), ((-0.8, 2.1),), ((-0.6, 1.9),)], speed=6, CanDisableObjectOnStart=True, ObjectToDisable=[pull]),
                                                             seq(stitches, 0.5, isMultipleSpritesChange=True, spriteList=[S + "stitch.svg"])])
    lv.drag_step("Dressing", S + "plaster.svg", (-1.5, 0.55), (-0.9, 2.0), [move("#dressing", [((-0.9, 2.0), 0, (0.45, 0.45))], scale=True, speed=5)])
    lv.steps[-1]["children"][-1]["components"][0].pop("CanDisableObjectOnComplete")  # the dressing stays on
    lv.steps[-1]["children"][-1]["components"][0].pop("ObjectToDisable_onComplete")
    click(lv, (0, 0.5), [zoom((0, 0), 5, 1.4, back=False, FadeImage=True)], eyes="blink")
    heart = lv.prop("Heart", S + "heart.svg", (0, 3.2), 60, color=[1, 1, 1, 0])
    click(lv, (0, 1.2), [fade(heart, "In", 8, 1.4)], face="smile")
    return lv


def LEVELS():
    return [checkup(), wound_clean(), splinter(), eye_test(), ear_clean(), scan(), injection(), stitching(), tooth(), plaster(), medicine(), operation()]


def svg_size(sprite):
    """World size of a sprite: its SVG pixel size at 100 pixels per unit."""
    import re
    with open(os.path.join(ROOT, "..", sprite)) as f:
        head = f.read(400)
    return [float(re.search(f'{k}="([0-9.]+)"', head).group(1)) / 100 for k in ("width", "height")]


def check_tray_clear(lv):
    """A step's target must not touch its instrument lying in the tray: the pick collider is made
    while the instrument may still be at full size, and a touch there finishes the pick unplayed."""
    for st in lv.steps:
        c = st["components"][0]
        if c["_input"] != "Auto" or "TrayObject" not in c:
            continue
        w, h = svg_size(c["TrayObject"]["PlaceHolder"])
        for t in st.get("children", []):
            if t.get("tag") != "TaskCollider":
                continue
            (x, y, _), (tw, th) = t["transform"]["position"], t["components"][0]["size"]
            if abs(x - TRAY[0]) < (w + tw) / 2 and abs(y - TRAY[1]) < (h + th) / 2:
                sys.exit(f"level {lv.n} {st['name']}: target {t['name']} touches the instrument in the tray")


def check_drag_clear(lv):
    """A Drag step's item must not touch its target where it waits: the contact would finish the
    pick before a finger did anything (colliders take the sprite's size)."""
    props = {p.get("id"): p for p in lv.props}
    for st in lv.steps:
        c = st["components"][0]
        if c["_input"] != "Drag":
            continue
        for p in props.values():
            d = next((k for k in p.get("components", []) if k["type"] == "DragItemHandler"), None)
            if not d or d["startPos"] != [c["FromPos"][0], c["FromPos"][1]]:
                continue
            w, h = svg_size(p["components"][0]["sprite"])
            sx, sy = p["transform"].get("scale", [1, 1])[:2]
            for t in st.get("children", []):
                if t.get("tag") != "TaskCollider":
                    continue
                (x, y, _), (tw, th) = t["transform"]["position"], t["components"][0]["size"]
                if abs(x - d["startPos"][0]) < (w * sx + tw) / 2 + 0.1 and abs(y - d["startPos"][1]) < (h * sy + th) / 2 + 0.1:
                    sys.exit(f"level {lv.n} {st['name']}: the item {p['name']} touches the target {t['name']} where it waits")


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    for lv in LEVELS():
        check_tray_clear(lv)
        check_drag_clear(lv)
        with open(os.path.join(ROOT, f"{lv.n}.json"), "w") as f:
            json.dump(lv.build(), f, indent=1)
            f.write("\n")
    print("levels written to", ROOT)

#!/usr/bin/env python3
"""Writes the level templates assets/Levels/1.json ... 30.json (run: python3 tools/content/make_levels.py).

The treatments themselves are in treatments.py; this holds the pieces they are made of."""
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


def scroller_canvas(lv, name, sub, preview, icons):
    """A strip of picture cards with an apply button, for an ItemSelectionSubStep."""
    i = name.lower()
    cards, imgs, kids = [], [], []
    for k, ic in enumerate(icons):
        cid = f"{i}card{k}"
        kids.append({"name": f"Card{k + 1}", "id": cid, "active": False, "rect": {"anchoredPosition": [-350 + 350 * k, 0], "sizeDelta": [300, 300]},
                     # A plain card: the day card's band is for a label these cards have not.
                     "components": [{"type": "Image", "sprite": S + "level_card.svg"}, {"type": "Button", "onClick": [{"target": "#" + i, "method": "SelectItem", "arg": k, "component": "ItemScroller"}]}],
                     "children": [{"name": "Picture", "id": cid + "img", "rect": {"anchoredPosition": [0, -10], "sizeDelta": [220, 200]}, "components": [{"type": "Image", "sprite": ic, "preserveAspect": True}]}]})
        cards.append("#" + cid)
        imgs.append("#" + cid + "img")
    apply = {"name": "Apply", "id": i + "apply", "active": False, "rect": {"sizeDelta": [260, 110]},
             # Apply ends the pick: the strip folds away (the next step hides it only at its own tap).
             "components": [{"type": "Image", "sprite": S + "btn_green.svg"}, {"type": "Button", "onClick": [{"target": sub, "method": "ApplyItemSelection", "component": "ItemSelectionSubStep"},
                                                                                                          {"target": "#" + i + "panel", "method": "DORestart", "component": "TweenAnimation"}]}],
             "children": [{"name": "Label", "rect": {"sizeDelta": [240, 90]}, "components": [{"type": "Text", "text": "Apply", "fontSize": 48, "alignment": "MiddleCenter", "color": "#ffffff"}]}]}
    kids.append(apply)
    c = {"name": name, "id": i, "active": False, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
                        {"type": "ItemScroller", "mainScroller": "#" + i + "strip", "applyBtn": "#" + i + "apply", "itemTemplatesObject": cards, "itemTemplateImg": imgs,
                         "itemIconsSprites": icons, "forwardBtn": "#" + i + "fwd", "backBtn": "#" + i + "bck", "itemPlaceHolder": preview}],
         "children": [{"name": "Panel", "id": i + "panel", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 330], "sizeDelta": [1080, 460]},
                       "components": [{"type": "Image", "sprite": S + "panel.svg"},
                                      {"type": "TweenAnimation", "animationType": "Scale", "endValue": [0, 0, 1], "duration": 0.25, "ease": "InBack", "autoPlay": False}],
                       "children": [{"name": "Strip", "id": i + "strip", "rect": {"sizeDelta": [1050, 320]}, "children": kids},
                                    {"name": "Back", "id": i + "bck", "rect": {"anchoredPosition": [-470, 0], "sizeDelta": [110, 110]}, "components": [{"type": "Image", "sprite": S + "btn_blue_round.svg"}, {"type": "Button", "onClick": [{"target": "#" + i, "method": "ScrollBackward", "component": "ItemScroller"}]}],
                                     "children": [{"name": "Icon", "rect": {"sizeDelta": [70, 70]}, "components": [{"type": "Image", "sprite": S + "icon_back.svg"}]}]},
                                    {"name": "Forward", "id": i + "fwd", "rect": {"anchoredPosition": [470, 0], "sizeDelta": [110, 110]}, "components": [{"type": "Image", "sprite": S + "btn_blue_round.svg"}, {"type": "Button", "onClick": [{"target": "#" + i, "method": "ScrollForward", "component": "ItemScroller"}]}],
                                     "children": [{"name": "Icon", "rect": {"sizeDelta": [70, 70]}, "components": [{"type": "Image", "sprite": S + "icon_next.svg"}]}]}]}]}
    lv.props.append(c)
    return "#" + i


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


def LEVELS():
    import treatments  # the treatments use the pieces above
    return [make() for make in treatments.LEVELS]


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
    from patients import ROSTER
    for lv in LEVELS():
        check_tray_clear(lv)
        check_drag_clear(lv)
        if lv.patient is not ROSTER[lv.n - 1]:
            sys.exit(f"level {lv.n}: its patient is not entry {lv.n} of the roster, whose portrait its tile shows")
        with open(os.path.join(ROOT, f"{lv.n}.json"), "w") as f:
            json.dump(lv.build(), f, indent=1)
            f.write("\n")
    print("levels written to", ROOT)

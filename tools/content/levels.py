"""Level templates: a patient, a chain of steps and their sub-steps, built from a few step shapes.

World units: the camera shows 10 units of height; the tray sits at the bottom (its instrument at
y = -3.1) and the patient's head is at y = 1.2.
"""
import math

TRAY = [0, -3.1]
BACK = [0, -2.9]
HAND_ONE = {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}


def sr(sprite, order, color=None):
    c = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}
    if color:
        c["color"] = color
    return c


def obj(name, pos, comps, id=None, active=True, children=None, scale=None, rot=None, tag=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {"position": [pos[0], pos[1], 0]}
    if scale:
        t["scale"] = [scale[0], scale[1], 1]
    if rot is not None:
        t["rotation"] = [0, 0, rot]
    o["transform"] = t
    o["components"] = comps
    if children:
        o["children"] = children
    return o


class Level:
    def __init__(self, n, title, time, line):
        self.n, self.title, self.time, self.line = n, title, time, line
        self.props = []   # world objects of the level
        self.steps = []   # step objects
        self.count = 0

    # ---- objects --------------------------------------------------------------------------
    def prop(self, name, sprite, pos, order=10, active=True, scale=None, rot=None, color=None, extra=None, tag=None, children=None):
        id = f"{name.lower()}"
        self.props.append(obj(name, pos, [sr(sprite, order, color)] + (extra or []), id, active, children, scale, rot, tag))
        return "#" + id

    def target(self, name, pos, size=(1.4, 1.4), tag="TaskCollider", store=True):
        id = name.lower()
        o = obj(name, pos, [{"type": "BoxCollider2D", "size": list(size)}], id, tag=tag)
        if store:
            self.props.append(o)
        return o

    # ---- steps ----------------------------------------------------------------------------
    def step(self, input, subs, hand=None, tray=None, ghost=None, face=None, eyes=None, put_back=None, children=None):
        """subs: list of (kind, fields) of the step's sub-steps; hand: (from, to, pulse)."""
        self.count += 1
        k = self.count
        sid = f"s{k}"
        c = {"type": "Step", "_input": input, "NextStep": None, "_subSteps": []}
        kids = list(children or [])
        if tray:
            c["isPickFromTray"] = True
            c["TrayObject"] = {"PlaceHolder": tray}
            c["TraySpriteScale"] = [0.6, 0.6]
        if ghost:
            c["TrayObjectPlaceHolder"] = ghost
        if hand:
            c["IsHelpHand"] = True
            c["FromPos"] = [hand[0][0], hand[0][1], 0]
            c["ToPos"] = [hand[1][0], hand[1][1], 0]
            c["changeScale"] = bool(hand[2]) if len(hand) > 2 else False
        if face is not None:
            c["isExpressionChange"] = True
            c["ExpressionDely"] = 0.3
            c["faceExpression"] = face
        if eyes is not None:
            c["isEyeExpressionChange"] = True
            c["eyeStatus"] = eyes
        if put_back:
            c["isPutInTray"] = True
            c["PutThrough"] = "Auto"
            c["PutTrayObjectPlaceHolder"] = put_back
        for j, (kind, fields) in enumerate(subs):
            sub_id = f"{sid}_{j + 1}"
            f = {"type": kind, "_parent": "#" + sid}
            f.update(fields)
            sub_kids = f.pop("_children", None)
            extra = f.pop("_transform", None)
            so = {"name": f"{kind}{j + 1}", "id": sub_id, "active": False, "components": [f]}
            if extra:
                so["transform"] = extra
            if sub_kids:
                so["children"] = sub_kids
            kids.append(so)
            c["_subSteps"].append("#" + sub_id)
        if self.steps:
            self.steps[-1]["components"][0]["NextStep"] = "#" + sid
        st = {"name": f"Step{k}", "id": sid, "active": False, "components": [c]}
        if kids:
            st["children"] = kids
        self.steps.append(st)
        return sid

    def tray_step(self, name, sprite, at, subs, put_back=False, face=None, ghost_sprite=None, order=30, keep=False):
        """Take `sprite` from the tray and drop it on `at`; the sub-steps then work the tool object.
        keep: the tool stays in place after the step, for a later step to take away."""
        tool = self.prop(name, sprite, at, order, active=False, scale=(0.7, 0.7))
        gid = name.lower() + "ghost"
        ghost = obj(name + "Ghost", at, [sr(ghost_sprite or sprite, order - 1, [1, 1, 1, 0.4])], gid, scale=(0.7, 0.7))
        tgt = obj(name + "Target", at, [{"type": "BoxCollider2D", "size": [1.4, 1.4]}], name.lower() + "target", tag="TaskCollider")
        back = None
        if put_back:
            back = self.prop(name + "Back", sprite, at, order, active=False, scale=(0.6, 0.6), extra=[
                {"type": "HelpingHand", "OperationObject": "#" + name.lower() + "back", "FromPos": [at[0], at[1]], "ToPos": BACK, "AnimSpeed": 7,
                 "moveOnce": True, "delay": 0.2, "curveFade": HAND_ONE, "curveScale": HAND_ONE}])
        subs = [(k, dict(f)) for k, f in subs]
        first = subs[0][1]
        first.setdefault("CanActivateObjectOnStart", True)
        first.setdefault("ObjectToActivate_OnStart", []).append(tool)
        if not keep:
            last = subs[-1][1]
            last.setdefault("CanDisableObjectOnComplete", True)
            last.setdefault("ObjectToDisable_onComplete", []).append(tool)
        sid = self.step("Auto", subs, hand=(TRAY, at, False), tray=sprite, ghost="#" + gid, face=face, put_back=back, children=[ghost, tgt])
        return tool

    def drag_step(self, name, sprite, start, at, subs, face=None, order=30):
        """Drag a level object from `start` onto `at`; the sub-steps then work the tool object.
        The tray sits below the view of a zoomed camera, so close-up work is done this way: the
        item shows once the step before it is done, where the camera of that step sees it."""
        item = name.lower() + "item"
        self.props.append(obj(name + "Item", start, [sr(sprite, order + 5), {"type": "DragItemHandler", "startPos": list(start), "startScale": 0.5, "Scalefreez": True},
                                                      {"type": "BoxCollider2D"}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}], item, False, scale=(0.5, 0.5)))
        prev = self.steps[-1]["children"][-1]["components"][0]
        prev["CanActivateObjectOnComplete"] = True
        prev.setdefault("ObjectToActivate", []).append("#" + item)
        tool = self.prop(name, sprite, at, order, active=False, scale=(0.7, 0.7))
        tgt = obj(name + "Target", at, [{"type": "BoxCollider2D", "size": [1.2, 1.2]}], name.lower() + "target", tag="TaskCollider")
        subs = [(k, dict(f)) for k, f in subs]
        first, last = subs[0][1], subs[-1][1]
        first.setdefault("CanActivateObjectOnStart", True)
        first.setdefault("ObjectToActivate_OnStart", []).append(tool)
        first.setdefault("CanDisableObjectOnStart", True)
        first.setdefault("ObjectToDisable", []).append("#" + item)
        last.setdefault("CanDisableObjectOnComplete", True)
        last.setdefault("ObjectToDisable_onComplete", []).append(tool)
        self.step("Drag", subs, hand=(start, at, False), face=face, children=[tgt])
        return tool

    # ---- output ---------------------------------------------------------------------------
    def build(self):
        # A put-back picture belongs to the tray once its step completes: later steps leave it be.
        backs = {"#" + p["id"] for p in self.props if p.get("id", "").endswith("back")}
        for st in self.steps:
            for sub in st.get("children", []):
                for comp in sub.get("components", []):
                    for key in ("ObjectToDisable", "ObjectToDisable_onComplete"):
                        if key in comp:
                            comp[key] = [r for r in comp[key] if r not in backs]
                            if not comp[key]:
                                del comp[key]
                                comp.pop("CanDisableObjectOnStart" if key == "ObjectToDisable" else "CanDisableObjectOnComplete", None)
        for s in self.steps:
            if s["components"][0].get("NextStep") is None:
                s["components"][0].pop("NextStep")
        patient = {"name": "Patient", "id": "patient", "transform": {"position": [0, 0.1, 0]},
                   "components": [sr("sprites/patient_body.svg", 0),
                                  {"type": "Character_Manager", "Eye_Img": "#eyes", "Face_Img": "#face",
                                   "eyesSprites": ["sprites/eyes_open.svg", "sprites/eyes_closed.svg"],
                                   "faceSprites": ["sprites/face_normal.svg", "sprites/face_smile.svg", "sprites/face_angry.svg", "sprites/face_confuse.svg"],
                                   "blinkTime": 0.15, "OpenEyeTime": 2.5, "faceStatus": "normal", "eyeStatus": "blink"}],
                   "children": [obj("Face", [0, 1.15], [sr("sprites/face_normal.svg", 2)], "face"),
                                obj("Eyes", [0, 1.4], [sr("sprites/eyes_open.svg", 3)], "eyes")]}
        dialog = {"name": "Dialogue", "id": "dialogue", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  "components": [{"type": "Canvas", "sortingOrder": 2},
                                 {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
                  # Under the task bar, above the patient's head: the tray and the first hand stay in view while it types.
                  "children": [{"name": "Bubble", "id": "bubble", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [60, -470], "sizeDelta": [900, 240]},
                                "components": [{"type": "Image", "sprite": "sprites/dialog_box.svg", "raycastTarget": False}],
                                "children": [
                                    {"name": "Doctor", "rect": {"anchoredPosition": [-420, -40], "sizeDelta": [200, 260]},
                                     "components": [{"type": "Image", "sprite": "sprites/doctor.svg", "raycastTarget": False}],
                                     "children": [{"name": "EyesClosed", "rect": {"anchoredPosition": [0, 45], "sizeDelta": [100, 40]}, "components": [{"type": "Image", "sprite": "sprites/doctor_eyes_closed.svg", "raycastTarget": False}]},
                                                  {"name": "EyesOpen", "id": "doceyes", "rect": {"anchoredPosition": [0, 45], "sizeDelta": [100, 40]}, "components": [{"type": "Image", "sprite": "sprites/doctor_eyes_open.svg", "raycastTarget": False}, {"type": "UI_Character_Anim", "target_Img": "#doceyes", "CloseTime": 0.15, "OpenTime": 2.2}]}]},
                                    {"name": "Line", "id": "line", "rect": {"anchoredPosition": [60, 10], "sizeDelta": [720, 200]},
                                     "components": [{"type": "Text", "text": self.line, "fontSize": 46, "alignment": "MiddleLeft", "color": "#3b2a4a", "raycastTarget": False},
                                                    {"type": "TextTyper", "typeSpeed": 0.04, "startDelay": 0.8, "startOnStart": True, "character_Anim": "#doceyes",
                                                     "DisableObjectOnComplete": True, "dialogBox": "#dialogue"}]}]}]}
        root = {"name": f"Level{self.n}", "transform": {"position": [0, 0, 0]},
                "components": [{"type": "Level_Manager", "timeToComplete": self.time, "coinsReward": 0, "task1": "#s1",
                                "startPosition": [0, 1.2, -10], "targetPosition": [0, 0, -10], "starting_OrthoSize": 3.6,
                                "characterManager": "#patient", "totalTask": len(self.steps), "patient_Id": self.n % 3, "effect_Id": 0}],
                "children": [patient] + self.props + self.steps + [dialog]}
        return root


# ---- sub-step shorthands --------------------------------------------------------------------
def move(op, poses, anim="Once", speed=4, time=0, pos=True, rot=False, scale=False, delay=0.2, **kw):
    f = {"OperationObject": op, "_anim": anim, "Speed": speed, "Transforms": [dict({"position": p[0], "rotation": [0, 0, p[1] if len(p) > 1 else 0], "scale": p[2] if len(p) > 2 else [1, 1]}) for p in poses],
         "isPositionChange": pos, "isRotationChange": rot, "isScaleChange": scale, "DisToCh": 0.08, "TimeToComplete": time, "Delay": delay}
    f.update(kw)
    return ("TransformChange", f)


def fade(op, how="Out", speed=6, time=1.6, delay=0.2, **kw):
    """A gradual fade runs a tenth of `speed` in alpha per second and stops with its step, so
    it is made fast enough to end within `time`: an ailment half faded would stay on the
    patient for good."""
    if how in ("In", "Out") and time > 0:
        speed = max(speed, math.ceil(105 / time) / 10)
    f = {"OperationObject": op, "fade": how, "fadeSpeed": speed, "TimeToComplete": time, "Delay": delay}
    f.update(kw)
    return ("SpriteFade", f)


def fill(op, text, start, end, dur=2.5, time=2.8, **kw):
    f = {"OperationObject": op, "scanner_Txt": text, "startValue": start, "endValue": end, "lerpDuration": dur, "TimeToComplete": time,
         "FillSpeed": 1, "IsForwardFill": True, "Delay": 0.3}
    f.update(kw)
    return ("ImageFill", f)


def seq(objs, speed=0.45, **kw):
    f = {"OperationObject": objs, "speed": speed, "Delay": 0.3}
    f.update(kw)
    return ("SequenceStep", f)


def zoom(pos, size=2.6, time=1.5, back=True, **kw):
    f = {"TargetPostion": [pos[0], pos[1], -10], "StartorthoSize": 5, "TargetorthoSize": size, "TimeToComplete": time, "FadeImage": True, "ZoomBack": back, "Delay": 0.1}
    f.update(kw)
    return ("CameraZooming", f)


def anim(objs, **kw):
    f = {"animator": objs, "Delay": 0.2}
    f.update(kw)
    return ("AnimationStep", f)

"""The thirty treatments, one patient each (patients.py), in level order.

Each level names its patient, its room (rooms.py) and its steps. The patient is drawn on one frame,
so the places below hold for everyone: world units, the patient's body centred at (0, 0.1).
While the camera is zoomed the tray lies below its view: close-up work is dragged from an item in
view (drag_step) and the camera comes back before the next pick from the tray.
"""
import patients
import rooms
from care import sprite as C
from levels import *
from make_levels import text_prop, click, nxt, draggable, shows_on_done, choices, clip, animated, scroller_canvas, press_items

S = "sprites/"
P = patients.BY_KEY
FOREHEAD, NOSE, MOUTH = (0, 2.0), (0, 1.05), (0, 0.8)
EYE_R, EYE_L = (-0.43, 1.5), (0.43, 1.5)   # the patient's right eye is on the left of the screen
CHEEK_L, CHEEK_R = (-0.62, 0.9), (0.62, 0.9)
EAR = (-1.14, 1.25)
EAR_WAIT = (-0.3, -0.25)   # where the ear's close-up tools wait, in the zoomed view and clear of the ear
CHEST, ARM = (0.45, -0.85), (1.15, -1.0)
HEAD = (0, 1.3)
READ = (-1.85, 2.55)   # read-outs: on the wall beside the head, clear of the task bar
CHART, MARK = (1.78, 2.25), (1.3, 2.95)   # the eye chart on the other side, and its answer tick
TASK_BAR_SCROLL = 3.4   # s: the task bar's 2 s wait and 1 s scroll after a tick, and a little more
VOICE = "audio/voice/"
CARE = "audio/care/"


class Case(Level):
    """A level with its own patient and room; `line` may name the patient as {name}."""

    def __init__(self, n, time, patient, room, line):
        self.patient = P[patient]
        super().__init__(n, self.patient.name, time, line.format(name=self.patient.name))
        self.room = room

    def thanks(self):
        return VOICE + {"child": "child_thanks", "adult": "adult_thanks", "elder": "elder_thanks"}[self.patient.age] + ".ogg"

    def build(self):
        self.hold_for_the_task_bar()
        root = super().build()
        pt = self.patient
        body = root["children"][0]
        body["components"][0]["sprite"] = pt.sprite("body")
        cm = body["components"][1]
        cm["eyesSprites"], cm["faceSprites"] = pt.eye_sprites, pt.face_sprites
        for child in body["children"]:
            sr_ = child["components"][0]
            sr_["sprite"] = pt.face_sprites[0] if child["name"] == "Face" else pt.eye_sprites[0]
        room = obj("Room", (0, 0), [sr(rooms.sprite(self.room), -99)], "room")
        root["children"].insert(1, room)  # behind the patient, after it in the file
        return root

    def hold_for_the_task_bar(self):
        """The task bar scrolls one slot 2 s after each of its middle ticks and takes 1 s to do it;
        a tick that comes sooner lands on a slot already ticked. So every step after such a tick
        lasts at least TASK_BAR_SCROLL: a sub-step that only waits, beside the step's own."""
        beat = self.ov("Beat", C("empty"), (0, 0), 1, 0)
        total = len(self.steps)
        for k, st in enumerate(self.steps, 1):
            if not 4 <= k <= total - 2:
                continue
            sub = {"name": "Hold", "id": st["id"] + "_hold", "active": False,
                   "components": [{"type": "SpriteFade", "_parent": "#" + st["id"], "OperationObject": beat, "fade": "In", "fadeSpeed": 1,
                                   "TimeToComplete": TASK_BAR_SCROLL, "Delay": 0}]}
            st.setdefault("children", []).append(sub)
            st["components"][0]["_subSteps"].append("#" + sub["id"])

    # ---- pieces every treatment uses ----------------------------------------------------
    def ov(self, name, sprite, pos, s=1.0, order=12, active=True, rot=None, alpha=None, color=None):
        """An overlay on the patient: an ailment, a dressing, a read-out."""
        c = color or ([1, 1, 1, alpha] if alpha is not None else None)
        return self.prop(name, sprite, pos, order, active, scale=(s, s), rot=rot, color=c)

    def sound(self, clip, at=0.2, stop=0, stitch=False):
        """The step made last plays `clip` `at` s into its sub-steps (per change when `stitch`)."""
        st = self.steps[-1]
        sid = st["id"] + "snd"
        st.setdefault("children", []).insert(0, {"name": "Sound", "id": sid, "components": [{"type": "AudioSource", "clip": clip, "playOnAwake": False}]})
        c = st["components"][0]
        c.update({"step_AS": "#" + sid, "SfxTime": at, "SfxTime_C": stop})
        if stitch:
            c["isThisForStitch"] = True

    def readout(self, name, start, board="readout", pos=READ, color="#c92a2a"):
        """A board on the wall and the number a fill writes on it; both hidden until the fill."""
        b = self.ov(name + "Board", C(board), pos, 0.8, 48, active=False)
        t = text_prop(self, name, (pos[0] + 0.06, pos[1] - 0.02), start, 0.48, color, 50, active=False)
        return b, t

    def well(self, hide=(), voice=None, at=HEAD, extra=(), drop=()):
        """The closing tap: a heart over the head, what is left of the ailment fades away
        (`hide`) and the last tools go (`drop`)."""
        heart = self.prop("Heart", S + "heart.svg", (0, 3.0), 60, color=[1, 1, 1, 0])
        subs = [fade(heart, "In", 8, 1.4, **(off(*drop) if drop else {}))] + [fade(h, "Out", 5, 1.4) for h in hide] + list(extra)
        click(self, at, subs, face="smile")
        self.sound(voice or self.thanks(), 0.3)

    def pick_colour(self, sprite, at, colours, prompt, scale=0.4, rot=None, order=20, y=-1.5, hide=()):
        """A selection panel: three tinted choices; the one tapped shows at `at`."""
        items = [self.ov(f"Choice{self.count}_{i}", sprite, at, scale, order, active=False, rot=rot, color=c) for i, c in enumerate(colours)]
        ask = text_prop(self, f"Ask{self.count + 1}", (0, y + 0.95), prompt, 0.36, "#3b2a4a", 60, active=False)
        m = nxt(self)
        kids = choices(m, [sprite] * len(colours), y, True)
        for k, c in zip(kids, colours):
            k["components"][0]["color"] = c
        sub = {"itemList": items, "_children": kids, "CanActivateObjectOnStart": True, "ObjectToActivate_OnStart": [ask],
               "CanDisableObjectOnComplete": True, "ObjectToDisable_onComplete": [ask]}
        if hide:
            sub.update({"CanDisableObjectOnStart": True, "ObjectToDisable": list(hide)})
        click(self, (0, y), [("SelectionPanel", sub)])
        return items

    def scroller(self, name, preview, icons, hide=()):
        """An item scroller: a strip of cards; Apply puts the chosen picture on `preview`."""
        canvas = scroller_canvas(self, name, nxt(self), preview, icons)
        sub = {"CanActivateObjectOnStart": True, "ObjectToActivate_OnStart": [canvas, preview]}
        if hide:
            sub.update({"CanDisableObjectOnStart": True, "ObjectToDisable": list(hide)})
        self.step("Click", [("ItemSelectionSubStep", sub)], hand=((0, -1.2), (0, -1.2), True))
        return canvas

    def eye_check(self, chart, ind, eye, tag, right, lenses_y=-1.4, after=None):
        """One eye of an eye test: drag lenses onto the eye until the chart reads sharp (the
        chart's first picture is the right lens's, whichever lens that is). `after`: the chart
        the eye before left sharp; this eye's own, blurred, takes its place as its lenses show."""
        held = self.prop("Held" + tag, S + "lens_1.svg", eye, 21, scale=(0.3, 0.3))
        target = self.target("Eye" + tag, eye, (0.6, 0.6), tag="Lense", store=False)
        lenses = [draggable(self, f"Lens{tag}{i}", S + f"lens_{i}.svg", (-1.7 + (i - 1) * 1.1, lenses_y), id=i, active=False, scale=(0.45, 0.45)) for i in (1, 2, 3)]
        charts = [C("chart_sharp"), C("chart_soft"), C("chart_blur")]
        click(self, (-0.6, lenses_y), [("CheckEyeSight", {"LenseSprite": held, "E_Chart": chart, "answer_indicator": ind,
              "lenseList": [S + "lens_1.svg", S + "lens_2.svg", S + "lens_3.svg"], "eChart_clear": charts,
              "Eye_value": right, "rotationValue_target": [0, 0, 12], "CanActivateObjectOnStart": True, "ObjectToActivate_OnStart": lenses + ([chart] if after else []),
              "CanDisableObjectOnComplete": True, "ObjectToDisable_onComplete": lenses, **(off(after) if after else {})})], eyes="blink", children=[target])
        self.sound(CARE + "lens.ogg", 0.1)
        return held

    def pluck(self, name, spot, item, item_scale=0.7, tool=S + "tweezers.svg", face="angry", hide=(), gone=None):
        """An animated pull: the tweezers come down on `spot`, take `item` and lift it away;
        `gone`, the thing pulled out as it lay on the patient, goes when they are done."""
        m = nxt(self)
        x, y = spot
        top = (x + 0.1, y + 0.7)   # the tweezers' tip is 0.7 below their centre at half size
        ctrl = clip(f"pluck_{self.n}_{name.lower()}", 2.0, [
            {"path": "", "property": "localPosition", "interpolation": "smooth", "keys": [
                {"time": 0, "value": [top[0] + 0.5, top[1] + 1.0]}, {"time": 0.6, "value": list(top)}, {"time": 1.2, "value": list(top)}, {"time": 2.0, "value": [top[0] + 0.8, top[1] + 1.6]}]},
            {"path": "Item", "property": "active", "keys": [{"time": 0, "value": False}, {"time": 1.2, "value": True}]}])
        tw = animated(self, name, tool, (top[0] + 0.5, top[1] + 1.0), ctrl, m, order=31, scale=(0.5, 0.5))
        self.props[-1]["children"] = [obj("Item", (-0.2, -1.4), [sr(item, 32)], scale=(item_scale, item_scale), active=False)]
        sub = {"CanDisableObjectOnStart": True, "ObjectToDisable": list(hide)} if hide else {}
        # lifted away with what they took, the tweezers go (left, they hang over the task bar)
        sub.update({"CanDisableObjectOnComplete": True, "ObjectToDisable_onComplete": [tw] + ([gone] if gone else [])})
        click(self, spot, [anim([tw], **sub)], face=face)
        self.steps[-1]["components"][0]["changeScale"] = True
        self.sound(CARE + "pluck.ogg", 1.3)
        return tw

    def incise(self, spot, cut):
        """An animated cut: the scalpel, blade down, draws a line across `spot`; `cut` shows after."""
        m = nxt(self)
        x, y = spot
        ctrl = clip(f"incision_{self.n}", 2.4, [
            {"path": "", "property": "localPosition", "interpolation": "smooth", "keys": [{"time": 0, "value": [x + 0.5, y + 1.3]}, {"time": 0.6, "value": [x + 0.3, y + 0.75]},
                                                                                         {"time": 1.6, "value": [x - 0.3, y + 0.7]}, {"time": 2.4, "value": [x + 0.5, y + 1.5]}]},
            {"path": "", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 200]}, {"time": 2.4, "value": [0, 0, 210]}]}])
        knife = animated(self, "Scalpel", S + "scalpel.svg", (x + 0.5, y + 1.3), ctrl, m, scale=(0.5, 0.5))
        click(self, spot, [anim([knife], CanActivateObjectOnComplete=True, ObjectToActivate=[cut])])
        self.steps[-1]["components"][0]["changeScale"] = True
        self.sound(CARE + "scalpel.ogg", 0.8)
        return knife

    def lolly(self, *drop):
        """The closing treat: a lollipop from the tray, and a happy child."""
        self.tray_step("Lolly", C("lollipop"), (0.3, 0.6), [put("#lolly", (0.35, 0.55), -20, 0.6, **(off(*drop) if drop else {}))], face="smile", keep=True)
        self.sound(VOICE + "child_yay.ogg", 0.4)

    def zoom_in(self, at, size=2.4, time=1.4, show=(), hide=(), face=None):
        self.zoomed_at = at   # the tap that zooms out again lands in this view
        kw = {}
        if show:
            kw.update(CanActivateObjectOnComplete=True, ObjectToActivate=list(show))
        if hide:
            kw.update(CanDisableObjectOnStart=True, ObjectToDisable=list(hide))
        click(self, at, [zoom(at, size, time, back=False, **kw)], face=face)

    def zoom_out(self, at=None, hide=(), extra=(), face=None):
        at = at or self.zoomed_at
        kw = {"CanDisableObjectOnStart": True, "ObjectToDisable": list(hide)} if hide else {}
        click(self, at, [zoom((0, 0), 5, 1.2, back=False, FadeImage=False, **kw)] + list(extra), face=face)


# ---- movements of a tool on the patient ---------------------------------------------------
def rub(op, at, dx=0.18, dy=0.08, time=2.0, **kw):
    return move(op, [((at[0] - dx, at[1] + dy),), ((at[0] + dx, at[1] - dy),)], anim="Yoyo", speed=6, time=time, **kw)


def tilt(op, at, a=30, b=-5, time=1.8, **kw):
    return move(op, [(at, a), (at, b)], rot=True, pos=False, anim="Yoyo", speed=5, time=time, **kw)


def put(op, at, rot=0, s=None, speed=5, **kw):
    return move(op, [(at, rot, [s, s] if s else [1, 1])], rot=bool(rot), scale=s is not None, speed=speed, **kw)


def hold(op, at, time=2.2, **kw):
    return move(op, [((at[0], at[1] + 0.05),), ((at[0], at[1] - 0.05),)], anim="Yoyo", speed=2, time=time, **kw)


def flip(op, pages, speed=0.6, **kw):
    """A flip-book on one renderer."""
    return seq([op], speed, isSingleSpriteChange=True, spriteList=pages, **kw)


def each(ops, sprite, speed=0.5, **kw):
    """The renderers in turn take one sprite (stitches, cast wraps, sparkles)."""
    return seq(list(ops), speed, isMultipleSpritesChange=True, spriteList=[sprite], **kw)


def off(*refs):
    return {"CanDisableObjectOnStart": True, "ObjectToDisable": list(refs)}


def on(*refs):
    return {"CanActivateObjectOnStart": True, "ObjectToActivate_OnStart": list(refs)}


def placeholders(lv, name, points, s, order=14):
    """Empty renderers along a line, for a sequence to fill."""
    return [lv.ov(f"{name}{i}", C("empty"), p, s, order) for i, p in enumerate(points)]


# ---- the levels ------------------------------------------------------------------------------
def fever():
    lv = Case(1, 90, "leo", "exam", "Hi {name}! You feel hot. Let's check your temperature.")
    flush = lv.ov("Flush", C("flush"), (0, 0.86), 0.75, 11)
    sweat = [lv.ov(f"Sweat{i}", C("sweat"), p, 0.4, 13) for i, p in enumerate([(0.95, 1.95), (-0.9, 1.7)])]
    board, reading = lv.readout("Reading", "36")
    lv.tray_step("Stethoscope", S + "stethoscope.svg", CHEST, [move("#stethoscope", [((0.3, -0.7),), ((0.75, -1.0),), ((0.4, -1.2),)], anim="Repeat", speed=5, time=2.4)], put_back=True, face="confuse")
    lv.sound(CARE + "stethoscope.ogg", 0.3)
    lv.tray_step("Thermometer", S + "thermometer.svg", (0.35, 0.7), [
        move("#thermometer", [((0.45, 0.6), -55)], rot=True, speed=5, **on(board, reading), **off("#stethoscopeback")),
        fill("#thermometer", reading, 36.0, 39.0)], put_back=True, face="angry")
    lv.sound(CARE + "thermometer.ogg", 2.4)
    ice = lv.ov("IcePack", S + "ice_pack.svg", FOREHEAD, 0.9, 20, alpha=0)
    click(lv, FOREHEAD, [fade(ice, "In", 8, 1.4, **off("#thermometerback")), *[fade(s, "Out", 5, 1.4) for s in sweat]], face="normal")
    lv.sound(CARE + "ice.ogg", 0.2)
    lv.tray_step("Pill", S + "pill.svg", MOUTH, [put("#pill", (0.05, 0.75), 0, 0.2, 4), fade(flush, "Out", 3, 2.0), fade(ice, "Out", 4, 1.8),
                                              fill("#pill", reading, 39.0, 36.6, 1.8, 2.0)], face="smile")
    lv.sound(VOICE + "child_thanks.ogg", 2.0)
    return lv


def muddy_scrape():
    lv = Case(2, 90, "mia", "exam", "Oh {name}, a muddy scrape! Let's wash it and patch it up.")
    lv.ov("ScrapeClean", C("scrape_clean"), CHEEK_L, 0.42, 11)
    scrape = lv.ov("Scrape", C("scrape"), CHEEK_L, 0.42, 12)
    mud = lv.ov("Mud", C("mud"), (CHEEK_L[0] + 0.05, CHEEK_L[1] + 0.05), 0.48, 13)
    germs = [lv.ov(f"Germ{i}", C("germ_" + g), (CHEEK_L[0] + dx, CHEEK_L[1] + dy), 0.3, 14) for i, (g, dx, dy) in enumerate([("green", -0.35, 0.3), ("purple", 0.3, 0.35), ("orange", 0.05, -0.35)])]
    lv.tray_step("Sponge", C("sponge"), CHEEK_L, [rub("#sponge", CHEEK_L, time=2.2), fade(mud, "Out", 5, 2.2)], face="angry")
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.tray_step("Spray", S + "spray.svg", (CHEEK_L[0] + 0.9, CHEEK_L[1] + 0.2), [tilt("#spray", (CHEEK_L[0] + 0.9, CHEEK_L[1] + 0.2), 20, -10, 1.8),
                                                                              each(germs, S + "sparkle.svg", 0.5)], put_back=True)
    lv.sound(CARE + "spray.ogg", 0.2)
    lv.tray_step("Cream", C("cream_tube"), (CHEEK_L[0] + 0.2, CHEEK_L[1] + 0.1), [put("#cream", (CHEEK_L[0] + 0.25, CHEEK_L[1] + 0.2), -30, **off(*germs, "#sprayback")),
                                                                               fade(scrape, "Out", 4, 2.0)])
    lv.sound(CARE + "cream.ogg", 0.3)
    lv.tray_step("Plaster", S + "plaster.svg", CHEEK_L, [put("#plaster", CHEEK_L, 15, 0.45)], face="smile", keep=True)
    lv.sound(CARE + "plaster.ogg", 0.2)
    return lv


def splinter():
    lv = Case(3, 100, "omar", "exam", "A splinter in your cheek, {name}? Hold still, it's quick!")
    sore = lv.ov("Sore", C("splinter_sore"), CHEEK_R, 0.45, 11)
    wood = lv.ov("Splinter", C("splinter_big"), CHEEK_R, 0.42, 12, rot=30)
    lv.tray_step("Magnifier", C("magnifier"), CHEEK_R, [move("#magnifier", [((CHEEK_R[0] + 0.1, CHEEK_R[1] + 0.3), 0, (0.9, 0.9))], scale=True, speed=3, time=1.5)], face="confuse")
    lv.sound(CARE + "ding.ogg", 0.3)
    lv.zoom_in(CHEEK_R, 2.4, 1.5)
    lv.pluck("Tweezers", CHEEK_R, C("splinter_big"), 0.8, hide=[wood])
    lv.zoom_out(extra=[fade(sore, "Out", 3, 1.6)], face="smile")
    lv.sound(VOICE + "adult_phew.ogg", 1.0)
    return lv


def eye_test():
    lv = Case(4, 120, "grace", "eye", "Let's test your eyes, {name}. Try lenses till the chart is sharp!")
    chart = lv.ov("Chart", C("chart_blur"), CHART, 0.38, 8)
    ind = lv.ov("Indicator", S + "tick.svg", MARK, 0.45, 70, alpha=0)
    lv.prop("Frame", S + "glasses.svg", (0, 1.5), 20, scale=(0.55, 0.55))
    lv.eye_check(chart, ind, EYE_R, "R", 2)
    lv.eye_check(lv.ov("ChartL", C("chart_blur"), CHART, 0.38, 8, active=False), ind, EYE_L, "L", 3, after=chart)
    glasses = lv.ov("Glasses", S + "glasses.svg", (0, 1.5), 0.55, 22, active=False)
    canvas = lv.scroller("Frames", glasses, [S + "glasses.svg", S + "glasses_1.svg", S + "glasses_2.svg", S + "glasses_4.svg"], hide=["#frame", "#heldr", "#heldl"])
    lv.well(drop=[canvas])
    return lv


def blocked_ear():
    lv = Case(5, 110, "hugo", "exam", "Can you hear me, {name}? Let's look inside your ear.")
    close = lv.ov("EarClose", P["hugo"].sprite("ear"), (-1.25, 1.3), 0.7, 40, active=False)
    glow = lv.ov("Glow", C("sore_glow"), (-1.22, 1.22), 0.6, 41, active=False)
    wax = lv.ov("Wax", C("wax_plug"), (-1.22, 1.22), 0.45, 42, active=False)
    lv.tray_step("Otoscope", C("otoscope"), (EAR[0] + 0.2, EAR[1]), [move("#otoscope", [((EAR[0] + 0.25, EAR[1] + 0.1), 40)], rot=True, speed=5, time=1.5)], face="confuse")
    lv.sound(CARE + "ding.ogg", 0.4)
    lv.zoom_in(EAR, 2.2, 1.5, show=[close, glow, wax])
    lv.drag_step("Drops", C("eye_drops"), EAR_WAIT, (-1.0, 1.7), [tilt("#drops", (-1.0, 1.7), 140, 120, 1.6)])
    lv.sound(CARE + "drops.ogg", 0.4)
    lv.drag_step("Suction", C("suction"), EAR_WAIT, (-1.15, 1.4), [rub("#suction", (-1.15, 1.45), 0.06, 0.06, 2.0), fade(wax, "Out", 5, 2.0), fade(glow, "Out", 4, 2.0)], face="angry")
    lv.sound(CARE + "suction.ogg", 0.3)
    lv.zoom_out(hide=[close])
    lv.well(voice=VOICE + "elder_thanks.ogg")
    return lv


def tummy_scan():
    lv = Case(6, 110, "ava", "exam", "Tummy ache, {name}? The scanner will show us what's wrong.")
    beam = lv.ov("Beam", S + "scan_beam.svg", (0, -0.3), 0.9, 25, active=False)
    board, pct = lv.readout("Percent", "0", "readout_plain", color="#1b4332")
    lv.tray_step("Scanner", S + "scanner.svg", (1.5, -0.8), [put("#scanner", (1.5, -0.8))], keep=True, face="confuse")
    lv.sound(CARE + "scanner.ogg", 0.2)
    click(lv, (0, -0.3), [move(beam, [((0, 2.2),), ((0, -1.4),)], anim="Yoyo", speed=3, time=3, **on(beam, board, pct)),
                          fill(beam, pct, 0, 100, 2.8, 3.0, CanDisableObjectOnComplete=True, ObjectToDisable_onComplete=[beam])], eyes="close")
    lv.sound(CARE + "xray.ogg", 0.2)
    xray = lv.ov("Xray", C("xray_chest"), (0, 0.4), 0.75, 55, active=False)
    click(lv, (1.5, -0.8), [put(xray, (0, 0.4), 0, 0.75, **on(xray), **off(board, pct, "#scanner"))], face="angry", eyes="blink")
    lv.tray_step("Syrup", S + "bottle_green.svg", (0.35, 0.75), [tilt("#syrup", (0.35, 0.75), 60, 70, 1.6, **off(xray))], put_back=True)
    lv.sound(CARE + "pour.ogg", 0.3)
    lv.well(voice=VOICE + "adult_phew.ogg", drop=["#syrupback"])
    return lv


def vaccine():
    lv = Case(7, 110, "sam", "exam", "Vaccine time, {name}! Be brave, it's just a tiny pinch.")
    press_items(lv, "Vial", [S + "bottle_red.svg", S + "bottle_blue.svg", S + "bottle_green.svg"], [1], [S + "bottle_blue.svg"])
    lv.sound(CARE + "ding.ogg", 0.1)
    lv.tray_step("Swab", S + "cotton.svg", ARM, [rub("#swab", ARM, 0.12, 0.1, 1.8)], put_back=True, face="confuse")
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.tray_step("Syringe", S + "syringe.svg", (ARM[0] + 0.3, ARM[1] + 0.6), [
        move("#syringe", [((ARM[0] + 0.3, ARM[1] + 0.6), 45), ((ARM[0] + 0.1, ARM[1] + 0.3), 45)], rot=True, speed=3, **off("#swabback"))], face="angry")
    lv.sound(CARE + "stitch.ogg", 0.6)
    dot_ = lv.ov("Dot", S + "plaster.svg", ARM, 0.3, 20, active=False)
    click(lv, ARM, [fade(dot_, "InInstant", 1, 0.6, **on(dot_))], eyes="blink")
    lv.sound(CARE + "plaster.ogg", 0.1)
    lv.lolly()
    return lv


def stitches():
    lv = Case(8, 140, "noah", "exam", "That's a deep cut, {name}. A few neat stitches will fix it.")
    spot = (0.15, 2.05)
    lv.ov("CutClean", C("cut_clean"), spot, 0.42, 11)
    cut = lv.ov("Cut", C("cut_open"), spot, 0.42, 12)
    pts = [(spot[0] - 0.42 + i * 0.21, spot[1]) for i in range(5)]
    st = placeholders(lv, "Stitch", pts, 0.35)
    lv.tray_step("Clean", S + "cotton.svg", spot, [rub("#clean", spot, 0.3, 0.03, 2.0), fade(cut, "Out", 4, 2.0)], put_back=True, face="angry")
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.zoom_in(spot, 2.6, 1.4, hide=["#cleanback"], face="confuse")
    lv.drag_step("Needle", S + "needle_thread.svg", (-0.9, 0.4), spot, [
        move("#needle", [((p[0] + 0.2, p[1] + 0.25),) for p in pts], speed=6),
        each(st, C("stitch_x"), 0.45)], face="angry")
    lv.sound(CARE + "stitch.ogg", stitch=True)
    lv.drag_step("Scissors", C("scissors"), (-0.9, 0.4), (spot[0] + 0.6, spot[1] + 0.2), [tilt("#scissors", (spot[0] + 0.6, spot[1] + 0.2), -20, 10, 1.0)])
    lv.sound(CARE + "scissors.ogg", 0.3)
    lv.zoom_out()
    band = lv.ov("HeadBandage", C("head_bandage"), (0, 2.15), 0.62, 16, active=False, alpha=0)
    lv.tray_step("Bandage", S + "bandage_roll.svg", FOREHEAD, [put("#bandage", (0.6, 2.1), 20, 0.5), fade(band, "In", 6, 1.2, **on(band))], face="smile")
    lv.sound(CARE + "bandage.ogg", 0.2)
    return lv


def toothache():
    lv = Case(9, 130, "zoe", "dentist", "Say aah, {name}! Let's fix that sore tooth.")
    swell = lv.ov("Swelling", C("bump"), (CHEEK_R[0] + 0.1, CHEEK_R[1]), 0.42, 11)
    mpos = (0, 0.95)
    mouth = lv.ov("Mouth", P["zoe"].sprite("mouth"), mpos, 0.5, 40, active=False)
    tooth = (mpos[0] + 0.36 * 0.5, mpos[1] + 0.38 * 0.5)
    decay = lv.ov("Decay", C("decay"), tooth, 0.22, 41, active=False)
    filled = lv.ov("Filling", C("filling"), tooth, 0.22, 42, active=False, alpha=0)
    lv.tray_step("Mirror", S + "tooth_mirror.svg", (0.6, 0.9), [tilt("#mirror", (0.6, 0.9), 20, -10, 2.0)], put_back=True, face="confuse")
    lv.sound(VOICE + "child_aah.ogg", 0.2)
    lv.zoom_in(mpos, 2.0, 1.2, show=[mouth, decay, filled], hide=["#mirrorback"])
    lv.drag_step("Drill", S + "tooth_drill.svg", (-0.7, -0.3), (tooth[0] + 0.05, tooth[1] + 0.75), [
        move("#drill", [((tooth[0] + 0.08, tooth[1] + 0.78), 8), ((tooth[0] + 0.02, tooth[1] + 0.74), -8)], rot=True, anim="Repeat", speed=8, time=2.4),
        flip(decay, [C("decay"), C("decay_small"), C("empty")], 0.8)], face="angry")
    lv.sound(CARE + "drill.ogg", 0.2)
    lv.drag_step("Suction", C("suction"), (-0.7, -0.3), (tooth[0] - 0.3, tooth[1] + 0.6), [rub("#suction", (tooth[0] - 0.3, tooth[1] + 0.6), 0.1, 0.05, 1.6)])
    lv.sound(CARE + "suction.ogg", 0.2)
    lv.drag_step("Filler", C("filler"), (-0.7, -0.3), (tooth[0] + 0.1, tooth[1] + 0.9), [put("#filler", (tooth[0] + 0.12, tooth[1] + 0.85), 10), fade(filled, "In", 6, 1.2)])
    lv.sound(CARE + "ding.ogg", 0.6)
    lv.zoom_out(hide=[mouth, decay, filled], extra=[fade(swell, "Out", 3, 1.6)], face="smile")
    lv.sound(VOICE + "child_yay.ogg", 1.0)
    return lv


def fun_plaster():
    lv = Case(10, 100, "ben", "exam", "A scratch on your arm, {name}? Pick a fun plaster!")
    spot = (0.95, -1.0)
    scratch = lv.ov("Scratch", C("scrape"), spot, 0.3, 12)
    lv.tray_step("Wipe", S + "cotton.svg", spot, [rub("#wipe", spot, 0.1, 0.1, 1.8)], face="angry")
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.tray_step("Mist", S + "spray.svg", (spot[0] + 0.7, spot[1] + 0.3), [tilt("#mist", (spot[0] + 0.7, spot[1] + 0.3), 25, -5, 1.6, **off("#wipe")), fade(scratch, "Out", 2, 1.6)])
    lv.sound(CARE + "spray.ogg", 0.2)
    lv.pick_colour(S + "plaster.svg", spot, ["#ffffff", "#b2f2bb", "#ffc9c9"], "Which plaster?", 0.35, rot=-20, hide=["#mist"])
    lv.sound(CARE + "plaster.ogg", 0.1)
    sticker = draggable(lv, "Sticker", S + "star_small.svg", (-1.8, -1.5), active=False, scale=(1, 1))
    shows_on_done(lv, sticker)
    tg = lv.target("StickerTarget", (spot[0], spot[1] + 0.05), (0.8, 0.8), store=False)
    star = lv.prop("StarOn", S + "star_small.svg", (spot[0], spot[1] + 0.05), 22, active=False)
    lv.step("Drag", [fade(star, "InInstant", 1, 0.5, **on(star), **off(sticker))], hand=((-1.8, -1.5), spot, False), children=[tg])
    lv.sound(CARE + "treat.ogg", 0.1)
    lv.well(voice=VOICE + "child_giggle.ogg")
    return lv


def cough():
    lv = Case(11, 120, "lily", "exam", "That cough sounds bad, {name}. Let's find the right medicine.")
    lv.tray_step("Listen", S + "stethoscope.svg", CHEST, [move("#listen", [((0.3, -0.7),), ((0.75, -1.0),)], anim="Repeat", speed=5, time=2.4)], put_back=True, face="confuse")
    lv.sound(VOICE + "adult_cough.ogg", 0.2)
    press_items(lv, "Med", [S + "bottle_red.svg", S + "bottle_blue.svg", S + "bottle_green.svg"], [2, 0], [S + "bottle_green.svg", S + "bottle_red.svg"])
    lv.steps[-1]["children"][-1]["components"][0].update(off("#listenback"))
    cup = lv.ov("Spoon", S + "pill.svg", (0.3, -0.8), 0.6, 30, active=False)
    canvas = lv.scroller("Flavours", cup, [S + "pill.svg", S + "heart.svg", S + "star_small.svg", S + "sparkle.svg"])
    # the strip's Apply goes straight to the step: the dose shows with the strip
    pill = draggable(lv, "Dose", S + "pill.svg", (-1.8, -1.5), active=False, scale=(0.6, 0.6))
    lv.steps[-1]["children"][-1]["components"][0]["ObjectToActivate_OnStart"].append(pill)
    tg = lv.target("DoseTarget", MOUTH, (0.9, 0.9), store=False)
    lv.step("Drag", [put(pill, (0.05, 0.8), 0, 0.1, **off(canvas, cup))], hand=((-1.8, -1.5), MOUTH, False), children=[tg])
    lv.sound(CARE + "gulp.ogg", 0.4)
    lv.tray_step("Water", S + "bottle_blue.svg", (0.35, 0.75), [tilt("#water", (0.35, 0.75), 70, 80, 1.4)], put_back=True)
    lv.sound(CARE + "pour.ogg", 0.2)
    lv.well(drop=["#waterback"])
    return lv


def bump_removal():
    lv = Case(12, 170, "arthur", "operating", "Don't worry, {name}, you'll sleep through it. Off with that bump!")
    spot = (-0.75, 2.0)
    bump = lv.ov("Bump", C("lump"), spot, 0.45, 12)
    cut = lv.ov("Incision", C("incision"), spot, 0.4, 13, active=False)
    mask = lv.ov("Mask", C("gas_mask"), (0.05, 0.75), 0.6, 40, active=False)
    click(lv, MOUTH, [fade(mask, "InInstant", 1, 1.2, **on(mask))], face="confuse")
    lv.sound(CARE + "mask.ogg", 0.1)
    # asleep once the mask has been on
    lv.tray_step("Prep", S + "cotton.svg", spot, [rub("#prep", spot, 0.15, 0.05, 1.8, **off(mask))], put_back=True)
    lv.steps[-1]["components"][0].update({"isEyeExpressionChange": True, "eyeStatus": "close"})
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.zoom_in(spot, 2.2, 1.6, hide=["#prepback"])
    knife = lv.incise(spot, cut)
    lv.pluck("Removal", spot, C("lump"), 0.9, face=None, hide=[knife], gone=bump)
    st = placeholders(lv, "Stitch", [(spot[0] - 0.3 + i * 0.2, spot[1]) for i in range(4)], 0.3)
    lv.drag_step("Suture", S + "needle_thread.svg", (-0.2, 0.6), spot, [move("#suture", [((spot[0] - 0.2 + i * 0.2, spot[1] + 0.25),) for i in range(4)], speed=6, **off("#removal")),
                                                                     each(st, C("stitch_x"), 0.45)])
    lv.sound(CARE + "stitch.ogg", stitch=True)
    dressing = lv.ov("Dressing", C("dressing"), spot, 0.4, 18, active=False, alpha=0)
    lv.drag_step("Pad", C("dressing"), (-0.2, 0.6), spot, [put("#pad", spot, 0, 0.4), fade(dressing, "In", 8, 1.0, **on(dressing))])
    lv.sound(CARE + "plaster.ogg", 0.2)
    lv.zoom_out(hide=[cut] + st)
    lv.steps[-1]["components"][0].update({"isEyeExpressionChange": True, "eyeStatus": "blink"})
    lv.well(voice=VOICE + "elder_oh.ogg")
    return lv


def rash():
    lv = Case(13, 110, "ruby", "exam", "Itchy spots, {name}? A cool cream will calm them down.")
    mild = [lv.ov(f"Mild{i}", C("rash_mild"), c, 0.34, 11) for i, c in enumerate((CHEEK_L, CHEEK_R))]
    spots = [lv.ov(f"Rash{i}", C("rash"), c, 0.34, 12) for i, c in enumerate((CHEEK_L, CHEEK_R))]
    cream = [lv.ov(f"Cream{i}", C("cream"), c, 0.34, 13, alpha=0) for i, c in enumerate((CHEEK_L, CHEEK_R))]
    lv.tray_step("Magnifier", C("magnifier"), CHEEK_L, [move("#magnifier", [((CHEEK_L[0], CHEEK_L[1] + 0.3), 0, (0.9, 0.9))], scale=True, speed=3, time=1.4)], face="confuse")
    lv.sound(CARE + "ding.ogg", 0.3)
    for i, c in enumerate((CHEEK_L, CHEEK_R)):
        lv.tray_step(f"Tube{i}", C("cream_tube"), c, [put(f"#tube{i}", (c[0] + 0.2, c[1] + 0.35), -30 if i == 0 else 30), fade(cream[i], "In", 5, 1.4)])
        lv.sound(CARE + "cream.ogg", 0.3)
    click(lv, HEAD, [fade(cream[0], "Out", 2, 2.2), fade(cream[1], "Out", 2, 2.2), fade(spots[0], "Out", 2, 2.2), fade(spots[1], "Out", 2, 2.2)], face="normal")
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.well(hide=mild, voice=VOICE + "child_giggle.ogg")
    return lv


def bump_on_head():
    lv = Case(14, 110, "kai", "exam", "Ouch, {name}, a ball hit you? Let's shrink that bump.")
    spot = (0.35, 2.05)
    bump = lv.ov("Bump", C("bump"), spot, 0.5, 12)
    click(lv, spot, [zoom(spot, 3.0, 1.2, back=True)], face="angry")
    lv.sound(VOICE + "adult_hmm.ogg", 0.2)
    lv.tray_step("Ice", C("ice_cubes"), spot, [hold("#ice", (spot[0] + 0.1, spot[1] + 0.1), 2.6), flip(bump, [C("bump"), C("bump_mid"), C("bump_small")], 0.8)], face="confuse")
    lv.sound(CARE + "ice.ogg", 0.2)
    lv.tray_step("Cream", C("cream_tube"), spot, [put("#cream", (spot[0] + 0.25, spot[1] + 0.3), -30), fade(bump, "Out", 3, 1.8)])
    lv.sound(CARE + "cream.ogg", 0.3)
    lv.pick_colour(S + "star_small.svg", (spot[0] - 0.5, spot[1] + 0.1), ["#ffd43b", "#69db7c", "#4dabf7"], "Pick a sticker!", 0.7, y=-1.4)
    lv.sound(CARE + "treat.ogg", 0.1)
    lv.lolly()
    return lv


def broken_arm():
    lv = Case(15, 150, "priya", "exam", "Your arm is broken, {name}. Let's see the bone and set it in a cast.")
    at = (0.25, -1.45)
    arm = lv.ov("Arm", P["priya"].sprite("arm"), at, 0.72, 20, rot=-8)
    fore = (at[0] + 0.3, at[1] + 0.03)    # the middle of the forearm on the arm sprite
    bruise = lv.ov("Bruise", C("bruise"), fore, 0.5, 21)
    xray = lv.ov("Xray", C("xray_arm"), (0, 1.35), 0.62, 55, active=False)
    beam = lv.ov("Beam", S + "scan_beam.svg", (at[0], 0.2), 0.9, 25, active=False)
    board, pct = lv.readout("Scan", "0", "readout_plain", color="#1b4332")
    lv.tray_step("Ice", C("ice_cubes"), fore, [hold("#ice", fore, 2.2), fade(bruise, "Out", 2, 2.2)], face="angry")
    lv.sound(CARE + "ice.ogg", 0.2)
    lv.tray_step("Scanner", S + "scanner.svg", (1.6, -0.2), [put("#scanner", (1.6, -0.2))], keep=True)
    lv.sound(CARE + "scanner.ogg", 0.2)
    click(lv, (1.6, -0.2), [move(beam, [((at[0], 0.4),), ((at[0], -1.8),)], anim="Yoyo", speed=3, time=2.8, **on(beam, board, pct)),
                            fill(beam, pct, 0, 100, 2.6, 2.8, CanDisableObjectOnComplete=True, ObjectToDisable_onComplete=[beam], CanActivateObjectOnComplete=True, ObjectToActivate=[xray])], face="confuse")
    lv.sound(CARE + "xray.ogg", 0.2)
    click(lv, at, [move(arm, [(at, 0)], rot=True, pos=False, speed=3, **off(xray, board, pct, "#scanner"))], face="angry")
    lv.sound(CARE + "knock.ogg", 0.3)
    pts = [(fore[0] - 0.55 + 0.5 * i, fore[1]) for i in range(3)]
    wraps = placeholders(lv, "Cast", pts, 0.7, 22)
    lv.tray_step("Roll", C("cast_roll"), fore, [move("#roll", [((p[0], p[1] + 0.4),) for p in pts], speed=4), each(wraps, C("cast_piece"), 0.6)])
    lv.sound(CARE + "cast.ogg", 0.2)
    lv.pick_colour(C("doodle"), (fore[0], fore[1] + 0.05), ["#ffd43b", "#ff8fab", "#74c0fc"], "Pick a cast sticker!", 0.45, order=24, y=0.2)
    lv.sound(CARE + "treat.ogg", 0.1)
    lv.tray_step("Sling", C("sling"), (at[0] - 0.1, -1.0), [put("#sling", (at[0] - 0.1, at[1] - 0.35), 0, 0.75)], keep=True)
    lv.sound(CARE + "bandage.ogg", 0.2)
    lv.well()
    return lv


def sunburn():
    lv = Case(16, 120, "marco", "exam", "Too much sun, {name}! Let's cool your skin and find you a hat.")
    burn = lv.ov("Burn", C("sunburn"), (0, 1.25), 0.72, 11)
    cream = [lv.ov(f"Aloe{i}", C("cream"), c, 0.34, 13, alpha=0) for i, c in enumerate((CHEEK_L, CHEEK_R))]
    lv.tray_step("Mist", S + "spray.svg", (0.95, 1.6), [tilt("#mist", (0.95, 1.6), 25, -5, 1.8)], put_back=True, face="angry")
    lv.sound(CARE + "spray.ogg", 0.2)
    for i, c in enumerate((CHEEK_L, CHEEK_R)):
        lv.tray_step(f"Aloe{i}Tube", C("cream_tube"), c, [put(f"#aloe{i}tube", (c[0] + 0.2, c[1] + 0.35), -30 if i == 0 else 30, **(off("#mistback") if i == 0 else {})), fade(cream[i], "In", 5, 1.4)])
        lv.sound(CARE + "cream.ogg", 0.3)
    click(lv, HEAD, [fade(cream[0], "Out", 2, 2.2), fade(cream[1], "Out", 2, 2.2), fade(burn, "Out", 2, 2.2)], face="normal")
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.tray_step("Water", S + "bottle_blue.svg", (0.35, 0.75), [tilt("#water", (0.35, 0.75), 70, 80, 1.4)], put_back=True)
    lv.sound(CARE + "gulp.ogg", 0.4)
    hat = lv.ov("Hat", C("hat_sun"), (0, 2.75), 0.75, 30, active=False)
    canvas = lv.scroller("Hats", hat, [C("hat_sun"), C("hat_cap"), C("hat_straw")], hide=["#waterback"])
    lv.well(drop=[canvas], voice=VOICE + "adult_phew.ogg")
    return lv


def bee_sting():
    lv = Case(17, 120, "ella", "exam", "A bee stung you, {name}? Let's take the sting out.")
    spot = (-0.62, 0.95)
    bump = lv.ov("Swelling", C("bump"), spot, 0.45, 12)
    sting = lv.ov("Sting", C("stinger"), (spot[0] + 0.05, spot[1] + 0.1), 0.5, 13, rot=-20)
    lv.tray_step("Magnifier", C("magnifier"), spot, [move("#magnifier", [((spot[0], spot[1] + 0.3), 0, (0.9, 0.9))], scale=True, speed=3, time=1.4)], face="angry")
    lv.sound(CARE + "ding.ogg", 0.3)
    lv.zoom_in(spot, 2.4, 1.3)
    lv.pluck("Tweezers", (spot[0] + 0.05, spot[1] + 0.1), C("stinger"), 0.9, hide=[sting])
    lv.drag_step("Ice", C("ice_cubes"), (0.3, -0.7), spot, [hold("#ice", (spot[0] + 0.1, spot[1] + 0.1), 2.4), flip(bump, [C("bump"), C("bump_mid"), C("bump_small")], 0.7)])
    lv.sound(CARE + "ice.ogg", 0.2)
    lv.zoom_out()
    lv.tray_step("Cream", C("cream_tube"), spot, [put("#cream", (spot[0] + 0.25, spot[1] + 0.3), -30), fade(bump, "Out", 3, 1.8)], face="smile")
    lv.sound(VOICE + "child_thanks.ogg", 1.0)
    return lv


def hay_fever():
    lv = Case(18, 120, "felix", "exam", "Sneezy and teary, {name}? That's hay fever. Let's help!")
    nose = lv.ov("RedNose", C("nose_red"), (0, 1.1), 0.55, 12)
    tears = [lv.ov(f"Tear{i}", C("tear"), (e[0] + (-0.3 if i == 0 else 0.3), e[1] - 0.35), 0.45, 14) for i, e in enumerate((EYE_R, EYE_L))]
    lv.tray_step("Tissue", C("tissue"), NOSE, [rub("#tissue", (0.1, 1.0), 0.1, 0.05, 1.6)], face="angry")
    lv.sound(VOICE + "adult_achoo.ogg", 0.2)
    press_items(lv, "Pills", [S + "bottle_red.svg", S + "bottle_blue.svg", S + "bottle_green.svg"], [0], [S + "bottle_red.svg"])
    lv.sound(CARE + "ding.ogg", 0.1)
    for i, e in enumerate((EYE_R, EYE_L)):
        lv.tray_step(f"Drops{i}", C("eye_drops"), (e[0], e[1] + 0.7), [tilt(f"#drops{i}", (e[0], e[1] + 0.75), 170, 180, 1.4), fade(tears[i], "Out", 3, 1.4)],
                     put_back=True, face="confuse")
        if i == 1:
            lv.steps[-1]["children"][-1]["components"][0].update(off("#drops0back"))
        lv.sound(CARE + "drops.ogg", 0.3)
    lv.tray_step("Nasal", S + "spray.svg", (0.45, 1.0), [tilt("#nasal", (0.45, 1.0), 30, 10, 1.6, **off("#drops1back")), fade(nose, "Out", 3, 1.6)])
    lv.sound(CARE + "spray.ogg", 0.2)
    lv.well(voice=VOICE + "adult_phew.ogg")
    return lv


def dental_clean():
    lv = Case(19, 140, "nora", "dentist", "Time for a clean, {name}. Open wide, we'll make them shine!")
    mpos = (0, 0.95)
    mouth = lv.ov("Mouth", P["nora"].sprite("mouth"), mpos, 0.5, 40, active=False)
    teeth = [(mpos[0] + (x - 200) / 200, mpos[1] + (150 - y) / 200) for x, y in [(127, 112), (199, 112), (271, 112), (165, 200), (237, 200)]]
    plaque = [lv.ov(f"Plaque{i}", C("plaque"), t, 0.2, 41, active=False) for i, t in enumerate(teeth)]
    germ = lv.ov("Germ", C("germ_green"), (0.5, 0.55), 0.32, 14)
    lv.tray_step("Mirror", S + "tooth_mirror.svg", (0.6, 0.9), [tilt("#mirror", (0.6, 0.9), 20, -10, 2.0)], put_back=True, face="confuse")
    lv.sound(VOICE + "elder_oh.ogg", 0.2)
    lv.zoom_in(mpos, 2.0, 1.2, show=[mouth] + plaque, hide=["#mirrorback", germ])
    brush_at = (mpos[0], mpos[1] + 0.7)
    lv.drag_step("Brush", C("toothbrush"), (-0.7, -0.3), brush_at, [rub("#brush", brush_at, 0.35, 0.0, 2.6), each(plaque, S + "sparkle.svg", 0.5)])
    lv.sound(CARE + "bubbles.ogg", 0.2)
    lv.drag_step("Suction", C("suction"), (-0.7, -0.3), (mpos[0] - 0.3, mpos[1] + 0.6), [rub("#suction", (mpos[0] - 0.3, mpos[1] + 0.6), 0.1, 0.05, 1.6, **off(*plaque))])
    lv.sound(CARE + "suction.ogg", 0.2)
    lv.drag_step("Rinse", S + "bottle_blue.svg", (-0.7, -0.3), (mpos[0] + 0.5, mpos[1] + 0.3), [tilt("#rinse", (mpos[0] + 0.5, mpos[1] + 0.3), 60, 80, 1.4)])
    lv.sound(CARE + "pour.ogg", 0.2)
    lv.zoom_out(hide=[mouth])
    shine_ = [lv.ov(f"Shine{i}", C("tooth_shine"), p, 0.45, 45, alpha=0) for i, p in enumerate([(-0.45, 0.7), (0.5, 0.95)])]
    lv.well(extra=[fade(s_, "In", 6, 1.2) for s_ in shine_], voice=VOICE + "elder_thanks.ogg")
    return lv


def muddy_face():
    lv = Case(20, 130, "tom", "exam", "Muddy from football, {name}? Let's scrub those germs away!")
    muds = [lv.ov(f"Mud{i}", C("mud"), p, s, 12) for i, (p, s) in enumerate([((0.35, 2.0), 0.4), (CHEEK_L, 0.38), ((0.55, 0.6), 0.32)])]
    germs = [lv.ov(f"Germ{i}", C("germ_" + g), p, 0.36, 14) for i, (g, p) in enumerate([("green", (-0.3, 2.1)), ("purple", (0.85, 1.45)), ("orange", (-0.9, 0.5)), ("green", (0.3, 0.3))])]
    foam = lv.ov("Foam", C("foam"), (0, 1.2), 0.9, 15, alpha=0)
    lv.tray_step("Soap", C("soap"), HEAD, [rub("#soap", HEAD, 0.4, 0.3, 2.2), fade(foam, "In", 3, 2.2)], face="angry")
    lv.sound(CARE + "bubbles.ogg", 0.2)
    lv.tray_step("Sponge", C("sponge"), HEAD, [rub("#sponge", HEAD, 0.4, 0.3, 2.4)] + [fade(m, "Out", 3, 2.4) for m in muds])
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.tray_step("Rinse", S + "bottle_blue.svg", (0.5, 2.2), [tilt("#rinse", (0.5, 2.2), 120, 140, 1.6), fade(foam, "Out", 3, 1.6)], put_back=True, face="confuse")
    lv.sound(CARE + "pour.ogg", 0.2)
    lv.tray_step("Spray", S + "spray.svg", (1.2, 0.6), [tilt("#spray", (1.2, 0.6), 30, 0, 2.0, **off("#rinseback")), each(germs, S + "sparkle.svg", 0.45)], put_back=True)
    lv.sound(CARE + "spray.ogg", 0.2)
    click(lv, HEAD, [fade(g, "Out", 5, 1.2, **(off("#sprayback") if i == 0 else {})) for i, g in enumerate(germs)])
    lv.sound(CARE + "ding.ogg", 0.2)
    lv.tray_step("Towel", C("towel"), HEAD, [rub("#towel", HEAD, 0.35, 0.2, 1.8)])
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.lolly()
    return lv


def sleepless():
    lv = Case(21, 130, "yuki", "exam", "Can't sleep, {name}? Let's check you, then off to dreamland.")
    tired = lv.ov("Tired", C("tired"), (0, 1.27), 0.62, 12)
    board, bp = lv.readout("Pressure", "0", "readout_heart", color="#1b4332")
    lv.tray_step("Listen", S + "stethoscope.svg", CHEST, [move("#listen", [((0.3, -0.7),), ((0.75, -1.0),)], anim="Repeat", speed=5, time=2.2)], put_back=True, face="confuse")
    lv.sound(CARE + "stethoscope.ogg", 0.3)
    lv.tray_step("Cuff", C("bp_cuff"), ARM, [put("#cuff", ARM, 0, 0.5, **on(board, bp), **off("#listenback")), fill("#cuff", bp, 0, 118, 2.4, 2.6)], put_back=True)
    lv.sound(CARE + "pump.ogg", 0.3)
    lv.tray_step("Milk", C("milk"), (0.4, 0.6), [tilt("#milk", (0.4, 0.6), 30, 50, 1.6, **off(board, bp, "#cuffback"))])
    lv.sound(CARE + "gulp.ogg", 0.5)
    mask = lv.ov("SleepMask", C("mask_purple"), (0, 2.6), 0.7, 30, active=False)
    canvas = lv.scroller("Masks", mask, [C("mask_purple"), C("mask_pink"), C("mask_blue")])
    click(lv, (0, 2.6), [put(mask, (0, 1.5), 0, 0.62, **off(canvas))], eyes="close")
    lv.sound(VOICE + "yawn.ogg", 0.2)
    zs = [lv.ov(f"Z{i}", C("zzz"), p, 0.5, 60, active=False) for i, p in enumerate([(0.9, 2.2), (1.3, 2.6), (1.7, 3.0)])]
    click(lv, HEAD, [seq(zs, 0.7), fade(tired, "Out", 1, 2.1)])
    lv.sound(CARE + "mask.ogg", 0.2)
    click(lv, HEAD, [put(mask, (0, 2.7), 0, 0.62, **off(zs[-1]))], eyes="blink", face="normal")
    lv.sound(CARE + "ding.ogg", 0.2)
    lv.well(voice=VOICE + "adult_thanks.ogg")
    return lv


def pink_eye():
    lv = Case(22, 140, "dev", "eye", "Red, sore eyes, {name}? Drops first, then a quick eye test.")
    red = [lv.ov(f"Red{i}", C("eye_red"), e, 0.62, 12) for i, e in enumerate((EYE_R, EYE_L))]
    chart = lv.ov("Chart", C("chart_blur"), CHART, 0.38, 8)
    ind = lv.ov("Indicator", S + "tick.svg", MARK, 0.45, 70, alpha=0)
    lv.tray_step("Light", S + "tooth_mirror.svg", (0, 1.9), [move("#light", [((-0.45, 1.9), 20), ((0.45, 1.9), -20)], rot=True, anim="Yoyo", speed=4, time=2.2)], put_back=True, face="confuse")
    lv.sound(CARE + "ding.ogg", 0.3)
    for i, e in enumerate((EYE_R, EYE_L)):
        lv.tray_step(f"Drops{i}", C("eye_drops"), (e[0], e[1] + 0.7), [tilt(f"#drops{i}", (e[0], e[1] + 0.75), 170, 180, 1.4, **off("#lightback" if i == 0 else "#drops0back")),
                                                                         fade(red[i], "Out", 2, 1.6)], put_back=True, face="angry" if i == 0 else None)
        lv.sound(CARE + "drops.ogg", 0.3)
    click(lv, EYE_R, [zoom((0, 1.5), 3.0, 1.2, back=True, **off("#drops1back"))], eyes="blink")
    lv.prop("Frame", S + "glasses.svg", (0, 1.5), 20, scale=(0.55, 0.55))
    lv.eye_check(chart, ind, EYE_R, "R", 1)
    lv.eye_check(lv.ov("ChartL", C("chart_blur"), CHART, 0.38, 8, active=False), ind, EYE_L, "L", 2, after=chart)
    lv.well(drop=["#frame", "#heldr", "#heldl"], voice=VOICE + "adult_phew.ogg")
    return lv


def blood_pressure():
    lv = Case(23, 150, "rosa", "exam", "Feeling dizzy, {name}? Let's check your heart and pressure.")
    board, bp = lv.readout("Pressure", "0", "readout_heart")
    dizzy = lv.ov("Dizzy", C("dizzy"), (0, 2.85), 0.62, 30)
    tboard, temp = lv.readout("Temp", "36", pos=(READ[0], READ[1] - 1.0), color="#1b4332")
    lv.tray_step("Cuff", C("bp_cuff"), ARM, [put("#cuff", ARM, 0, 0.5, **on(board, bp)), fill("#cuff", bp, 0, 150, 2.6, 2.8)], put_back=True, face="confuse")
    lv.sound(CARE + "pump.ogg", 0.3)
    lv.tray_step("Listen", S + "stethoscope.svg", CHEST, [move("#listen", [((0.3, -0.7),), ((0.75, -1.0),)], anim="Repeat", speed=5, time=2.2, **off("#cuffback"))], put_back=True)
    lv.sound(CARE + "stethoscope.ogg", 0.3)
    lv.tray_step("Thermometer", S + "thermometer.svg", (0.35, 0.7), [move("#thermometer", [((0.45, 0.6), -55)], rot=True, speed=5, **on(tboard, temp), **off("#listenback")),
                                                                   fill("#thermometer", temp, 36.0, 37.0, 1.8, 2.0)], put_back=True)
    lv.sound(CARE + "thermometer.ogg", 1.8)
    press_items(lv, "Pills", [S + "bottle_red.svg", S + "bottle_blue.svg", S + "bottle_green.svg"], [1, 2], [S + "bottle_blue.svg", S + "bottle_green.svg"])
    lv.steps[-1]["children"][-1]["components"][0].update(off("#thermometerback", tboard, temp))
    lv.sound(CARE + "ding.ogg", 0.1)
    lv.tray_step("Water", S + "bottle_blue.svg", (0.35, 0.75), [tilt("#water", (0.35, 0.75), 70, 80, 1.4)], put_back=True)
    lv.sound(CARE + "gulp.ogg", 0.4)
    zs = [lv.ov(f"Z{i}", C("zzz"), p, 0.45, 60, active=False) for i, p in enumerate([(0.9, 2.2), (1.3, 2.6)])]
    click(lv, HEAD, [seq(zs, 0.8, **off("#waterback"))], eyes="close")
    lv.sound(VOICE + "yawn.ogg", 0.2)
    lv.tray_step("Cuff2", C("bp_cuff"), ARM, [put("#cuff2", ARM, 0, 0.5, **off(zs[-1])), fill("#cuff2", bp, 150, 120, 2.4, 2.6)], put_back=True)
    lv.steps[-1]["components"][0].update({"isEyeExpressionChange": True, "eyeStatus": "blink"})
    lv.sound(CARE + "pump.ogg", 0.3)
    lv.well(hide=[dizzy], drop=["#cuff2back", board, bp], voice=VOICE + "elder_thanks.ogg")
    return lv


def splinters_hand():
    lv = Case(24, 150, "jack", "exam", "Three splinters from the fence, {name}? One by one, out they come.")
    at = (0.25, -1.2)
    lv.ov("Arm", P["jack"].sprite("arm"), at, 0.72, 20)
    spots = [(at[0] + dx, at[1] + dy) for dx, dy in [(-0.15, 0.08), (0.35, -0.05), (0.95, 0.1)]]
    sores = [lv.ov(f"Sore{i}", C("splinter_sore"), p, 0.3, 21) for i, p in enumerate(spots)]
    woods = [lv.ov(f"Wood{i}", C("splinter_big"), p, 0.3, 22, rot=40 - 25 * i) for i, p in enumerate(spots)]
    look = (spots[1][0], spots[1][1] + 0.5)
    lv.tray_step("Magnifier", C("magnifier"), look, [move("#magnifier", [(look, 0, (0.9, 0.9))], scale=True, speed=3, time=1.4)], face="angry")
    lv.sound(CARE + "ding.ogg", 0.3)
    zc = (at[0] + 0.4, at[1] + 0.3)
    lv.zoom_in(zc, 2.2, 1.3)
    for i, p in enumerate(spots):
        lv.pluck(f"Pull{i}", p, C("splinter_big"), 0.6, hide=[woods[i]] + ([f"#pull{i - 1}"] if i else []))
    lv.drag_step("Antiseptic", S + "cotton.svg", (zc[0] + 0.85, zc[1] + 0.95), spots[1], [rub("#antiseptic", spots[1], 0.5, 0.05, 2.2, **off("#pull2"))] + [fade(s_, "Out", 3, 2.2) for s_ in sores])
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.zoom_out(face="confuse")
    wrap = lv.ov("Wrap", S + "bandage_wrap.svg", (at[0] + 0.35, at[1]), 0.62, 24, active=False, alpha=0)
    lv.tray_step("Bandage", S + "bandage_roll.svg", spots[1], [put("#bandage", (spots[1][0] + 0.5, spots[1][1] + 0.3), 20, 0.5), fade(wrap, "In", 5, 1.4, **on(wrap))])
    lv.sound(CARE + "bandage.ogg", 0.2)
    lv.well(voice=VOICE + "adult_thanks.ogg")
    return lv


def sore_throat():
    lv = Case(25, 150, "amara", "exam", "A sore throat, {name}? Let's take a look and find some syrup.")
    flush = lv.ov("Flush", C("flush"), (0, 0.86), 0.72, 11)
    board, temp = lv.readout("Temp", "36")
    mpos = (0, 0.95)
    mouth = lv.ov("Mouth", P["amara"].sprite("mouth"), mpos, 0.5, 40, active=False)
    glow = lv.ov("Throat", C("sore_glow"), (mpos[0], mpos[1] - 0.05), 0.35, 41, active=False)
    lv.tray_step("Thermometer", S + "thermometer.svg", (0.35, 0.7), [move("#thermometer", [((0.45, 0.6), -55)], rot=True, speed=5, **on(board, temp)),
                                                                   fill("#thermometer", temp, 36.0, 38.0, 2.0, 2.2)], put_back=True, face="confuse")
    lv.sound(CARE + "thermometer.ogg", 2.0)
    lv.tray_step("Stick", C("tongue_stick"), (0.3, 0.75), [put("#stick", (0.3, 1.0), -70, **off("#thermometerback", board, temp))])
    lv.sound(VOICE + "child_aah.ogg", 0.3)
    lv.zoom_in(mpos, 2.0, 1.2, show=[mouth, glow], hide=["#stick"])
    lv.drag_step("Light", C("otoscope"), (-0.7, -0.3), (mpos[0] + 0.2, mpos[1] + 0.7), [tilt("#light", (mpos[0] + 0.2, mpos[1] + 0.7), 30, 10, 1.8)], face="angry")
    lv.sound(CARE + "ding.ogg", 0.3)
    lv.zoom_out(hide=[mouth])
    # the chosen bottle shows with the strip and is given from there
    bottle = draggable(lv, "Flavour", S + "bottle_red.svg", (-1.7, 0.1), active=False, scale=(0.55, 0.55))
    canvas = lv.scroller("Syrups", bottle, [S + "bottle_red.svg", S + "bottle_green.svg", S + "bottle_blue.svg"])
    tg = lv.target("SyrupTarget", (0.35, 0.75), (0.9, 0.9), store=False)
    lv.step("Drag", [move(bottle, [((0.35, 0.75), 60), ((0.35, 0.75), 70)], rot=True, anim="Yoyo", speed=5, time=1.6, **off(canvas)), fade(glow, "Out", 2, 1.6), fade(flush, "Out", 2, 1.6)],
            hand=((-1.7, 0.1), (0.35, 0.75), False), children=[tg])
    lv.sound(CARE + "pour.ogg", 0.3)
    lv.lolly(bottle)
    return lv


def flu():
    lv = Case(26, 160, "oscar", "exam", "Fever and a cough, {name}? Let's find out and make you well.")
    flush = lv.ov("Flush", C("flush"), (0, 0.86), 0.72, 11)
    sweat = [lv.ov(f"Sweat{i}", C("sweat"), p, 0.4, 13) for i, p in enumerate([(0.95, 1.95), (-0.9, 1.7)])]
    board, temp = lv.readout("Temp", "36")
    sboard, pct = lv.readout("Scan", "0", "readout_plain", pos=(READ[0], READ[1] - 1.0), color="#1b4332")
    beam = lv.ov("Beam", S + "scan_beam.svg", (0, -0.3), 0.9, 25, active=False)
    xray = lv.ov("Xray", C("xray_chest"), (0, 0.4), 0.75, 55, active=False)
    lv.tray_step("Thermometer", S + "thermometer.svg", (0.35, 0.7), [move("#thermometer", [((0.45, 0.6), -55)], rot=True, speed=5, **on(board, temp)),
                                                                   fill("#thermometer", temp, 36.0, 39.0, 2.2, 2.4)], put_back=True, face="angry")
    lv.sound(CARE + "thermometer.ogg", 2.2)
    lv.tray_step("Listen", S + "stethoscope.svg", CHEST, [move("#listen", [((0.3, -0.7),), ((0.75, -1.0),)], anim="Repeat", speed=5, time=2.2, **off("#thermometerback"))], put_back=True, face="confuse")
    lv.sound(VOICE + "adult_cough.ogg", 0.3)
    lv.tray_step("Scanner", S + "scanner.svg", (1.5, -0.8), [put("#scanner", (1.5, -0.8), **off("#listenback"))], keep=True)
    lv.sound(CARE + "scanner.ogg", 0.2)
    click(lv, (1.5, -0.8), [move(beam, [((0, 2.2),), ((0, -1.4),)], anim="Yoyo", speed=3, time=2.8, **on(beam, sboard, pct)),
                            fill(beam, pct, 0, 100, 2.6, 2.8, CanDisableObjectOnComplete=True, ObjectToDisable_onComplete=[beam], CanActivateObjectOnComplete=True, ObjectToActivate=[xray])])
    lv.sound(CARE + "xray.ogg", 0.2)
    press_items(lv, "Meds", [S + "bottle_red.svg", S + "bottle_blue.svg", S + "bottle_green.svg"], [2], [S + "bottle_green.svg"])
    lv.steps[-1]["children"][-1]["components"][0].update(off(xray, sboard, pct, "#scanner"))
    lv.sound(CARE + "ding.ogg", 0.1)
    lv.tray_step("Syrup", S + "bottle_green.svg", (0.35, 0.75), [tilt("#syrup", (0.35, 0.75), 60, 70, 1.6)], put_back=True)
    lv.sound(CARE + "pour.ogg", 0.3)
    ice = lv.ov("IcePack", S + "ice_pack.svg", FOREHEAD, 0.9, 20, alpha=0)
    click(lv, FOREHEAD, [fade(ice, "In", 8, 1.4, **off("#syrupback")), *[fade(s_, "Out", 4, 1.4) for s_ in sweat]], face="normal")
    lv.sound(CARE + "ice.ogg", 0.2)
    lv.tray_step("Check", S + "thermometer.svg", (0.35, 0.7), [move("#check", [((0.45, 0.6), -55)], rot=True, speed=5), fill("#check", temp, 39.0, 36.6, 2.2, 2.4),
                                                             fade(flush, "Out", 2, 2.4), fade(ice, "Out", 2, 2.4)], put_back=True)
    lv.sound(CARE + "thermometer.ogg", 2.2)
    lv.well(drop=["#checkback", board, temp], voice=VOICE + "child_thanks.ogg")
    return lv


def ear_infection():
    lv = Case(27, 160, "hana", "exam", "Your ear hurts, {name}? Let's check it and clear it out.")
    board, temp = lv.readout("Temp", "36")
    sore = lv.ov("Sore", C("sore_glow"), EAR, 0.45, 11)
    close = lv.ov("EarClose", P["hana"].sprite("ear"), (-1.25, 1.3), 0.7, 40, active=False)
    glow = lv.ov("Glow", C("sore_glow"), (-1.22, 1.22), 0.6, 41, active=False)
    wax = lv.ov("Wax", C("wax_plug"), (-1.22, 1.22), 0.45, 42, active=False)
    plug = lv.ov("Plug", S + "cotton.svg", (-1.2, 1.3), 0.4, 43, active=False, alpha=0)
    lv.tray_step("Thermometer", S + "thermometer.svg", (EAR[0] + 0.25, EAR[1] - 0.3), [move("#thermometer", [((EAR[0] + 0.3, EAR[1] - 0.35), 30)], rot=True, speed=5, **on(board, temp)),
                                                                                    fill("#thermometer", temp, 36.0, 38.2, 2.0, 2.2)], put_back=True, face="angry")
    lv.sound(CARE + "thermometer.ogg", 2.0)
    lv.tray_step("Otoscope", C("otoscope"), (EAR[0] + 0.2, EAR[1]), [move("#otoscope", [((EAR[0] + 0.25, EAR[1] + 0.1), 40)], rot=True, speed=5, time=1.5, **off("#thermometerback", board, temp))], face="confuse")
    lv.sound(CARE + "ding.ogg", 0.4)
    lv.zoom_in(EAR, 2.2, 1.5, show=[close, glow, wax], hide=["#otoscope"])
    lv.drag_step("Suction", C("suction"), EAR_WAIT, (-1.15, 1.4), [rub("#suction", (-1.15, 1.45), 0.06, 0.06, 2.0), fade(wax, "Out", 5, 2.0)], face="angry")
    lv.sound(CARE + "suction.ogg", 0.3)
    lv.drag_step("Drops", C("eye_drops"), EAR_WAIT, (-1.0, 1.7), [tilt("#drops", (-1.0, 1.7), 140, 120, 1.6), fade(glow, "Out", 3, 1.6)])
    lv.sound(CARE + "drops.ogg", 0.4)
    lv.drag_step("Cotton", S + "cotton.svg", EAR_WAIT, (-1.2, 1.3), [put("#cotton", (-1.2, 1.35), 0, 0.4), fade(plug, "In", 6, 1.0, **on(plug))])
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.zoom_out(hide=[close, plug])
    press_items(lv, "Meds", [S + "bottle_red.svg", S + "bottle_blue.svg", S + "bottle_green.svg"], [0], [S + "bottle_red.svg"])
    lv.sound(CARE + "ding.ogg", 0.1)
    lv.tray_step("Water", S + "bottle_blue.svg", (0.35, 0.75), [tilt("#water", (0.35, 0.75), 70, 80, 1.4)], put_back=True)
    lv.sound(CARE + "gulp.ogg", 0.4)
    lv.well(hide=[sore], drop=["#waterback"])
    return lv


def deep_cut():
    lv = Case(28, 170, "luis", "operating", "A deep cut on your arm, {name}. Let's clean it and stitch it.")
    at = (0.25, -1.2)
    lv.ov("Arm", P["luis"].sprite("arm"), at, 0.72, 20)
    spot = (at[0] + 0.3, at[1] + 0.03)
    lv.ov("CutClean", C("cut_clean"), spot, 0.42, 21)
    cut = lv.ov("Cut", C("cut_open"), spot, 0.42, 22)
    pts = [(spot[0] - 0.42 + i * 0.21, spot[1]) for i in range(5)]
    st = placeholders(lv, "Stitch", pts, 0.35, 23)
    lv.tray_step("Clean", S + "cotton.svg", spot, [rub("#clean", spot, 0.3, 0.03, 2.0), fade(cut, "Out", 4, 2.0)], put_back=True, face="angry")
    lv.sound(CARE + "wipe.ogg", 0.2)
    lv.tray_step("Numb", S + "spray.svg", (spot[0] + 0.8, spot[1] + 0.5), [tilt("#numb", (spot[0] + 0.8, spot[1] + 0.5), 30, 0, 1.8, **off("#cleanback"))], put_back=True, face="confuse")
    lv.sound(CARE + "spray.ogg", 0.2)
    lv.zoom_in((spot[0], spot[1] + 0.3), 2.2, 1.3, hide=["#numbback"])
    lv.drag_step("Needle", S + "needle_thread.svg", (spot[0] - 0.6, spot[1] + 1.6), spot, [move("#needle", [((p[0] + 0.2, p[1] + 0.25),) for p in pts], speed=6), each(st, C("stitch_x"), 0.45)])
    lv.sound(CARE + "stitch.ogg", stitch=True)
    lv.drag_step("Scissors", C("scissors"), (spot[0] - 0.6, spot[1] + 1.6), (spot[0] + 0.6, spot[1] + 0.2), [tilt("#scissors", (spot[0] + 0.6, spot[1] + 0.2), -20, 10, 1.0)])
    lv.sound(CARE + "scissors.ogg", 0.3)
    lv.drag_step("Ointment", C("cream_tube"), (spot[0] - 0.6, spot[1] + 1.6), spot, [put("#ointment", (spot[0] + 0.2, spot[1] + 0.4), -40)])
    lv.sound(CARE + "cream.ogg", 0.3)
    lv.zoom_out()
    wrap = lv.ov("Wrap", S + "bandage_wrap.svg", (spot[0], spot[1]), 0.62, 26, active=False, alpha=0)
    lv.tray_step("Bandage", S + "bandage_roll.svg", spot, [put("#bandage", (spot[0] + 0.5, spot[1] + 0.3), 20, 0.5), fade(wrap, "In", 5, 1.4, **on(wrap))])
    lv.sound(CARE + "bandage.ogg", 0.2)
    lv.tray_step("Sling", C("sling"), (at[0] - 0.1, -1.0), [put("#sling", (at[0] - 0.1, at[1] - 0.35), 0, 0.75)], keep=True)
    lv.sound(CARE + "bandage.ogg", 0.2)
    lv.well(voice=VOICE + "adult_phew.ogg")
    return lv


def eye_check():
    lv = Case(29, 170, "iris", "eye", "Time for your full eye check, {name}. Drops, test, new glasses!")
    chart = lv.ov("Chart", C("chart_blur"), CHART, 0.38, 8)
    ind = lv.ov("Indicator", S + "tick.svg", MARK, 0.45, 70, alpha=0)
    red = [lv.ov(f"Dry{i}", C("eye_red"), e, 0.55, 12) for i, e in enumerate((EYE_R, EYE_L))]
    for i, e in enumerate((EYE_R, EYE_L)):
        lv.tray_step(f"Light{i}", S + "tooth_mirror.svg", (e[0] - 0.2, e[1] + 0.4), [tilt(f"#light{i}", (e[0] - 0.2, e[1] + 0.4), 20, -20, 1.6, **(off("#light0back") if i else {}))],
                     put_back=True, face="confuse")
        lv.sound(CARE + "ding.ogg", 0.3)
    for i, e in enumerate((EYE_R, EYE_L)):
        lv.tray_step(f"Drops{i}", C("eye_drops"), (e[0], e[1] + 0.7), [tilt(f"#drops{i}", (e[0], e[1] + 0.75), 170, 180, 1.4, **off("#light1back" if i == 0 else "#drops0back")),
                                                                         fade(red[i], "Out", 2, 1.6)], put_back=True)
        lv.sound(CARE + "drops.ogg", 0.3)
    lv.prop("Frame", S + "glasses.svg", (0, 1.5), 20, scale=(0.55, 0.55))
    lv.eye_check(chart, ind, EYE_R, "R", 3)
    lv.steps[-1]["children"][-1]["components"][0].update(off("#drops1back"))
    lv.eye_check(lv.ov("ChartL", C("chart_blur"), CHART, 0.38, 8, active=False), ind, EYE_L, "L", 1, after=chart)
    glasses = lv.ov("Glasses", S + "glasses.svg", (0, 1.5), 0.55, 22, active=False)
    canvas = lv.scroller("Frames", glasses, [S + "glasses.svg", S + "glasses_1.svg", S + "glasses_2.svg", S + "glasses_4.svg"], hide=["#frame", "#heldr", "#heldl"])
    click(lv, CHART, [zoom((1.2, 2.0), 3.2, 1.2, back=True, **off(canvas))], eyes="blink")
    lv.sound(CARE + "ding.ogg", 0.2)
    lv.well(voice=VOICE + "elder_thanks.ogg")
    return lv


def appendix():
    lv = Case(30, 220, "max", "operating", "Your tummy needs an operation, {name}. You'll sleep, we'll fix it!")
    spot = (0, -1.2)
    flush = lv.ov("Flush", C("flush"), (0, 0.86), 0.72, 11)
    sore = lv.ov("Sore", C("sore_glow"), (0.1, -1.3), 0.7, 11)
    board, temp = lv.readout("Temp", "36")
    mask = lv.ov("Mask", C("gas_mask"), (0.05, 0.75), 0.6, 40, active=False)
    drape = lv.ov("Drape", C("drape"), (0, -1.35), 0.7, 30, active=False)
    lump = lv.ov("Lump", C("lump"), spot, 0.45, 32, active=False)
    cut = lv.ov("Incision", C("incision"), spot, 0.45, 33, active=False)
    lv.tray_step("Listen", S + "stethoscope.svg", CHEST, [move("#listen", [((0.3, -0.7),), ((0.75, -1.0),)], anim="Repeat", speed=5, time=2.2)], put_back=True, face="angry")
    lv.sound(CARE + "stethoscope.ogg", 0.3)
    lv.tray_step("Thermometer", S + "thermometer.svg", (0.35, 0.7), [move("#thermometer", [((0.45, 0.6), -55)], rot=True, speed=5, **on(board, temp), **off("#listenback")),
                                                                   fill("#thermometer", temp, 36.0, 38.4, 2.0, 2.2)], put_back=True, face="confuse")
    lv.sound(CARE + "thermometer.ogg", 2.0)
    click(lv, MOUTH, [fade(mask, "InInstant", 1, 1.2, **on(mask), **off("#thermometerback", board, temp))], eyes="close")
    lv.sound(CARE + "mask.ogg", 0.1)
    lv.zoom_in((0, -0.6), 2.6, 1.4, show=[drape, lump], hide=[mask, sore])
    knife = lv.incise(spot, cut)
    lv.pluck("Removal", spot, C("lump"), 0.9, face=None, hide=[knife], gone=lump)
    lv.drag_step("Suction", C("suction"), (-0.95, 0.5), spot, [rub("#suction", (spot[0], spot[1] + 0.6), 0.2, 0.05, 1.8, **off("#removal"))])
    lv.sound(CARE + "suction.ogg", 0.2)
    st = placeholders(lv, "Stitch", [(spot[0] - 0.3 + i * 0.2, spot[1]) for i in range(4)], 0.3, 34)
    lv.drag_step("Suture", S + "needle_thread.svg", (-0.95, 0.5), spot, [move("#suture", [((spot[0] - 0.2 + i * 0.2, spot[1] + 0.25),) for i in range(4)], speed=6), each(st, C("stitch_x"), 0.45)])
    lv.sound(CARE + "stitch.ogg", stitch=True)
    dressing = lv.ov("Dressing", C("dressing"), spot, 0.45, 36, active=False, alpha=0)
    lv.drag_step("Pad", C("dressing"), (-0.95, 0.5), spot, [put("#pad", spot, 0, 0.45), fade(dressing, "In", 8, 1.0, **on(dressing))])
    lv.sound(CARE + "plaster.ogg", 0.2)
    lv.zoom_out(hide=[drape, cut] + st)
    click(lv, HEAD, [fade(flush, "Out", 2, 1.4)], eyes="blink", face="confuse")
    lv.sound(VOICE + "yawn.ogg", 0.2)
    lv.well(voice=VOICE + "adult_phew.ogg")
    return lv


LEVELS = [fever, muddy_scrape, splinter, eye_test, blocked_ear, tummy_scan, vaccine, stitches, toothache, fun_plaster, cough, bump_removal,
          rash, bump_on_head, broken_arm, sunburn, bee_sting, hay_fever, dental_clean, muddy_face, sleepless, pink_eye, blood_pressure,
          splinters_hand, sore_throat, flu, ear_infection, deep_cut, eye_check, appendix]

#!/usr/bin/env python3
"""The patients: each one made from parts (age, skin, hair, face shape, clothes, glasses) and drawn
into its own sprites under assets/sprites/patients/<key>/ (run: python3 tools/content/patients.py).

Every patient is drawn on the same frame, so a level's positions (mouth, eyes, ears, arm) hold for
whoever sits in the chair: the body is 500 x 820 with the head centred at (250, 240); the face
sprite (brows and mouth, 300 x 260) sits over the head at (250, 250) and the eyes sprite
(240 x 100) at (250, 216). All are shipped at PATIENT of their drawn size, 100 pixels per unit.

Per patient: body, face_normal, face_smile, face_angry, face_confuse (the order of FaceStatus),
eyes_open, eyes_closed (asleep is closed eyes) and portrait (the level-selection picture).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art import *

PATIENT = 0.72
FACES = ("normal", "smile", "angry", "confuse")   # FaceStatus order
FACE_AT, EYES_AT = (100, 120), (130, 166)          # top-left corners of the face and eyes sprites on the body

SKINS = {  # base, shade, blush
    "fair": ("#ffe3cc", "#f0b896", "#ff9f9f"),
    "light": ("#f9cfa8", "#e3a679", "#ff9a8a"),
    "tan": ("#e2ab7c", "#c4895a", "#e8776a"),
    "olive": ("#c9935f", "#a8743f", "#d8685a"),
    "brown": ("#a06a45", "#82512f", "#c05a4a"),
    "deep": ("#6f4631", "#563421", "#a04a3e"),
}
HAIR = {
    "black": "#2b2230", "dark": "#4a2e22", "brown": "#7b4b2a", "auburn": "#a5482a", "ginger": "#e07b2e",
    "blond": "#e8c062", "grey": "#a7a3a8", "white": "#ecebef", "pink": "#ff8fc8", "blue": "#5c7cfa",
}
EYES = {"brown": "#5a3a24", "dark": "#2b2024", "blue": "#3d8bd6", "green": "#3f9b5a", "hazel": "#8a6a2c", "grey": "#6c7a89"}


class Patient:
    def __init__(self, key, name, age, skin, hair, hair_colour, face, clothes, colour, accent="#ffffff",
                 eyes="brown", glasses=None, extras=(), backdrop="#a5d8ff"):
        self.key, self.name, self.age = key, name, age          # age: child, adult, elder
        self.skin, self.hair, self.hair_colour, self.face = skin, hair, hair_colour, face
        self.clothes, self.colour, self.accent = clothes, colour, accent
        self.eyes, self.glasses, self.extras, self.backdrop = eyes, glasses, set(extras), backdrop

    def sprite(self, part):
        return f"sprites/patients/{self.key}/{part}.svg"

    @property
    def face_sprites(self):
        return [self.sprite("face_" + f) for f in FACES]

    @property
    def eye_sprites(self):
        return [self.sprite("eyes_open"), self.sprite("eyes_closed")]


# The thirty patients, one per level, in level order.
ROSTER = [
    Patient("leo", "Leo", "child", "light", "spiky", "brown", "round", "tshirt", "#ff922b", "#fff3bf", "brown", extras=["freckles"], backdrop="#ffd8a8"),
    Patient("mia", "Mia", "child", "brown", "pigtails", "black", "round", "dress", "#f783ac", "#ffffff", "dark", extras=["bow"], backdrop="#fcc2d7"),
    Patient("omar", "Omar", "adult", "olive", "short", "black", "square", "shirt", "#74c0fc", "#1c7ed6", "dark", extras=["beard"], backdrop="#a5d8ff"),
    Patient("grace", "Grace", "elder", "fair", "bun", "white", "oval", "cardigan", "#b197fc", "#f3f0ff", "blue", extras=["wrinkles", "earrings"], backdrop="#d0bfff"),
    Patient("hugo", "Hugo", "elder", "tan", "bald", "grey", "round", "sweater", "#69db7c", "#2f9e44", "hazel", glasses="round", extras=["wrinkles", "moustache"], backdrop="#b2f2bb"),
    Patient("ava", "Ava", "adult", "deep", "curly", "black", "oval", "tshirt", "#ffd43b", "#f08c00", "dark", extras=["earrings"], backdrop="#ffec99"),
    Patient("sam", "Sam", "child", "fair", "short", "ginger", "round", "hoodie", "#4dabf7", "#e7f5ff", "green", extras=["freckles"], backdrop="#a5d8ff"),
    Patient("noah", "Noah", "adult", "brown", "short", "dark", "square", "sweater", "#ff6b6b", "#ffe3e3", "brown", extras=["stubble"], backdrop="#ffc9c9"),
    Patient("zoe", "Zoe", "child", "tan", "ponytail", "auburn", "heart", "overalls", "#5c7cfa", "#ffd43b", "hazel", backdrop="#bac8ff"),
    Patient("ben", "Ben", "child", "deep", "curly", "black", "round", "tshirt", "#38d9a9", "#ffffff", "dark", backdrop="#96f2d7"),
    Patient("lily", "Lily", "adult", "light", "long", "blond", "oval", "dress", "#63e6be", "#ffffff", "blue", backdrop="#c3fae8"),
    Patient("arthur", "Arthur", "elder", "light", "bald", "white", "square", "shirt", "#dee2e6", "#c92a2a", "grey", glasses="square", extras=["wrinkles", "beard"], backdrop="#e9ecef"),
    Patient("ruby", "Ruby", "child", "light", "bob", "ginger", "round", "tshirt", "#da77f2", "#fff0f6", "green", extras=["freckles"], backdrop="#eebefa"),
    Patient("kai", "Kai", "child", "olive", "spiky", "black", "round", "hoodie", "#ff922b", "#ffe8cc", "dark", backdrop="#ffd8a8"),
    Patient("priya", "Priya", "adult", "tan", "long", "black", "oval", "tshirt", "#e64980", "#ffdeeb", "brown", extras=["earrings"], backdrop="#fcc2d7"),
    Patient("marco", "Marco", "adult", "fair", "short", "brown", "square", "tshirt", "#20c997", "#e6fcf5", "blue", extras=["stubble"], backdrop="#96f2d7"),
    Patient("ella", "Ella", "child", "deep", "pigtails", "dark", "heart", "dress", "#ffd43b", "#ffffff", "dark", extras=["bow"], backdrop="#ffec99"),
    Patient("felix", "Felix", "adult", "light", "curly", "auburn", "round", "sweater", "#845ef7", "#e5dbff", "green", glasses="round", backdrop="#d0bfff"),
    Patient("nora", "Nora", "elder", "brown", "bob", "grey", "oval", "cardigan", "#ff8787", "#fff5f5", "brown", glasses="round", extras=["wrinkles"], backdrop="#ffc9c9"),
    Patient("tom", "Tom", "child", "fair", "short", "blond", "round", "overalls", "#4dabf7", "#ff6b6b", "blue", extras=["freckles"], backdrop="#d0ebff"),
    Patient("yuki", "Yuki", "adult", "fair", "bob", "black", "heart", "shirt", "#ffa8a8", "#ffffff", "dark", backdrop="#ffe3e3"),
    Patient("dev", "Dev", "adult", "brown", "spiky", "black", "oval", "hoodie", "#495057", "#ffd43b", "dark", extras=["stubble"], backdrop="#ced4da"),
    Patient("rosa", "Rosa", "elder", "olive", "bun", "grey", "round", "dress", "#4c6ef5", "#edf2ff", "brown", glasses="square", extras=["wrinkles", "earrings"], backdrop="#bac8ff"),
    Patient("jack", "Jack", "adult", "light", "short", "ginger", "square", "overalls", "#2f9e44", "#ffd43b", "green", extras=["beard"], backdrop="#b2f2bb"),
    Patient("amara", "Amara", "child", "deep", "bun", "black", "round", "tshirt", "#ff6b6b", "#fff3bf", "dark", extras=["earrings"], backdrop="#ffc9c9"),
    Patient("oscar", "Oscar", "child", "tan", "bob", "blond", "round", "sweater", "#fab005", "#fff9db", "brown", glasses="round", backdrop="#ffec99"),
    Patient("hana", "Hana", "adult", "light", "ponytail", "pink", "heart", "tshirt", "#339af0", "#ffffff", "brown", extras=["earrings"], backdrop="#a5d8ff"),
    Patient("luis", "Luis", "adult", "olive", "curly", "dark", "square", "shirt", "#ffe066", "#e03131", "hazel", extras=["moustache"], backdrop="#fff3bf"),
    Patient("iris", "Iris", "elder", "deep", "curly", "white", "oval", "cardigan", "#20c997", "#e6fcf5", "dark", extras=["wrinkles", "earrings"], backdrop="#c3fae8"),
    Patient("max", "Max", "adult", "tan", "spiky", "blue", "round", "hoodie", "#7950f2", "#ffffff", "blue", backdrop="#e5dbff"),
]
BY_KEY = {p.key: p for p in ROSTER}


# ---- the head ------------------------------------------------------------------------------
def head_path(shape):
    return {
        "round": "M84 240 Q84 58 250 58 Q416 58 416 240 Q416 422 250 422 Q84 422 84 240 Z",
        "oval": "M96 236 Q96 52 250 52 Q404 52 404 236 Q404 428 250 430 Q96 428 96 236 Z",
        "square": "M90 180 Q90 58 250 56 Q410 58 410 180 L406 320 Q396 424 250 426 Q104 424 94 320 Z",
        "heart": "M86 214 Q86 56 250 56 Q414 56 414 214 Q412 330 336 394 Q292 428 250 428 Q208 428 164 394 Q88 330 86 214 Z",
    }[shape]


def hair_back(p):
    c = HAIR[p.hair_colour]
    h = p.hair
    if h == "long":
        return [path("M70 250 Q50 80 250 44 Q450 80 430 250 L452 560 Q400 600 330 570 L330 420 L170 420 L170 570 Q100 600 48 560 Z", c, 7)]
    if h == "bob":
        return [path("M66 250 Q56 60 250 44 Q444 60 434 250 L440 420 Q400 450 350 430 L150 430 Q100 450 60 420 Z", c, 7)]
    if h == "curly":
        puffs = [(100, 200, 60), (90, 300, 50), (130, 110, 62), (200, 64, 62), (300, 64, 62), (370, 110, 62), (410, 200, 60), (412, 300, 50)]
        if p.age != "elder":
            puffs += [(96, 380, 40), (404, 380, 40)]
        return [circ(x, y, r, c, 7) for x, y, r in puffs]
    if h == "ponytail":
        return [path("M370 150 Q480 170 470 330 Q462 440 400 470 Q430 360 380 250 Z", c, 7), circ(372, 160, 26, p.accent, 5)]
    if h == "pigtails":
        return [path("M96 190 Q10 200 20 300 Q30 370 80 390 Q60 300 110 250 Z", c, 7),
                path("M404 190 Q490 200 480 300 Q470 370 420 390 Q440 300 390 250 Z", c, 7)]
    if h == "bun":
        return [circ(250, 40, 56, c, 7), line("M210 30 Q250 10 290 30", 5, mix(c, INK, 0.3))]
    return []


def hair_front(p):
    c = HAIR[p.hair_colour]
    sh = mix(c, INK, 0.35)
    h = p.hair
    if h == "short":
        return [path("M88 220 Q76 60 250 50 Q424 60 412 220 Q396 140 330 124 Q300 160 230 134 Q170 150 140 130 Q100 160 88 220 Z", c, 7),
                line("M200 80 Q240 70 280 84", 5, sh)]
    if h == "spiky":
        return [path("M86 228 Q70 120 120 96 L110 50 L170 78 L190 20 L235 66 L275 14 L305 68 L360 32 L360 92 L420 86 Q428 150 414 228 "
                     "Q392 140 320 132 Q280 150 240 130 Q180 146 150 130 Q110 160 86 228 Z", c, 7)]
    if h == "curly":
        return [circ(x, y, r, c, 7) for x, y, r in [(132, 116, 40), (190, 90, 44), (250, 82, 46), (310, 90, 44), (368, 116, 40)]] + \
               [line(f"M{x - 14} {y} Q{x} {y - 16} {x + 14} {y}", 4, sh) for x, y in [(190, 94), (250, 86), (310, 94)]]
    if h in ("long", "bob"):
        return [path("M84 240 Q70 60 250 52 Q430 60 416 240 Q404 150 320 120 Q250 170 150 140 Q100 170 84 240 Z", c, 7),
                line("M250 60 Q240 100 210 128", 5, sh)]
    if h == "ponytail":
        return [path("M86 226 Q76 56 250 50 Q424 56 414 226 Q400 140 330 118 L200 126 Q130 140 86 226 Z", c, 7),
                line("M170 72 Q240 60 330 80", 5, sh)]
    if h == "pigtails":
        return [path("M86 226 Q76 56 250 50 Q424 56 414 226 Q380 130 250 120 Q120 130 86 226 Z", c, 7), line("M250 54 L250 120", 5, sh)]
    if h == "bun":
        return [path("M84 240 Q70 64 250 60 Q430 64 416 240 Q400 140 250 116 Q100 140 84 240 Z", c, 7),
                line("M140 140 Q190 90 250 86 M360 140 Q310 90 250 86", 5, sh)]
    if h == "bald":
        return [path("M84 250 Q80 180 112 150 Q128 200 122 270 Z", c, 6), path("M416 250 Q420 180 388 150 Q372 200 378 270 Z", c, 6),
                blob(200, 110, 50, 22, WHITE, 0.35)]
    return []


def clothes(p):
    """The torso, sleeves and collar: (back layers drawn before the neck, front layers after it)."""
    c, a = p.colour, p.accent
    d = mix(c, INK, 0.25)
    if p.age == "child":
        torso = "M96 820 L104 600 Q120 486 250 474 Q380 486 396 600 L404 820 Z"
        sleeves = ["M104 600 Q112 520 160 500 L150 820 L96 820 Z", "M396 600 Q388 520 340 500 L350 820 L404 820 Z"]
    elif p.age == "elder":
        torso = "M52 820 L60 620 Q80 500 250 486 Q420 500 440 620 L448 820 Z"
        sleeves = ["M60 620 Q70 530 140 506 L126 820 L52 820 Z", "M440 620 Q430 530 360 506 L374 820 L448 820 Z"]
    else:
        torso = "M56 820 L66 610 Q86 494 250 480 Q414 494 434 610 L444 820 Z"
        sleeves = ["M66 610 Q76 520 146 500 L132 820 L56 820 Z", "M434 610 Q424 520 354 500 L368 820 L444 820 Z"]
    back = [path(torso, c, 7)]
    front = []
    kind = p.clothes
    if kind == "tshirt":
        front += [line("M196 492 Q250 540 304 492", 7), path(star_path(250, 650, 46, 20), a, 5)]
    elif kind == "sweater":
        front += [line("M192 494 Q250 548 308 494", 14, d)]
        x0, x1 = (108, 392) if p.age == "child" else (66, 434)
        front += [line(f"M{x0} {y} L{x1} {y}", 10, a) for y in (640, 700, 760)]
    elif kind == "hoodie":
        front += [path("M150 500 Q250 600 350 500 Q320 470 250 470 Q180 470 150 500 Z", d, 6),
                  line("M226 560 L222 640 M274 560 L278 640", 6, a), rrect(170, 700, 160, 90, 30, d, 5)]
    elif kind == "dress":
        front += [path("M190 492 L250 560 L310 492 Q250 520 190 492 Z", a, 5)]
        front += [dot(x, y, 9, a) for x, y in [(140, 640), (200, 700), (300, 680), (360, 630), (250, 770), (150, 780), (350, 780)]]
    elif kind == "shirt":
        front += [path("M250 540 L190 486 L176 530 L226 566 Z", a if p.age == "elder" else WHITE, 5),
                  path("M250 540 L310 486 L324 530 L274 566 Z", a if p.age == "elder" else WHITE, 5)]
        if p.age == "elder":
            front += [path("M250 548 L236 570 L250 700 L264 570 Z", "#c92a2a", 4)]
        else:
            front += [circ(250, 600 + k * 60, 7, WHITE, 3) for k in range(4)]
            front += [line("M250 560 L250 820", 4, d)]
    elif kind == "cardigan":
        front += [path("M196 490 L250 600 L304 490", "none", 6), line("M250 600 L250 820", 6),
                  *[circ(232, 640 + k * 55, 8, a, 3) for k in range(3)]]
    elif kind == "overalls":
        front += [rrect(150, 620, 200, 200, 20, c, 6), line("M166 630 L140 500 M334 630 L360 500", 16, c),
                  circ(170, 640, 10, a, 4), circ(330, 640, 10, a, 4), rrect(205, 660, 90, 70, 12, d, 4)]
        back = [path(torso, a, 7)]
    for s in sleeves:
        front.append(path(s, mix(back[0].split('fill="')[1][:7], INK, 0.08), 6))
    return back, front


def body(p):
    base, shade, blush = SKINS[p.skin]
    out = list(hair_back(p))
    back, front = clothes(p)
    out += back
    neck_w = 36 if p.age == "child" else 46
    out.append(path(f"M{250 - neck_w} 396 L{250 - neck_w} 494 Q250 524 {250 + neck_w} 494 L{250 + neck_w} 396 Z", base, 6))
    out.append(flat(f"M{250 - neck_w} 420 Q250 460 {250 + neck_w} 420 L{250 + neck_w} 440 Q250 480 {250 - neck_w} 440 Z", shade, 0.6))
    out += front
    # ears
    for x, d in ((92, 1), (408, -1)):
        out += [ell(x, 250, 34, 46, base), line(f"M{x - 4 * d} 234 Q{x + 12 * d} 250 {x - 4 * d} 268", 4, shade)]
    if "earrings" in p.extras:
        out += [circ(92, 306, 10, "#fcc419", 4), circ(408, 306, 10, "#fcc419", 4)]
    out.append(path(head_path(p.face), base, 7))
    out += [blob(160, 304, 32, 18, blush, 0.5), blob(340, 304, 32, 18, blush, 0.5)]
    if "freckles" in p.extras:
        out += [dot(x, y, 4, shade) for x, y in [(150, 272), (168, 286), (140, 290), (350, 272), (332, 286), (360, 290)]]
    if "wrinkles" in p.extras:
        out += [line("M190 124 Q250 112 310 124", 4, shade), line("M200 142 Q250 132 300 142", 4, shade),
                line("M176 320 Q168 346 184 372", 4, shade), line("M324 320 Q332 346 316 372", 4, shade)]
    if "stubble" in p.extras:
        out.append(flat("M110 310 Q130 414 250 424 Q370 414 390 310 Q360 370 300 360 Q250 352 200 360 Q140 370 110 310 Z", mix(base, INK, 0.5), 0.35))
    if "beard" in p.extras:
        bc = HAIR[p.hair_colour]
        out.append(path("M106 300 Q120 410 250 428 Q380 410 394 300 Q360 380 310 360 Q250 340 190 360 Q140 380 106 300 Z", bc, 6))
    if "moustache" in p.extras:
        out.append(path("M196 300 Q226 282 250 296 Q274 282 304 300 Q300 318 272 312 Q250 306 228 312 Q200 318 196 300 Z", HAIR[p.hair_colour], 5))
    out += hair_front(p)
    if "bow" in p.extras:
        out += [path("M330 96 L290 70 L294 126 Z", p.accent if p.accent != WHITE else "#ff6b6b", 5),
                path("M330 96 L370 70 L366 126 Z", p.accent if p.accent != WHITE else "#ff6b6b", 5), circ(330, 98, 12, "#ff6b6b", 5)]
    out.append(line("M250 250 Q234 292 256 298", 5, shade))  # nose
    return "\n".join(out)


# ---- expressions ---------------------------------------------------------------------------
def face(p, expression):
    """Brows and mouth, 300 x 260, in the face sprite's own coordinates (head (250, 250) at (150, 130))."""
    brow = mix(HAIR[p.hair_colour], INK, 0.4) if p.hair_colour not in ("white", "grey") else "#8d8a92"
    bw = 7 if p.age == "child" else 9
    big = p.age == "child"
    lip = "#b03a2e" if p.skin in ("brown", "deep") else "#c0392b"
    tongue = "#ff8fa3"
    out = []
    if expression == "normal":
        out += [line("M70 58 Q100 44 130 56", bw, brow), line("M170 56 Q200 44 230 58", bw, brow),
                line("M112 186 Q150 208 188 186", 8)]
    elif expression == "smile":
        w = 58 if big else 50
        out += [line("M70 50 Q100 32 130 48", bw, brow), line("M170 48 Q200 32 230 50", bw, brow),
                path(f"M{150 - w} 172 Q150 {250 + (10 if big else 0)} {150 + w} 172 Z", lip, 7),
                path(f"M{150 - w + 12} 176 L{150 + w - 12} 176 L{150 + w - 18} 190 L{150 - w + 18} 190 Z", WHITE, 0),
                flat(f"M{150 - 26} 210 Q150 {234 + (8 if big else 0)} {150 + 26} 210 Q150 200 {150 - 26} 210 Z", tongue)]
    elif expression == "angry":
        out += [line("M66 40 L132 70", bw + 1, brow), line("M168 70 L234 40", bw + 1, brow),
                path("M104 208 Q150 160 196 208 Q150 196 104 208 Z", lip, 7),
                # a tear of pain
                path("M60 110 Q48 134 60 146 Q72 134 60 110 Z", "#74c0fc", 4)]
    elif expression == "confuse":
        out += [line("M70 50 Q100 40 130 62", bw, brow), line("M170 40 Q200 28 230 46", bw, brow),
                line("M110 196 Q130 180 150 196 Q170 212 190 192", 8),
                f'<path d="M252 30 Q252 4 274 6 Q296 10 292 32 Q288 48 274 54 L274 70" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>',
                circ(274, 90, 6, INK, 2)]
    if "moustache" in p.extras:
        c = HAIR[p.hair_colour]
        out.append(path("M96 170 Q126 152 150 166 Q174 152 204 170 Q200 188 172 182 Q150 176 128 182 Q100 188 96 170 Z", c, 5))
    return "\n".join(out)


def glasses(p):
    if not p.glasses:
        return []
    frame = "#c92a2a" if p.age == "child" else INK
    glass = 'fill-opacity="0.25"'
    if p.glasses == "round":
        lenses = [circ(60, 50, 48, WHITE, 8, glass, frame), circ(180, 50, 48, WHITE, 8, glass, frame)]
    else:
        lenses = [rrect(10, 12, 100, 78, 18, WHITE, 8, glass, frame), rrect(130, 12, 100, 78, 18, WHITE, 8, glass, frame)]
    return lenses + \
        [line("M106 46 Q120 34 134 46", 7, frame), line("M12 40 L0 36 M228 40 L240 36", 7, frame), shine(44, 34, 12, 7), shine(164, 34, 12, 7)]


def eyes(p, open_):
    """240 x 100: the eyes centred at (60, 50) and (180, 50)."""
    iris = EYES[p.eyes]
    out = []
    if open_:
        rx, ry = (38, 44) if p.age == "child" else (34, 40)
        pr = 20 if p.age == "child" else 17
        for cx in (60, 180):
            out += [ell(cx, 50, rx, ry, WHITE, 6), circ(cx + 5, 56, pr, iris, 0), circ(cx + 5, 56, pr * 0.5, "#1a1220", 0),
                    circ(cx + 11, 47, 7, WHITE, 0), circ(cx - 2, 64, 3, WHITE, 0)]
        if p.age == "adult" and p.hair in ("long", "bob", "pigtails", "bun", "ponytail"):
            out += [line("M28 24 L18 14 M40 14 L34 4", 5), line("M212 24 L222 14 M200 14 L206 4", 5)]
    else:
        for cx in (60, 180):
            out.append(line(f"M{cx - 34} 52 Q{cx} 82 {cx + 34} 52", 8))
        out += [line("M30 62 L20 72 M46 70 L40 82", 5), line("M210 62 L220 72 M194 70 L200 82", 5)]
    if "wrinkles" in p.extras:
        out += [line("M4 40 L-6 34 M4 56 L-6 60", 4, SKINS[p.skin][1]), line("M236 40 L246 34 M236 56 L246 60", 4, SKINS[p.skin][1])]
    out += glasses(p)
    return "\n".join(out)


def portrait_body(p, expression="smile"):
    """The patient as one drawing in body coordinates: body, face and open eyes."""
    return "\n".join([body(p), group(face(p, expression), *FACE_AT), group(eyes(p, True), *EYES_AT)])


def portrait(p):
    """220 x 220, head and shoulders on the patient's own colour, for the level-selection tiles."""
    bg = [circ(110, 110, 104, p.backdrop, 0), circ(110, 110, 104, "none", 0)]
    # head and shoulders: body rows 20..560 fitted to the circle
    s = 0.34
    fig = group(portrait_body(p), 110 - 250 * s, 16, s)
    return "\n".join(bg + [fig])


# ---- close-ups in the patient's own skin -------------------------------------------------------
ARM_FOREARM = (110, 40, 230, 92)   # x, y, width, height of the forearm on the arm sprite, where a cast goes


def arm(p):
    """420 x 170: the forearm held across the body, sleeve at the left, hand at the right."""
    base, shade, _ = SKINS[p.skin]
    sleeve = p.colour
    return "\n".join([
        rrect(96, 40, 250, 92, 44, base, 7),
        line("M140 112 Q220 124 320 110", 4, shade),
        rrect(322, 36, 92, 100, 38, base, 7),                       # the fist
        line("M404 66 L388 68 M406 92 L390 92 M402 116 L388 114", 4, shade),
        rrect(330, 52, 70, 28, 14, base, 6),                        # the thumb across it
        path("M6 20 L120 24 Q140 86 120 148 L6 152 Z", sleeve, 7)])


def ear(p):
    """300 x 400: the ear, near, with its canal."""
    base, shade, _ = SKINS[p.skin]
    return "\n".join([
        path("M100 380 Q30 300 50 180 Q70 40 170 30 Q280 30 270 160 Q262 230 210 250 Q180 262 190 320 Q200 380 100 380 Z", base, 8),
        line("M110 120 Q150 70 210 110 Q240 170 190 200", 9, shade),
        ell(160, 220, 30, 36, mix(shade, INK, 0.5), 6)])


MOUTH_TOOTH = (236, 112)   # centre of the sore upper tooth on the mouth sprite, where decay and filling go


def mouth(p):
    """400 x 300: the mouth wide open for the dentist, upper and lower teeth."""
    base, shade, _ = SKINS[p.skin]
    lip = mix(base, "#e03131", 0.35)
    out = [path("M20 150 Q40 30 200 26 Q360 30 380 150 Q360 280 200 284 Q40 280 20 150 Z", lip, 8),
           path("M50 150 Q64 64 200 60 Q336 64 350 150 Q336 246 200 250 Q64 246 50 150 Z", "#7a1f2b", 6),
           flat("M110 230 Q200 170 290 230 Q200 260 110 230 Z", "#ff8fa3")]
    out += [path("M70 100 Q80 70 200 66 Q320 70 330 100 Z", "#ff8fa3", 0)]
    for k in range(6):
        x = 92 + k * 36
        out.append(path(f"M{x} 84 L{x + 34} 84 L{x + 32} 136 Q{x + 17} 146 {x + 2} 136 Z", WHITE, 5))
    for k in range(5):
        x = 112 + k * 36
        out.append(path(f"M{x} 222 L{x + 34} 222 L{x + 32} 186 Q{x + 17} 178 {x + 2} 186 Z", WHITE, 5))
    return "\n".join(out)


def write(p):
    d = f"patients/{p.key}/"
    write_svg(d + "body", 500, 820, body(p), PATIENT)
    for e in FACES:
        write_svg(d + "face_" + e, 300, 260, face(p, e), PATIENT)
    write_svg(d + "eyes_open", 240, 100, eyes(p, True), PATIENT)
    write_svg(d + "eyes_closed", 240, 100, eyes(p, False), PATIENT)
    write_svg(d + "portrait", 220, 220, portrait(p))
    for part in CLOSEUPS.get(p.key, []):
        w, h, draw = CLOSEUP_DRAWINGS[part]
        write_svg(d + part, w, h, draw(p))


# The close-ups each patient's level shows.
CLOSEUPS = {"priya": ["arm"], "jack": ["arm"], "luis": ["arm"], "hugo": ["ear"], "hana": ["ear"],
            "zoe": ["mouth"], "nora": ["mouth"], "amara": ["mouth"]}
CLOSEUP_DRAWINGS = {"arm": (420, 170, arm), "ear": (300, 400, ear), "mouth": (400, 300, mouth)}


def sheet(path_, patients, expression="smile", cols=6):
    """A contact sheet of whole patients, for a look at the set."""
    w, h = 500, 820
    cells = [group(portrait_body(p, expression), (i % cols) * w, (i // cols) * h) for i, p in enumerate(patients)]
    rows = (len(patients) + cols - 1) // cols
    with open(path_, "w") as f:
        f.write(svg_text(cols * w, rows * h, '<rect width="100%" height="100%" fill="#d0ebff"/>\n' + "\n".join(cells), 0.4))


if __name__ == "__main__":
    for p in ROSTER:
        write(p)
    if len(sys.argv) > 1:
        sheet(sys.argv[1], ROSTER, sys.argv[2] if len(sys.argv) > 2 else "smile")
    print(len(ROSTER), "patients written to", os.path.join(SPRITES, "patients"))

#!/usr/bin/env python3
"""Ailments and the instruments that treat them, under assets/sprites/care/
(run: python3 tools/content/care.py).

Ailments come in stages a level swaps or fades between (dirty, cleaned; cut, stitched, healed),
drawn bold enough to read at phone size: at 100 pixels per unit a face is 2.4 units wide, so an
overlay is at least half a unit across and outlined or strongly coloured.
Overlays that must match a patient's skin (the arm, the ear, the open mouth) are drawn per
patient in patients.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art import *

STEEL, STEEL_D = "#d9e2ec", "#9aa9b8"
RED, BLOOD, DARK_BLOOD = "#ff6b6b", "#e03131", "#a61e1e"
GERM_COLOURS = {"green": ("#8ce99a", "#2f9e44"), "purple": ("#d0bfff", "#7048e8"), "orange": ("#ffc078", "#e8590c")}


def sprite(name):
    return f"sprites/care/{name}.svg"


def w(name, width, height, parts):
    return write_svg("care/" + name, width, height, "\n".join(parts))


def e_letter(cx, cy, s, fill=INK, opacity=1.0):
    wd, t = s * 1.6, s * 0.4
    x0, y0 = cx - wd / 2, cy - s
    op = f' opacity="{opacity}"' if opacity < 1 else ""
    return (f'<g fill="{fill}"{op}><rect x="{x0:.1f}" y="{y0:.1f}" width="{t:.1f}" height="{2 * s:.1f}"/>'
            + "".join(f'<rect x="{x0:.1f}" y="{y0 + k * (2 * s - t) / 2:.1f}" width="{wd:.1f}" height="{t:.1f}"/>' for k in range(3)) + "</g>")


CHART = [(150, 70, 46), (100, 160, 30), (200, 160, 30), (80, 230, 20), (150, 230, 20), (220, 230, 20),
         (70, 290, 13), (125, 290, 13), (180, 290, 13), (235, 290, 13), (90, 340, 9), (150, 340, 9), (210, 340, 9)]


def ailments():
    # dirt and germs
    w("mud", 260, 200, [flat("M40 90 Q30 40 80 44 Q100 10 140 30 Q190 12 210 56 Q250 70 230 110 Q246 160 196 160 Q170 196 130 170 Q90 190 70 160 Q20 150 40 90 Z", "#7a4f2a", 0.92),
                        blob(100, 80, 26, 16, "#9c6b3f"), blob(170, 120, 22, 14, "#9c6b3f"), dot(60, 180, 12, "#7a4f2a"), dot(230, 30, 10, "#7a4f2a"), dot(30, 40, 8, "#7a4f2a")])
    for name, (body, edge) in GERM_COLOURS.items():
        w("germ_" + name, 150, 150, [*[line(f"M75 75 L{75 + 62 * c:.0f} {75 + 62 * s:.0f}", 7, edge) for c, s in [(1, 0), (-1, 0), (0, 1), (0, -1), (.7, .7), (-.7, .7), (.7, -.7), (-.7, -.7)]],
                                     *[dot(75 + 64 * c, 75 + 64 * s, 8, edge) for c, s in [(1, 0), (-1, 0), (0, 1), (0, -1)]],
                                     circ(75, 75, 44, body, 6), circ(60, 66, 11, WHITE, 4), circ(90, 66, 11, WHITE, 4), dot(62, 68, 5, INK), dot(92, 68, 5, INK),
                                     line("M52 50 L70 58 M98 50 L80 58", 6), line("M58 96 Q75 86 92 96", 6)])
    w("foam", 240, 170, [circ(x, y, r, WHITE, 5, 'fill-opacity="0.95"') for x, y, r in [(60, 100, 44), (120, 70, 52), (180, 100, 46), (110, 124, 40), (200, 50, 24), (40, 46, 20)]] +
      [shine(108, 52, 16, 9), shine(170, 86, 12, 7)])
    # scrapes
    w("scrape", 260, 170, [flat("M30 90 Q40 30 120 36 Q220 24 232 86 Q240 150 130 146 Q24 152 30 90 Z", "#ff8787", 0.9),
                           *[line(f"M{x} {y} L{x + 70} {y - 26}", 8, "#c92a2a") for x, y in [(50, 100), (80, 130), (110, 96), (150, 120), (140, 70)]],
                           *[dot(x, y, 6, DARK_BLOOD) for x, y in [(70, 70), (200, 100), (180, 60), (100, 120)]]])
    w("scrape_clean", 260, 170, [flat("M30 90 Q40 30 120 36 Q220 24 232 86 Q240 150 130 146 Q24 152 30 90 Z", "#ffc9c9", 0.85),
                                 *[line(f"M{x} {y} L{x + 60} {y - 22}", 6, "#ff8787") for x, y in [(60, 100), (120, 110), (140, 70)]]])
    # splinter: the wood and the sore ring around it
    w("splinter_sore", 200, 200, [circ(100, 100, 80, "#ff8787", 0, 'fill-opacity="0.55"'), circ(100, 100, 50, "#ff6b6b", 0, 'fill-opacity="0.6"')])
    w("splinter_big", 70, 200, [path("M35 6 L58 186 L35 194 L12 186 Z", "#a0522d", 6), line("M35 30 L38 160", 4, "#d2a679")])
    # cuts and stitches
    w("cut_open", 300, 140, [flat("M14 70 Q150 20 286 70 Q150 120 14 70 Z", BLOOD), path("M30 70 Q150 44 270 70 Q150 96 30 70 Z", DARK_BLOOD, 4),
                             path("M120 96 Q112 124 122 130 Q134 124 126 96 Z", BLOOD, 3), path("M196 92 Q190 114 198 120 Q208 114 202 92 Z", BLOOD, 3)])
    w("cut_clean", 300, 140, [flat("M14 70 Q150 36 286 70 Q150 104 14 70 Z", "#ff8787"), line("M30 70 Q150 56 270 70", 8, BLOOD)])
    w("stitch_x", 60, 80, [line("M10 10 L50 70 M50 10 L10 70", 9, "#1c3faa")])
    w("scar", 300, 140, [line("M30 70 Q150 56 270 70", 12, "#ffc9c9", 'opacity="0.9"')])
    # rash
    spots = [(40, 60), (80, 40), (120, 70), (160, 44), (200, 66), (240, 50), (60, 110), (100, 130), (150, 112), (190, 140), (230, 104), (130, 170), (70, 160), (260, 150)]
    w("rash", 300, 220, [flat("M20 110 Q20 20 150 18 Q280 20 284 110 Q286 204 150 204 Q20 204 20 110 Z", "#ff8787", 0.35)] +
      [circ(x, y, 14, "#f03e3e", 4, ink=DARK_BLOOD) for x, y in spots] + [dot(x - 4, y - 4, 4, "#ffc9c9") for x, y in spots])
    w("rash_mild", 300, 220, [flat("M20 110 Q20 20 150 18 Q280 20 284 110 Q286 204 150 204 Q20 204 20 110 Z", "#ffc9c9", 0.35)] +
      [dot(x, y, 9, "#ff8787", 0.9) for x, y in spots[::2]])
    w("cream", 300, 220, [blob(x + 6, y + 4, 26, 16, WHITE, 0.95) for x, y in spots[::2]] + [blob(x + 6, y + 4, 26, 16, "none") for x, y in spots[:1]] +
      [line(f"M{x - 10} {y + 2} Q{x + 6} {y - 8} {x + 22} {y + 2}", 4, "#dee2e6") for x, y in spots[::2]])
    # swelling and ice
    w("bump", 220, 200, [circ(110, 110, 80, "#e8590c", 0, 'fill-opacity="0.35"'), ell(110, 110, 64, 58, "#ff8787", 6, ink=DARK_BLOOD),
                         blob(90, 88, 22, 14, "#ffe3e3", 0.8), line("M20 40 L46 62 M200 40 L174 62 M110 10 L110 36", 8, "#f03e3e")])
    w("bump_small", 220, 200, [ell(110, 110, 34, 30, "#ffa8a8", 0, 'opacity="0.8"'), blob(102, 100, 12, 8, "#ffe3e3", 0.8)])
    w("bruise", 200, 150, [flat("M30 76 Q34 24 100 26 Q176 20 174 78 Q176 132 100 128 Q26 132 30 76 Z", "#7048e8", 0.55),
                           flat("M60 76 Q64 46 104 48 Q146 44 144 80 Q140 108 102 106 Q62 108 60 76 Z", "#5f3dc4", 0.6)])
    w("ice_cubes", 240, 170, [rrect(20, 60, 90, 90, 16, "#d0ebff", 6), rrect(100, 40, 100, 100, 18, "#e7f5ff", 6), rrect(150, 100, 70, 60, 12, "#a5d8ff", 6),
                              shine(50, 84, 16, 10), shine(136, 64, 20, 10)])
    # fever: flushed cheeks, sweat, and the read-out board the thermometer's number shows on
    w("flush", 320, 130, [blob(60, 66, 56, 36, "#f03e3e", 0.45), blob(260, 66, 56, 36, "#f03e3e", 0.45),
                          blob(60, 66, 30, 18, "#f03e3e", 0.4), blob(260, 66, 30, 18, "#f03e3e", 0.4)])
    w("sweat", 80, 110, [path("M40 10 Q10 60 16 78 Q24 102 40 102 Q56 102 64 78 Q70 60 40 10 Z", "#74c0fc", 5), shine(32, 70, 7, 12)])
    w("readout", 200, 110, [rrect(6, 6, 188, 98, 24, WHITE, 7), rrect(22, 22, 28, 66, 14, "#ffe3e3", 5), dot(36, 74, 10, RED),
                            f'<rect x="32" y="36" width="8" height="38" fill="{RED}"/>', circ(168, 32, 9, "none", 5)])
    w("readout_plain", 200, 110, [rrect(6, 6, 188, 98, 24, WHITE, 7)])
    w("readout_heart", 200, 110, [rrect(6, 6, 188, 98, 24, WHITE, 7), path("M36 80 Q12 62 14 46 Q16 30 30 32 Q36 34 36 42 Q38 34 44 32 Q58 30 58 46 Q60 62 36 80 Z", RED, 4)])
    # the open mouth's decay and filling, on a tooth of mouth_open (patients.py)
    w("decay", 90, 80, [flat("M14 40 Q18 10 46 12 Q78 14 76 42 Q72 70 44 68 Q14 68 14 40 Z", "#4a2e1a", 0.92), dot(52, 30, 8, "#2b1a0e")])
    w("filling", 90, 80, [path("M16 40 Q20 12 46 14 Q76 16 74 42 Q70 66 44 66 Q16 66 16 40 Z", "#dee2e6", 5), shine(36, 30, 12, 7)])
    w("tooth_shine", 120, 120, [flat(star_path(60, 60, 56, 14, 4), "#fff3bf"), flat(star_path(60, 60, 30, 8, 4), WHITE)])
    # ear: wax plug and the sore glow
    w("wax_plug", 110, 110, [path("M20 56 Q16 16 56 14 Q96 14 92 56 Q90 96 54 96 Q22 94 20 56 Z", "#d4a017", 6, ink='#8a6d10'),
                             blob(44, 40, 14, 9, "#ffe066"), dot(66, 66, 8, "#a07d10")])
    w("sore_glow", 220, 220, [circ(110, 110, 100, "#ff6b6b", 0, 'fill-opacity="0.25"'), circ(110, 110, 66, "#ff6b6b", 0, 'fill-opacity="0.3"')])
    # eye chart: sharp, a little soft, and blurred (ghosted letters read as blur at any size)
    board = rrect(6, 6, 288, 388, 18, WHITE)
    w("chart_sharp", 300, 400, [board] + [e_letter(x, y, s) for x, y, s in CHART])
    w("chart_soft", 300, 400, [board] + [e_letter(x + dx, y + dy, s, "#868e96", 0.4) for x, y, s in CHART for dx, dy in ((-6, -2), (6, 2), (0, 6))])
    w("chart_blur", 300, 400, [board] + [e_letter(x + dx, y + dy, s, "#adb5bd", 0.3) for x, y, s in CHART for dx, dy in ((-13, -4), (13, 4), (2, 12), (-4, -12))])
    # sleep: the eye mask, the anaesthesia mask and the Zzz
    w("gas_mask", 230, 240, [line("M115 150 Q120 220 200 236", 16, "#74c0fc"), path("M40 90 Q40 20 115 20 Q190 20 190 90 Q190 160 115 160 Q40 160 40 90 Z", "#e7f5ff", 7, 'fill-opacity="0.85"'),
                             rrect(95, 140, 40, 26, 8, "#4dabf7", 5), line("M44 80 L4 60 M186 80 L226 60", 6, "#4dabf7"), shine(80, 60, 20, 12)])
    w("zzz", 160, 160, [line("M70 40 L110 40 L70 80 L110 80", 9, "#5c7cfa"), line("M24 90 L52 90 L24 118 L52 118", 7, "#748ffc"), line("M118 110 L140 110 L118 132 L140 132", 6, "#91a7ff")])
    # operation: the drape over the body, the cut, the sore lump and the dressing
    w("drape", 520, 420, [path("M10 40 Q260 0 510 40 L500 410 L20 410 Z", "#63e6be", 8), path("M170 110 Q260 96 350 110 L344 230 Q260 244 176 230 Z", "#ffe3cc", 6),
                          line("M60 300 L460 300 M80 360 L440 360", 5, "#38d9a9")])
    w("incision", 200, 60, [line("M14 30 L186 30", 10, BLOOD), line("M24 30 L176 30", 4, DARK_BLOOD)])
    w("lump", 140, 120, [ell(70, 60, 56, 44, "#f783ac", 6), blob(54, 44, 16, 10, "#ffdeeb"), line("M40 76 Q70 90 100 72", 4, "#c2255c")])
    w("dressing", 240, 120, [rrect(8, 8, 224, 104, 18, WHITE, 6), rrect(40, 28, 160, 64, 10, "#fff5f5", 4), line("M60 60 L180 60", 5, "#ffc9c9")])
    w("cast_piece", 90, 110, [rrect(6, 6, 78, 98, 20, WHITE, 6), line("M20 30 L70 22 M20 60 L70 52 M20 90 L70 82", 4, "#dee2e6")])
    w("doodle", 90, 90, [flat(star_path(45, 45, 36, 16), "#ffd43b"), path(star_path(45, 45, 36, 16), "none", 4)])
    w("empty", 10, 10, [])  # a flip-book's last page: nothing left
    w("decay_small", 90, 80, [flat("M32 42 Q34 26 48 28 Q62 30 60 44 Q58 56 46 56 Q32 56 32 42 Z", "#6b4226", 0.85)])
    w("plaque", 90, 80, [flat("M12 46 Q14 18 46 20 Q80 20 78 48 Q74 70 44 68 Q12 70 12 46 Z", "#e0b64a", 0.85), dot(56, 40, 7, "#b8902a")])
    w("bump_mid", 220, 200, [ell(110, 110, 48, 44, "#ff8787", 6, ink=DARK_BLOOD), blob(96, 94, 16, 10, "#ffe3e3", 0.8)])
    w("stinger", 40, 110, [path("M20 6 L30 100 L20 106 L10 100 Z", "#212529", 4), circ(20, 14, 10, "#fcc419", 4)])
    w("nose_red", 120, 100, [blob(60, 50, 52, 42, "#f03e3e", 0.55), blob(46, 38, 14, 9, "#ffc9c9", 0.8)])
    w("tear", 60, 90, [path("M30 6 Q6 50 10 64 Q16 84 30 84 Q44 84 50 64 Q54 50 30 6 Z", "#74c0fc", 5), shine(24, 58, 6, 10)])
    w("eye_red", 140, 120, [ell(70, 60, 62, 52, "#ff6b6b", 0, 'fill-opacity="0.5"'), ell(70, 60, 44, 36, "#ffffff", 0, 'fill-opacity="0"'),
                            line("M20 50 L40 56 M24 76 L42 70 M120 50 L100 56 M116 76 L98 70", 4, "#e03131")])
    w("tired", 300, 80, [line("M24 16 Q60 66 98 16", 16, "#7048e8", 'opacity="0.75"'), line("M202 16 Q240 66 276 16", 16, "#7048e8", 'opacity="0.75"')])
    w("dizzy", 360, 140, [line("M30 80 Q180 10 330 80 Q180 140 30 80", 6, "#748ffc", 'opacity="0.8"')] +
      [path(star_path(x, y, 26, 11), "#ffd43b", 5) for x, y in [(60, 60), (180, 30), (300, 64), (130, 112), (250, 110)]])
    w("sunburn", 340, 300, [blob(170, 150, 160, 130, "#ff6b6b", 0.42), blob(70, 160, 50, 34, "#f03e3e", 0.4), blob(270, 160, 50, 34, "#f03e3e", 0.4),
                            blob(170, 60, 90, 30, "#f03e3e", 0.3), *[dot(x, y, 5, "#ffe3e3", 0.9) for x, y in [(150, 40), (200, 70), (90, 120), (250, 110)]]])
    w("head_bandage", 400, 110, [path("M10 30 Q200 -4 390 30 L386 90 Q200 60 14 90 Z", "#fff5e6", 6), *[line(f"M{x} 22 L{x + 30} 84", 4, "#e0c9a6") for x in range(50, 360, 50)],
                                 rrect(170, 24, 60, 56, 8, "#ffe3e3", 4)])


def instruments():
    w("filler", 100, 320, [rrect(40, 80, 20, 230, 10, STEEL, 5), path("M50 80 L30 20 Q28 6 42 8 L58 14 Z", STEEL_D, 5), circ(36, 14, 12, "#dee2e6", 4)])
    for name, c, band in (("hat_sun", "#ffd43b", "#ff6b6b"), ("hat_cap", "#4dabf7", "#1c7ed6"), ("hat_straw", "#f1d7a9", "#2f9e44")):
        if name == "hat_cap":
            w(name, 360, 200, [path("M60 150 Q60 30 180 30 Q300 30 300 150 Z", c, 8), path("M260 150 L352 160 Q350 184 260 178 Z", band, 7), circ(180, 30, 12, band, 5)])
        else:
            w(name, 360, 200, [ell(180, 150, 170, 40, c, 8), path("M90 150 Q90 30 180 30 Q270 30 270 150 Z", c, 8), path("M92 120 Q180 140 268 120 L270 146 Q180 164 90 146 Z", band, 6)])
    for name, c in (("mask_purple", "#845ef7"), ("mask_pink", "#f783ac"), ("mask_blue", "#4dabf7")):
        w(name, 300, 130, [path("M20 64 Q20 20 80 18 Q130 16 150 40 Q170 16 220 18 Q280 20 280 64 Q280 112 220 112 Q170 112 150 90 Q130 112 80 112 Q20 112 20 64 Z", c, 7),
                           line("M20 60 L2 56 M280 60 L298 56", 8, mix(c, INK, 0.3)), flat(star_path(86, 64, 20, 8), "#ffd43b"), flat(star_path(214, 64, 20, 8), "#ffd43b")])
    w("scissors", 160, 300, [circ(50, 240, 34, "#ff922b", 8), circ(110, 240, 34, "#ff922b", 8), circ(50, 240, 16, WHITE, 0), circ(110, 240, 16, WHITE, 0),
                             path("M64 210 L96 20 L104 24 L84 214 Z", STEEL, 6), path("M96 210 L60 20 L52 24 L74 214 Z", STEEL, 6), circ(80, 150, 8, STEEL_D, 4)])
    w("sponge", 220, 150, [path("M20 50 Q20 20 60 22 L170 18 Q204 20 204 52 L200 110 Q198 132 166 132 L54 134 Q22 134 20 104 Z", "#ffd43b", 7),
                           *[dot(x, y, r, "#f59f00") for x, y, r in [(60, 60, 9), (110, 80, 12), (160, 56, 8), (90, 110, 7), (170, 104, 10), (136, 40, 6)]]])
    w("soap", 200, 130, [rrect(20, 30, 160, 84, 36, "#f783ac", 7), blob(80, 60, 40, 12, WHITE, 0.5), circ(160, 26, 14, WHITE, 4), circ(140, 12, 8, WHITE, 3)])
    w("cream_tube", 120, 300, [path("M20 20 L100 20 L88 220 L32 220 Z", "#e7f5ff", 7), rrect(20, 10, 80, 24, 6, "#4dabf7", 6),
                               rrect(44, 218, 32, 40, 6, WHITE, 6), rrect(40, 254, 40, 36, 8, "#4dabf7", 6), line("M34 90 L86 90 M38 150 L82 150", 6, "#4dabf7")])
    w("eye_drops", 110, 260, [path("M20 110 Q20 90 40 90 L70 90 Q90 90 90 110 L92 240 Q92 252 80 252 L30 252 Q18 252 18 240 Z", "#99e9f2", 7),
                              path("M40 90 L48 40 Q55 10 62 40 L70 90 Z", WHITE, 6), rrect(28, 140, 54, 60, 8, WHITE, 4), dot(55, 170, 12, "#1098ad")])
    w("otoscope", 130, 320, [rrect(40, 130, 50, 180, 20, "#495057", 7), path("M30 130 L100 130 L80 40 L50 40 Z", "#adb5bd", 7), rrect(56, 10, 18, 34, 6, "#343a40", 5),
                             circ(65, 100, 14, "#ffd43b", 4), line("M50 200 L80 200 M50 240 L80 240", 5, "#868e96")])
    w("tongue_stick", 70, 300, [rrect(14, 10, 42, 280, 21, "#f1d7a9", 6), line("M35 40 L35 260", 3, "#d9b77a")])
    w("bp_cuff", 300, 240, [rrect(10, 60, 170, 120, 30, "#4c6ef5", 7), line("M180 120 Q230 120 240 170", 8, INK), ell(246, 196, 32, 40, "#fa5252", 7),
                            circ(120, 40, 34, WHITE, 7), line("M120 40 L140 22", 6, RED), line("M60 90 L150 90 M60 150 L150 150", 4, "#748ffc")])
    w("cast_roll", 200, 180, [path("M100 46 L186 56 L186 146 L100 136 Z", WHITE, 6), ell(100, 92, 50, 50, WHITE, 6), ell(100, 92, 16, 16, "#dee2e6", 5),
                              line("M70 56 Q100 40 130 56", 4, "#ced4da")])
    w("sling", 360, 240, [path("M20 30 L340 30 L200 220 Q180 236 160 220 Z", "#4dabf7", 8), line("M40 40 L320 40", 5, "#1c7ed6"), path("M120 30 L120 0 L160 0 L160 30 Z", "#1c7ed6", 5)])
    w("milk", 160, 200, [path("M24 40 L136 40 L124 186 Q122 194 112 194 L48 194 Q38 194 36 186 Z", WHITE, 7), flat("M30 70 L130 70 L126 110 L34 110 Z", "#e7f5ff"),
                         line("M60 26 Q50 10 62 0 M96 26 Q86 10 98 0", 5, "#adb5bd")])
    w("lollipop", 140, 300, [rrect(62, 110, 16, 186, 8, WHITE, 5), circ(70, 70, 60, "#ff8fab", 7), line("M70 70 m-36 0 a36 36 0 1 1 36 36 a20 20 0 1 1 -16 -20", 8, "#ffffff")])
    w("magnifier", 200, 300, [rrect(88, 170, 26, 120, 12, "#ff922b", 6), circ(100, 100, 80, "#e7f5ff", 14, 'fill-opacity="0.5"'), shine(72, 72, 24, 14)])
    w("tissue", 200, 170, [rrect(20, 60, 160, 100, 16, "#a5d8ff", 7), path("M70 64 Q80 10 110 20 Q140 0 130 64 Z", WHITE, 6)])
    w("toothbrush", 80, 320, [rrect(26, 80, 28, 232, 14, "#4dabf7", 6), rrect(14, 10, 52, 80, 10, WHITE, 6), *[line(f"M{x} 16 L{x} 84", 4, "#74c0fc") for x in (28, 40, 52)]])
    w("towel", 240, 160, [rrect(20, 20, 200, 120, 20, "#ffa8a8", 7), line("M20 50 L220 50 M20 110 L220 110", 6, WHITE)])
    w("hammer", 100, 300, [rrect(40, 90, 20, 200, 10, "#adb5bd", 5), path("M10 40 Q10 10 50 10 Q90 10 90 40 Q90 80 50 80 Q10 80 10 40 Z", "#ff6b6b", 7)])
    w("suction", 120, 320, [rrect(44, 60, 32, 240, 14, "#e7f5ff", 6), rrect(52, 10, 16, 60, 6, STEEL, 5), line("M60 300 Q60 318 90 318", 10, "#adb5bd")])
    w("xray_arm", 380, 260, [rrect(8, 8, 364, 244, 20, "#1c2833", 6), path("M30 110 L200 100 L206 118 L34 136 Z", "#dfe6ee", 0),
                             path("M30 146 L196 134 L200 152 L32 168 Z", "#dfe6ee", 0), path("M210 98 L330 96 L334 160 L212 156 Z", "#dfe6ee", 0, 'opacity="0.8"'),
                             line("M168 94 L178 112 L164 122 L180 140", 7, RED)])
    w("xray_chest", 300, 360, [rrect(10, 10, 280, 340, 20, "#1c2833", 6), *[line(f"M70 {y} Q150 {y - 20} 230 {y}", 9, "#dfe6ee") for y in range(90, 280, 40)],
                               line("M150 40 L150 320", 10, "#dfe6ee"), circ(200, 250, 26, "#ff6b6b", 5)])


if __name__ == "__main__":
    ailments()
    instruments()
    print("care sprites written to", os.path.join(SPRITES, "care"))

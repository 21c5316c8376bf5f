#!/usr/bin/env python3
"""Writes the game's cartoon SVG set into assets/sprites/ (one palette, one outline).

Run from anywhere: python3 tools/make-sprites.py. Needs only Python 3. The SVG width and
height are the sprite's pixel size: at 100 pixels per unit a 300 px wide drawing is 3 world
units wide; interface pictures are sized in 1080 x 1920 reference pixels.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "content"))
from art import SPRITES, INK, WHITE, st, line, rrect, circ, ell, shine, star_path, write_svg

SKIN, SKIN_D = "#ffd2b0", "#f2ad87"
HAIR = "#6b3e26"
GOWN, GOWN_D = "#8fd3f4", "#5fb3dc"
STEEL, STEEL_D = "#d9e2ec", "#9aa9b8"
RED, ORANGE, YELLOW = "#ff6b6b", "#ffa64d", "#ffd43b"
GREEN, BLUE, PURPLE, PINK = "#69db7c", "#4dabf7", "#b197fc", "#ff8fab"
PATIENT = 0.72  # the patient is drawn at 500 x 820 and shipped at this size


def svg(name, w, h, body, scale=1.0):
    write_svg(name, w, h, body, scale)


# ---- patient -----------------------------------------------------------------------------
def patient():
    # 500 x 820: head centre at (250, 230); the face and eyes sprites sit over it.
    body = [
        # gown and shoulders
        f'<path d="M60 820 L70 610 Q90 500 250 480 Q410 500 430 610 L440 820 Z" {st(GOWN)}/>',
        line("M250 500 L250 820", 5, GOWN_D),
        line("M170 520 Q250 580 330 520", 6),
        circ(250, 640, 10, WHITE, 4), circ(250, 720, 10, WHITE, 4),
        # neck
        f'<path d="M205 400 L205 500 Q250 530 295 500 L295 400 Z" {st(SKIN)}/>',
        # ears
        ell(92, 250, 34, 46, SKIN), ell(408, 250, 34, 46, SKIN),
        line("M88 235 Q104 250 88 268", 4, SKIN_D), line("M412 235 Q396 250 412 268", 4, SKIN_D),
        # head
        ell(250, 240, 160, 180, SKIN),
        # cheeks
        '<ellipse cx="160" cy="300" rx="30" ry="18" fill="#ff9f9f" opacity="0.55"/>',
        '<ellipse cx="340" cy="300" rx="30" ry="18" fill="#ff9f9f" opacity="0.55"/>',
        # hair
        f'<path d="M92 220 Q80 70 250 56 Q420 70 408 220 Q380 130 300 128 Q260 170 190 140 Q130 150 92 220 Z" {st(HAIR)}/>',
        # nose
        line("M250 250 Q236 290 256 296", 5, SKIN_D),
    ]
    svg("patient_body", 500, 820, "\n".join(body), PATIENT)

    def face(name, mouth, brows):
        svg(name, 300, 260, "\n".join(brows + mouth), PATIENT)
    # The face sprite covers the head from the brows to the chin (300 x 260, centre at head (250, 250)).
    nb = [line("M70 60 Q100 44 130 58", 8), line("M170 58 Q200 44 230 60", 8)]
    face("face_normal", [line("M115 190 Q150 210 185 190", 8)], nb)
    face("face_smile", [f'<path d="M100 175 Q150 250 200 175 Z" {st("#c0392b", 7)}/>',
                        '<path d="M125 205 Q150 228 175 205 Q150 196 125 205 Z" fill="#ff8fa3"/>'],
         [line("M70 52 Q100 34 130 50", 8), line("M170 50 Q200 34 230 52", 8)])
    face("face_angry", [f'<path d="M110 205 Q150 165 190 205 Z" {st("#c0392b", 7)}/>'],
         [line("M68 44 L132 70", 9), line("M168 70 L232 44", 9)])
    face("face_confuse", [line("M110 195 Q130 180 150 195 Q170 210 190 192", 8),
                          f'<path d="M250 30 Q250 4 272 6 Q294 10 290 32 Q286 48 272 54 L272 70" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>',
                          circ(272, 88, 5, INK, 2)],
         [line("M70 50 Q100 40 130 62", 8), line("M170 40 Q200 30 230 48", 8)])
    # eyes: 240 x 100, centre over (250, 215) of the head
    svg("eyes_open", 240, 100, scale=PATIENT, body="\n".join([
        ell(60, 50, 36, 42, WHITE, 6), ell(180, 50, 36, 42, WHITE, 6),
        circ(66, 56, 18, "#4a3426", 0), circ(186, 56, 18, "#4a3426", 0),
        circ(72, 48, 7, WHITE, 0), circ(192, 48, 7, WHITE, 0)]))
    svg("eyes_closed", 240, 100, scale=PATIENT, body="\n".join([
        line("M26 52 Q60 80 94 52", 8), line("M146 52 Q180 80 214 52", 8)]))


# ---- instruments ----------------------------------------------------------------------------
def instruments():
    svg("stethoscope", 260, 300, "\n".join([
        line("M70 20 L70 110 Q70 190 130 190 Q190 190 190 110 L190 20", 14, "#4c6ef5"),
        circ(70, 20, 12, STEEL), circ(190, 20, 12, STEEL),
        line("M130 190 L130 230", 12, "#4c6ef5"),
        circ(130, 258, 34, STEEL), circ(130, 258, 18, STEEL_D, 4), shine(120, 248, 8, 5)]))
    svg("thermometer", 90, 300, "\n".join([
        rrect(25, 10, 40, 240, 20, WHITE), f'<rect x="38" y="120" width="14" height="140" fill="{RED}"/>',
        circ(45, 262, 28, RED), shine(38, 254, 8, 6),
        *[line(f"M25 {y} L38 {y}", 3) for y in range(40, 120, 20)]]))
    svg("thermometer_hot", 90, 300, "\n".join([
        rrect(25, 10, 40, 240, 20, WHITE), f'<rect x="38" y="30" width="14" height="230" fill="{RED}"/>',
        circ(45, 262, 28, RED), shine(38, 254, 8, 6),
        *[line(f"M25 {y} L38 {y}", 3) for y in range(40, 120, 20)]]))
    svg("cotton", 160, 200, "\n".join([
        rrect(72, 40, 16, 150, 8, "#e9d8a6", 4),
        ell(80, 46, 44, 38, WHITE), ell(62, 40, 22, 18, WHITE, 0), shine(70, 32, 14, 8)]))
    svg("cotton_dirty", 160, 200, "\n".join([
        rrect(72, 40, 16, 150, 8, "#e9d8a6", 4),
        ell(80, 46, 44, 38, WHITE), '<ellipse cx="90" cy="54" rx="24" ry="18" fill="#b08968" opacity="0.8"/>']))
    svg("bandage_roll", 200, 180, "\n".join([
        f'<path d="M100 50 L190 60 L190 150 L100 140 Z" {st("#fff5e6")}/>',
        ell(100, 95, 52, 52, "#fff5e6"), ell(100, 95, 18, 18, "#e9d8a6", 5),
        line("M60 60 Q100 40 140 60", 3, "#e0c9a6")]))
    svg("bandage_wrap", 320, 160, "\n".join([
        rrect(10, 30, 300, 100, 40, "#fff5e6"),
        *[line(f"M{x} 34 L{x + 40} 126", 4, "#e0c9a6") for x in range(40, 290, 50)]]))
    svg("tweezers", 120, 320, "\n".join([
        f'<path d="M48 10 L20 300 L34 302 L60 60 Z" {st(STEEL)}/>',
        f'<path d="M72 10 L100 300 L86 302 L60 60 Z" {st(STEEL)}/>',
        rrect(40, 0, 40, 40, 14, STEEL_D, 5)]))
    svg("splinter", 60, 160, "\n".join([
        f'<path d="M30 6 L48 150 L30 156 L12 150 Z" {st("#a0522d", 5)}/>', line("M30 30 L32 130", 3, "#d2a679")]))
    svg("scalpel", 90, 320, "\n".join([
        rrect(30, 120, 30, 190, 12, "#74c0fc"),
        f'<path d="M45 10 Q80 60 60 124 L30 124 Q28 70 45 10 Z" {st(STEEL)}/>', shine(50, 70, 5, 30)]))
    svg("syringe", 110, 340, "\n".join([
        rrect(20, 270, 70, 18, 8, STEEL), rrect(47, 222, 16, 52, 6, STEEL_D, 4),
        rrect(25, 60, 60, 166, 12, "#e7f5ff"),
        f'<rect x="31" y="120" width="48" height="100" rx="6" fill="{GREEN}" opacity="0.8"/>',
        *[line(f"M25 {y} L45 {y}", 3) for y in range(80, 220, 28)],
        rrect(46, 40, 18, 22, 4, STEEL_D, 4), line("M55 40 L55 4", 5)]))
    svg("needle_thread", 200, 260, "\n".join([
        f'<path d="M40 230 Q20 120 110 30" fill="none" stroke="{STEEL_D}" stroke-width="12" stroke-linecap="round"/>',
        ell(108, 32, 8, 14, WHITE, 4),
        line("M108 32 Q170 60 150 130 Q130 200 190 240", 5, "#e64980")]))
    svg("stitches", 260, 120, "\n".join([
        line("M20 60 Q130 40 240 60", 10, "#c92a2a"),
        *[line(f"M{x} 30 L{x + 10} 90", 7, "#e64980") for x in range(40, 230, 40)]]))
    svg("stitch", 40, 90, line("M12 8 L28 82", 8, "#e64980"))
    svg("cut", 260, 120, "\n".join([
        f'<path d="M20 60 Q130 30 240 60 Q130 80 20 60 Z" {st("#e03131", 5)}/>',
        line("M40 60 Q130 46 220 60", 4, "#a61e1e")]))
    svg("wound", 220, 170, "\n".join([
        f'<path d="M30 80 Q50 20 110 30 Q190 20 195 85 Q200 150 110 145 Q20 150 30 80 Z" fill="#ff8787" stroke="#c92a2a" stroke-width="5"/>',
        line("M70 80 Q110 60 150 86", 6, "#c92a2a")]))
    svg("dirt", 240, 180, "\n".join([
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#8d6e4f" opacity="0.75"/>'
        for x, y, r in [(50, 60, 22), (110, 40, 16), (170, 70, 26), (90, 120, 20), (180, 140, 14), (140, 110, 12), (40, 140, 12)]]))
    svg("plaster", 260, 110, "\n".join([
        rrect(8, 14, 244, 82, 40, "#f4c38c"), rrect(88, 26, 84, 58, 10, "#fbe3c4", 4),
        *[circ(x, y, 3, "#d9a066", 0) for x in (36, 56, 204, 224) for y in (42, 68)]]))
    svg("ear_bud", 70, 260, "\n".join([
        rrect(29, 20, 12, 220, 6, "#e7f5ff", 4), ell(35, 24, 22, 28, WHITE), ell(35, 236, 22, 28, WHITE)]))
    svg("ear_wax", 80, 80, "\n".join([
        f'<path d="M20 40 Q15 12 42 14 Q70 16 64 44 Q60 70 36 66 Q20 62 20 40 Z" fill="#c9a227" stroke="#8a6d10" stroke-width="4"/>']))
    svg("ear_closeup", 300, 400, "\n".join([
        f'<path d="M100 380 Q30 300 50 180 Q70 40 170 30 Q280 30 270 160 Q262 230 210 250 Q180 262 190 320 Q200 380 100 380 Z" {st(SKIN)}/>',
        line("M110 120 Q150 70 210 110 Q240 170 190 200", 8, SKIN_D),
        ell(160, 220, 28, 34, "#6b4226", 5)]))
    svg("scanner", 220, 300, "\n".join([
        rrect(20, 20, 180, 180, 26, "#dee2e6"), rrect(40, 40, 140, 96, 12, "#1b4332", 5),
        line("M52 100 L82 100 L94 64 L110 122 L124 84 L140 100 L168 100", 5, "#69db7c"),
        circ(70, 166, 14, GREEN, 4), circ(150, 166, 14, RED, 4),
        rrect(88, 196, 44, 94, 14, "#adb5bd")]))
    svg("scan_beam", 300, 40, f'<rect x="0" y="10" width="300" height="20" rx="10" fill="#69db7c" opacity="0.7"/>')
    svg("xray", 300, 360, "\n".join([
        rrect(10, 10, 280, 340, 20, "#1c2833"),
        *[line(f"M70 {y} Q150 {y - 20} 230 {y}", 9, "#dfe6ee") for y in range(90, 280, 40)],
        line("M150 40 L150 320", 10, "#dfe6ee"), circ(210, 190, 22, "#ff6b6b", 4)]))
    svg("tooth", 160, 180, "\n".join([
        f'<path d="M30 40 Q30 10 60 12 Q80 18 100 12 Q130 10 130 40 Q132 90 116 120 L106 170 Q98 176 92 166 L84 120 Q80 110 76 120 L68 166 Q62 176 54 170 L44 120 Q28 90 30 40 Z" {st(WHITE)}/>',
        shine(60, 40, 12, 8)]))
    svg("tooth_decay", 80, 70, '<path d="M10 35 Q14 10 40 12 Q70 14 68 38 Q64 62 38 60 Q12 60 10 35 Z" fill="#5c3d2e" opacity="0.85"/>')
    svg("tooth_drill", 120, 320, "\n".join([
        rrect(36, 70, 48, 240, 20, "#e599f7"), rrect(44, 30, 32, 44, 8, STEEL), line("M60 30 L60 2", 6),
        shine(52, 160, 6, 40)]))
    svg("tooth_mirror", 110, 320, "\n".join([
        rrect(46, 90, 18, 220, 8, STEEL), ell(55, 50, 44, 44, "#cfe8ff"), shine(42, 38, 14, 10)]))
    svg("germ", 140, 140, "\n".join([
        *[line(f"M70 70 L{70 + 60 * c} {70 + 60 * s}", 6) for c, s in [(1, 0), (-1, 0), (0, 1), (0, -1), (.7, .7), (-.7, .7), (.7, -.7), (-.7, -.7)]],
        circ(70, 70, 42, "#8ce99a"), circ(56, 62, 8, INK, 0), circ(84, 62, 8, INK, 0), line("M56 86 Q70 96 84 86", 5)]))
    for nm, col, lab in [("bottle_red", RED, "#ffe3e3"), ("bottle_blue", BLUE, "#e7f5ff"), ("bottle_green", GREEN, "#ebfbee")]:
        svg(nm, 140, 220, "\n".join([
            rrect(44, 10, 52, 36, 8, WHITE), f'<path d="M30 60 Q30 44 50 44 L90 44 Q110 44 110 60 L116 200 Q116 212 104 212 L36 212 Q24 212 24 200 Z" {st(col)}/>',
            rrect(36, 100, 68, 66, 10, lab, 4), f'<path d="M62 116 L78 116 L78 126 L88 126 L88 142 L78 142 L78 152 L62 152 L62 142 L52 142 L52 126 L62 126 Z" fill="{col}"/>',
            shine(42, 80, 6, 16)]))
    svg("pill", 120, 60, "\n".join([
        f'<path d="M30 8 L60 8 L60 52 L30 52 Q8 52 8 30 Q8 8 30 8 Z" {st(RED, 5)}/>',
        f'<path d="M60 8 L90 8 Q112 8 112 30 Q112 52 90 52 L60 52 Z" {st(WHITE, 5)}/>']))
    svg("ice_pack", 220, 160, "\n".join([rrect(10, 20, 200, 120, 40, "#a5d8ff"), shine(80, 50, 40, 12),
                                         line("M60 110 L160 110", 5, "#74c0fc")]))
    svg("gauze", 200, 200, "\n".join([rrect(10, 10, 180, 180, 16, WHITE),
                                      *[line(f"M{x} 14 L{x} 186", 2, "#dee2e6") for x in range(30, 190, 20)],
                                      *[line(f"M14 {y} L186 {y}", 2, "#dee2e6") for y in range(30, 190, 20)]]))
    svg("spray", 120, 280, "\n".join([rrect(20, 80, 80, 190, 18, "#38d9a9"), rrect(36, 40, 48, 44, 8, WHITE),
                                      rrect(50, 14, 40, 30, 6, "#868e96", 4), rrect(30, 140, 60, 60, 8, WHITE, 4),
                                      f'<path d="M52 160 L68 160 L68 180 L52 180 Z" fill="{RED}"/>']))
    svg("sparkle", 120, 120, f'<path d="M60 4 Q66 54 116 60 Q66 66 60 116 Q54 66 4 60 Q54 54 60 4 Z" fill="{YELLOW}" stroke="#f08c00" stroke-width="4"/>')
    svg("heart", 120, 110, f'<path d="M60 100 Q8 64 10 34 Q14 6 40 8 Q56 10 60 28 Q64 10 80 8 Q106 6 110 34 Q112 64 60 100 Z" {st(RED)}/>')
    svg("hand", 180, 220, "\n".join([
        f'<path d="M60 200 Q30 150 38 120 Q44 100 62 110 L70 124 L64 30 Q66 10 84 12 Q100 14 100 32 L104 96 Q120 86 134 100 Q150 96 158 112 Q174 112 174 132 L170 170 Q164 200 140 212 Z" {st(WHITE)}/>',
        line("M104 96 L106 132", 4), line("M134 100 L136 134", 4)]))
    # eye test
    svg("eye_chart", 300, 400, "\n".join([
        rrect(6, 6, 288, 388, 18, WHITE),
        *[eblock(x, y, s) for x, y, s in [(150, 70, 46), (100, 160, 30), (200, 160, 30), (80, 230, 20), (150, 230, 20), (220, 230, 20),
                                          (70, 290, 13), (125, 290, 13), (180, 290, 13), (235, 290, 13), (90, 340, 9), (150, 340, 9), (210, 340, 9)]]]))
    svg("eye_chart_blur", 300, 400, "\n".join([
        rrect(6, 6, 288, 388, 18, WHITE),
        *[f'<ellipse cx="{x}" cy="{y}" rx="{s + 6}" ry="{s + 4}" fill="#adb5bd" opacity="0.6"/>' for x, y, s in
          [(150, 70, 46), (100, 160, 30), (200, 160, 30), (80, 230, 20), (150, 230, 20), (220, 230, 20), (70, 290, 13), (125, 290, 13), (180, 290, 13), (235, 290, 13)]]]))
    for nm, col in [("lens_1", "#ffc9c9"), ("lens_2", "#a5d8ff"), ("lens_3", "#b2f2bb"), ("lens_4", "#ffec99")]:
        svg(nm, 200, 200, "\n".join([circ(100, 100, 86, col, 12), circ(100, 100, 86, "none", 4),
                                     shine(70, 66, 26, 14), rrect(92, 4, 16, 14, 4, STEEL_D, 3)]))
    # Plain glasses, then frames with the tinted lenses a patient may pick.
    for nm, col in [("glasses", "#e7f5ff"), ("glasses_1", "#ffc9c9"), ("glasses_2", "#a5d8ff"), ("glasses_4", "#ffec99")]:
        svg(nm, 300, 120, "\n".join([circ(70, 60, 48, col, 10), circ(230, 60, 48, col, 10),
                                     line("M118 56 Q150 36 182 56", 10), shine(56, 44, 14, 8), shine(216, 44, 14, 8)]))
    svg("tick", 120, 120, "\n".join([circ(60, 60, 52, GREEN), line("M34 62 L54 82 L88 40", 12, WHITE)]))
    svg("cross", 120, 120, "\n".join([circ(60, 60, 52, RED), line("M40 40 L80 80 M80 40 L40 80", 12, WHITE)]))


def eblock(cx, cy, s):
    # the letter E as rectangles, s = half height
    w, t = s * 1.6, s * 0.4
    x0, y0 = cx - w / 2, cy - s
    return (f'<g fill="{INK}"><rect x="{x0:.1f}" y="{y0:.1f}" width="{t:.1f}" height="{2 * s:.1f}"/>'
            + "".join(f'<rect x="{x0:.1f}" y="{y0 + k * (2 * s - t) / 2:.1f}" width="{w:.1f}" height="{t:.1f}"/>' for k in range(3))
            + "</g>")


# ---- scene furniture ----------------------------------------------------------------------
def furniture():
    svg("tray", 560, 200, "\n".join([
        f'<path d="M20 40 L540 40 L500 180 L60 180 Z" {st("#ced4da", 8)}/>',
        f'<path d="M50 60 L510 60 L480 160 L80 160 Z" fill="#e9ecef"/>', shine(200, 80, 140, 10)]))
    svg("bg_clinic", 1080, 1920, scale=1001 / 1920, body="\n".join([
        '<rect width="1080" height="1920" fill="#d0ebff"/>',
        '<rect y="1180" width="1080" height="740" fill="#a5d8ff"/>',
        *[f'<rect x="{x}" y="1180" width="4" height="740" fill="#8fc9f5"/>' for x in range(0, 1080, 120)],
        '<rect y="1160" width="1080" height="28" fill="#74c0fc"/>',
        rrect(120, 300, 300, 380, 20, "#e7f5ff", 10), line("M270 310 L270 670 M130 490 L410 490", 8, "#a5d8ff"),
        rrect(690, 360, 220, 220, 110, WHITE, 10), line("M800 400 L800 470 L850 500", 10),
        rrect(640, 740, 320, 120, 20, "#ffe066", 8), f'<path d="M780 770 L820 770 L820 790 L840 790 L840 830 L820 830 L820 850 L780 850 L780 830 L760 830 L760 790 L780 790 Z" fill="{RED}"/>',
        rrect(60, 1340, 960, 500, 60, "#f1f3f5", 10), rrect(100, 1380, 880, 120, 50, WHITE, 6)]))
    # gradient ends in percentages: the SVG rasteriser reads bare bounding-box numbers as pixels
    svg("bg_menu", 1080, 1920, "\n".join([
        '<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#74c0fc"/><stop offset="1" stop-color="#d0bfff"/></linearGradient></defs>',
        '<rect width="1080" height="1920" fill="url(#g)"/>',
        *[f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.18"/>' for x, y, r in [(120, 200, 90), (900, 340, 140), (200, 1500, 160), (960, 1700, 110), (560, 980, 60)]],
        *[f'<path d="M{x - 30} {y - 10} L{x - 10} {y - 10} L{x - 10} {y - 30} L{x + 10} {y - 30} L{x + 10} {y - 10} L{x + 30} {y - 10} L{x + 30} {y + 10} L{x + 10} {y + 10} L{x + 10} {y + 30} L{x - 10} {y + 30} L{x - 10} {y + 10} L{x - 30} {y + 10} Z" fill="#ffffff" opacity="0.35"/>'
          for x, y in [(300, 420, ), (820, 760), (140, 1100), (700, 1360), (420, 1780)]]]))
    svg("splash", 1080, 1920, "\n".join([
        '<rect width="1080" height="1920" fill="#4dabf7"/>',
        circ(540, 900, 240, WHITE, 0), f'<path d="M500 756 L580 756 L580 860 L684 860 L684 940 L580 940 L580 1044 L500 1044 L500 940 L396 940 L396 860 L500 860 Z" fill="{RED}"/>']))
    svg("panel", 900, 1100, "\n".join([
        rrect(8, 8, 884, 1084, 60, "#fff4e6", 12), rrect(40, 120, 820, 940, 40, "#ffe8cc", 0),
        rrect(150, -0, 600, 0, 0, "none", 0)]))
    svg("panel_header", 640, 150, "\n".join([
        f'<path d="M40 20 L600 20 L630 75 L600 130 L40 130 L10 75 Z" {st("#ff922b", 10)}/>', shine(320, 48, 240, 12)]))
    svg("bar_top", 1080, 180, "\n".join([
        '<rect width="1080" height="180" fill="#1c7ed6" opacity="0.85"/>', '<rect y="170" width="1080" height="10" fill="#1864ab"/>']))
    svg("dialog_box", 900, 260, "\n".join([
        f'<path d="M40 10 L860 10 Q890 10 890 40 L890 200 Q890 230 860 230 L200 230 L140 256 L150 230 L40 230 Q10 230 10 200 L10 40 Q10 10 40 10 Z" {st(WHITE, 8)}/>']))
    svg("fade", 64, 64, '<rect width="64" height="64" fill="#000000"/>')
    svg("white", 64, 64, '<rect width="64" height="64" fill="#ffffff"/>')
    svg("bar_bg", 600, 60, rrect(6, 6, 588, 48, 24, "#495057", 6))
    svg("bar_fill", 600, 60, "\n".join([f'<rect x="6" y="6" width="588" height="48" rx="24" fill="{GREEN}"/>', shine(300, 20, 260, 6)]))
    svg("slider_handle", 80, 80, "\n".join([circ(40, 40, 32, WHITE), shine(32, 30, 10, 6)]))
    svg("task_slot", 140, 140, rrect(8, 8, 124, 124, 30, "#e7f5ff", 6))
    svg("task_done", 140, 140, "\n".join([rrect(8, 8, 124, 124, 30, "#d3f9d8", 6), line("M40 72 L62 94 L102 46", 12, "#2b8a3e")]))
    svg("timer", 120, 130, "\n".join([rrect(48, 4, 24, 18, 4, "#495057", 4), circ(60, 74, 50, WHITE), line("M60 74 L60 44 M60 74 L80 86", 7)]))
    svg("glow", 400, 400, '<defs><radialGradient id="r"><stop offset="0" stop-color="#fff3bf" stop-opacity="1"/><stop offset="1" stop-color="#fff3bf" stop-opacity="0"/></radialGradient></defs><circle cx="200" cy="200" r="200" fill="url(#r)"/>')
    svg("logo", 900, 360, "\n".join([
        rrect(10, 20, 880, 320, 70, "#ff6b6b", 12), rrect(40, 44, 820, 272, 50, "#ff8787", 0),
        *block_text("TINY", 263, 46, 11, WHITE), *block_text("CLINIC", 175, 190, 11, WHITE)]))


# The game's icon (window, desktop menu, package): the logo's red tile with a white cross,
# plain enough to read at 16 pixels. 256 x 256; the install rasterises it to the icon sizes.
def app_icon():
    plus = "M100 40 L156 40 L156 100 L216 100 L216 156 L156 156 L156 216 L100 216 L100 156 L40 156 L40 100 L100 100 Z"
    svg("app_icon", 256, 256, "\n".join([
        rrect(8, 8, 240, 240, 56, RED, 10), rrect(26, 24, 204, 198, 44, "#ff8787", 0),
        f'<path d="{plus}" {st(WHITE, 10)}/>', shine(62, 54, 22, 7)]))


# a little block font for the title (nanosvg draws no <text>)
FONT = {
    "T": ["111", "010", "010", "010", "010"], "I": ["111", "010", "010", "010", "111"],
    "N": ["1001", "1101", "1011", "1001", "1001"], "Y": ["101", "101", "010", "010", "010"],
    "C": ["111", "100", "100", "100", "111"], "L": ["100", "100", "100", "100", "111"],
    " ": ["00", "00", "00", "00", "00"],
}


def block_text(s, x, y, cell, fill):
    # the cells of a letter touch, outlined as one shape: all outlines first, then all fills
    cells = []
    for ch in s:
        g = FONT[ch]
        for r, row in enumerate(g):
            for c, bit in enumerate(row):
                if bit == "1":
                    cells.append((x + c * cell * 2, y + r * cell * 2.4))
        x += (len(g[0]) + 1) * cell * 2
    # fills overlap by a pixel: anti-aliased edges of touching cells leave seams otherwise
    box = lambda cx, cy, grow, extra: (f'<rect x="{cx - grow}" y="{cy - grow:.0f}" width="{cell * 2 + 2 * grow}" '
                                       f'height="{cell * 2.4 + 2 * grow:.0f}" {extra}/>')
    return ([box(cx, cy, 0, f'fill="{INK}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"') for cx, cy in cells]
            + [box(cx, cy, 1, f'fill="{fill}"') for cx, cy in cells])


# ---- interface ------------------------------------------------------------------------------
def ui():
    for nm, col, dark in [("btn_green", "#51cf66", "#2b8a3e"), ("btn_orange", "#ff922b", "#d9480f"),
                          ("btn_blue", "#339af0", "#1864ab"), ("btn_red", "#ff6b6b", "#c92a2a"),
                          ("btn_purple", "#9775fa", "#5f3dc4"), ("btn_grey", "#adb5bd", "#495057")]:
        svg(nm, 420, 150, "\n".join([rrect(8, 16, 404, 126, 56, dark, 6), rrect(8, 8, 404, 118, 56, col, 6), shine(210, 38, 160, 12)]))
        svg(nm + "_round", 170, 170, "\n".join([circ(85, 91, 74, dark, 6), circ(85, 83, 74, col, 6), shine(70, 50, 34, 14)]))
    W = WHITE
    icons = {
        "icon_settings": [circ(60, 60, 34, W, 6), circ(60, 60, 14, "#339af0", 5)] + [
            f'<rect x="52" y="8" width="16" height="24" rx="4" fill="{W}" stroke="{INK}" stroke-width="5" transform="rotate({a} 60 60)"/>' for a in range(0, 360, 45)],
        "icon_music": [line("M46 86 L46 24 L94 14 L94 76", 8), circ(36, 88, 14, W, 6), circ(84, 78, 14, W, 6)],
        "icon_sfx": [f'<path d="M16 46 L38 46 L64 20 L64 100 L38 74 L16 74 Z" {st(W)}/>', line("M80 40 Q96 60 80 80", 7), line("M92 28 Q118 60 92 92", 7)],
        "icon_off": [line("M16 16 L104 104", 12, "#e03131")],
        "icon_rate": [f'<path d="{star_path(60, 62, 50, 22)}" {st(YELLOW)}/>'],
        "icon_share": [circ(30, 60, 16, W), circ(88, 28, 16, W), circ(88, 92, 16, W), line("M44 52 L74 34 M44 68 L74 86", 7)],
        "icon_more": [rrect(14, 14, 40, 40, 10, W), rrect(66, 14, 40, 40, 10, W), rrect(14, 66, 40, 40, 10, W), rrect(66, 66, 40, 40, 10, W)],
        "icon_privacy": [f'<path d="M60 10 L100 26 Q100 86 60 110 Q20 86 20 26 Z" {st(W)}/>', line("M42 60 L56 74 L80 46", 8)],
        "icon_home": [f'<path d="M14 60 L60 18 L106 60 L92 60 L92 104 L28 104 L28 60 Z" {st(W)}/>', rrect(50, 72, 20, 32, 4, "#ffa94d", 4)],
        "icon_restart": [line("M92 60 A32 32 0 1 1 78 34", 12), f'<path d="M66 16 L96 30 L70 50 Z" {st(W, 4)}/>'],
        "icon_next": [f'<path d="M30 20 L94 60 L30 100 Z" {st(W)}/>'],
        "icon_play": [f'<path d="M36 18 L98 60 L36 102 Z" {st(W)}/>'],
        "icon_pause": [rrect(30, 20, 22, 80, 6, W), rrect(68, 20, 22, 80, 6, W)],
        "icon_back": [f'<path d="M20 60 L60 20 L60 44 L100 44 L100 76 L60 76 L60 100 Z" {st(W)}/>'],
        "icon_close": [line("M30 30 L90 90 M90 30 L30 90", 16), line("M30 30 L90 90 M90 30 L30 90", 8, W)],
        "icon_video": [rrect(10, 30, 72, 60, 12, W), f'<path d="M82 50 L110 32 L110 88 L82 70 Z" {st(W)}/>'],
        "icon_lock": [line("M36 52 L36 38 Q36 14 60 14 Q84 14 84 38 L84 52", 10), rrect(22, 50, 76, 58, 12, "#ffd43b"), circ(60, 76, 8, INK, 0)],
        "icon_gift": [rrect(16, 46, 88, 62, 8, RED), rrect(10, 32, 100, 22, 6, "#ff8787"), f'<rect x="52" y="32" width="16" height="76" fill="{YELLOW}" stroke="{INK}" stroke-width="4"/>',
                      line("M60 32 Q40 6 30 22 Q24 34 60 32 Q96 34 90 22 Q80 6 60 32", 6)],
        "icon_cart": [line("M10 20 L28 20 L42 80 L96 80 L106 36 L34 36", 8), circ(48, 98, 9, W), circ(90, 98, 9, W)],
        "icon_calendar": [rrect(12, 22, 96, 86, 12, W), f'<rect x="12" y="22" width="96" height="26" rx="10" fill="{RED}" stroke="{INK}" stroke-width="6"/>',
                          *[rrect(x, y, 14, 12, 3, "#a5d8ff", 3) for x in (28, 53, 78) for y in (60, 82)]],
    }
    for nm, parts in icons.items():
        svg(nm, 120, 120, "\n".join(parts))
    svg("toggle_on", 200, 100, "\n".join([rrect(6, 10, 188, 80, 40, GREEN), circ(150, 50, 32, W)]))
    svg("toggle_off", 200, 100, "\n".join([rrect(6, 10, 188, 80, 40, "#ced4da"), circ(50, 50, 32, W)]))
    svg("star_gold", 200, 200, "\n".join([f'<path d="{star_path(100, 106, 92, 42)}" {st(YELLOW, 8)}/>', shine(80, 70, 20, 12)]))
    svg("star_empty", 200, 200, f'<path d="{star_path(100, 106, 92, 42)}" {st("#868e96", 8)}/>')
    svg("star_small", 60, 60, f'<path d="{star_path(30, 32, 27, 12)}" {st(YELLOW, 4)}/>')
    svg("coin", 120, 120, "\n".join([circ(60, 60, 52, "#fcc419"), circ(60, 60, 36, "#ffd43b", 5),
                                     f'<path d="M52 40 L68 40 L68 80 L52 80 Z" fill="#f08c00"/>', shine(44, 38, 12, 8)]))
    svg("coin_stack", 240, 200, "\n".join([ell(120, 160, 90, 30, "#fcc419"), ell(120, 130, 90, 30, "#fcc419"),
                                            ell(120, 100, 90, 30, "#fcc419"), ell(120, 70, 90, 30, "#ffd43b"), shine(100, 62, 30, 8)]))
    svg("gift_card", 260, 340, "\n".join([rrect(8, 8, 244, 324, 30, "#e5dbff", 8), rrect(30, 30, 200, 200, 20, "#b197fc", 5),
                                           rrect(70, 90, 120, 100, 8, RED), rrect(62, 72, 136, 28, 6, "#ff8787"),
                                           f'<rect x="120" y="72" width="20" height="118" fill="{YELLOW}" stroke="{INK}" stroke-width="4"/>']))
    svg("gift_card_open", 260, 340, "\n".join([rrect(8, 8, 244, 324, 30, "#fff3bf", 8), rrect(30, 30, 200, 200, 20, "#ffe066", 5),
                                                circ(130, 130, 60, "#fcc419"), circ(130, 130, 40, "#ffd43b", 5)]))
    svg("gift_done", 260, 340, "\n".join([rrect(8, 8, 244, 324, 30, "#d3f9d8", 8), line("M70 170 L112 212 L190 120", 20, "#2b8a3e")]))
    svg("fill_bar_empty", 200, 40, rrect(4, 4, 192, 32, 16, "#dee2e6", 4))
    svg("fill_bar_full", 200, 40, f'<rect x="4" y="4" width="192" height="32" rx="16" fill="{GREEN}"/>')
    # The level tiles: the patient's portrait lies on a card and the status sits over it, a
    # coloured frame with a badge for the number (open levels) or a veil with a lock (locked).
    svg("level_card", 240, 240, "\n".join([rrect(10, 18, 220, 212, 44, "#495057", 6), rrect(10, 10, 220, 212, 44, WHITE, 6)]))
    for nm, col in [("level_play", "#51cf66"), ("level_played", "#339af0")]:
        svg(nm, 240, 240, "\n".join([f'<rect x="10" y="10" width="220" height="212" rx="44" fill="none" stroke="{col}" stroke-width="16"/>',
                                     rrect(10, 10, 220, 212, 44, "none", 6), circ(46, 46, 38, col, 6), shine(40, 30, 18, 7)]))
    lock = [line("M96 112 L96 94 Q96 66 120 66 Q144 66 144 94 L144 112", 12), rrect(78, 108, 84, 70, 14, "#ffd43b"), circ(120, 140, 10, INK, 0)]
    svg("level_locked", 240, 240, "\n".join([f'<rect x="10" y="10" width="220" height="212" rx="44" fill="#495057" opacity="0.55"/>',
                                             rrect(10, 10, 220, 212, 44, "none", 6)] + lock))
    svg("day_card", 220, 260, "\n".join([rrect(8, 8, 204, 244, 30, "#fff4e6", 7), rrect(20, 20, 180, 50, 16, "#ff922b", 0)]))
    svg("day_card_big", 460, 260, "\n".join([rrect(8, 8, 444, 244, 30, "#fff4e6", 7), rrect(20, 20, 420, 50, 16, "#e64980", 0)]))
    svg("ribbon", 700, 160, "\n".join([f'<path d="M0 40 L80 40 L60 90 L80 140 L0 140 L20 90 Z" {st("#c92a2a")}/>',
                                        f'<path d="M700 40 L620 40 L640 90 L620 140 L700 140 L680 90 Z" {st("#c92a2a")}/>',
                                        rrect(60, 20, 580, 100, 20, RED, 8)]))
    svg("promo_frame", 200, 200, "\n".join([rrect(6, 6, 188, 188, 40, WHITE, 8), rrect(26, 26, 148, 148, 28, "#ffe3e3", 0),
                                             f'<path d="M80 70 L120 70 L120 90 L140 90 L140 130 L120 130 L120 150 L80 150 L80 130 L60 130 L60 90 L80 90 Z" fill="{RED}"/>']))
    svg("promo_vet", 200, 200, "\n".join([rrect(6, 6, 188, 188, 40, "#fff3bf", 8), circ(100, 112, 44, "#ffa94d"), circ(70, 70, 16, "#ffa94d"), circ(130, 70, 16, "#ffa94d"), circ(90, 110, 6, INK, 0), circ(110, 110, 6, INK, 0)]))
    svg("promo_dentist", 200, 200, "\n".join([rrect(6, 6, 188, 188, 40, "#e7f5ff", 8),
                                               f'<path d="M60 60 Q60 40 80 42 Q100 48 120 42 Q140 40 140 60 Q140 110 126 130 L118 160 L108 130 L92 130 L82 160 L74 130 Q60 110 60 60 Z" {st(WHITE)}/>']))
    svg("loading_bar", 800, 70, rrect(6, 6, 788, 58, 29, "#e7f5ff", 6))
    svg("loading_fill", 800, 70, f'<rect x="6" y="6" width="788" height="58" rx="29" fill="#ff922b"/>')
    svg("doctor", 400, 520, "\n".join([
        f'<path d="M40 520 L50 380 Q70 300 200 290 Q330 300 350 380 L360 520 Z" {st(WHITE)}/>',
        line("M200 300 L200 520", 5, "#dee2e6"), line("M150 300 Q140 380 180 420", 8, "#4c6ef5"), circ(184, 424, 14, STEEL),
        ell(200, 170, 120, 134, SKIN), f'<path d="M82 150 Q70 30 200 30 Q330 30 318 150 Q300 80 200 84 Q110 84 82 150 Z" {st("#343a40")}/>',
        '<ellipse cx="130" cy="210" rx="22" ry="13" fill="#ff9f9f" opacity="0.55"/>', '<ellipse cx="270" cy="210" rx="22" ry="13" fill="#ff9f9f" opacity="0.55"/>',
        line("M160 236 Q200 266 240 236", 7)]))
    svg("doctor_eyes_open", 200, 80, "\n".join([ell(50, 40, 24, 30, WHITE, 5), ell(150, 40, 24, 30, WHITE, 5), circ(54, 44, 12, "#343a40", 0), circ(154, 44, 12, "#343a40", 0)]))
    svg("doctor_eyes_closed", 200, 80, "\n".join([line("M26 42 Q50 62 74 42", 7), line("M126 42 Q150 62 174 42", 7)]))


if __name__ == "__main__":
    patient()
    instruments()
    furniture()
    ui()
    app_icon()
    print("sprites written to", SPRITES)

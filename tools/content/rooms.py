#!/usr/bin/env python3
"""The treatment rooms behind the patient: examination room, dentist's chair, eye clinic and
operating room (run: python3 tools/content/rooms.py). Each is a 1080 x 1920 picture shipped at the
height of the gameplay view (10 world units); a level picks its room in its template.

The patient sits in the middle (head near 1080 x 0.33), so furniture keeps to the edges, the floor
and the wall above the head; the top 260 px lie under the task bar.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art import *

SCALE = 1001 / 1920
ROOMS = ("exam", "dentist", "eye", "operating")


def sprite(room):
    return f"sprites/rooms/{room}.svg"


def floor(wall, floor_c, line_c, skirting):
    return [f'<rect width="1080" height="1920" fill="{wall}"/>',
            f'<rect y="1240" width="1080" height="680" fill="{floor_c}"/>',
            *[line(f"M{x} 1240 L{x * 1.6 - 324} 1920", 4, line_c) for x in range(60, 1080, 160)],
            line("M0 1420 L1080 1420 M0 1650 L1080 1650", 4, line_c),
            f'<rect y="1220" width="1080" height="30" fill="{skirting}"/>']


def window(x, y, w, h):
    return [rrect(x, y, w, h, 16, "#e7f5ff", 10),
            f'<rect x="{x + 10}" y="{y + 10}" width="{w - 20}" height="{h - 20}" fill="#a5d8ff"/>',
            blob(x + w * 0.3, y + h * 0.35, 50, 24, WHITE, 0.9), blob(x + w * 0.42, y + h * 0.3, 40, 26, WHITE, 0.9),
            blob(x + w * 0.7, y + h * 0.65, 44, 20, WHITE, 0.8),
            line(f"M{x + w / 2} {y + 8} L{x + w / 2} {y + h - 8} M{x + 8} {y + h / 2} L{x + w - 8} {y + h / 2}", 10, "#e7f5ff")]


def chair_back(fill, shade):
    # the back of the patient's chair, seen between the shoulders
    return [rrect(250, 560, 580, 760, 90, fill, 10), rrect(290, 600, 500, 680, 70, shade, 0)]


def exam():
    b = floor("#d3f0ff", "#a5d8ff", "#8fc9f5", "#74c0fc")
    b += window(90, 330, 300, 360)
    # a height chart and a cabinet with the red cross
    b += [rrect(900, 300, 90, 800, 12, WHITE, 8), *[line(f"M900 {y} L{940 if y % 100 else 960} {y}", 5) for y in range(340, 1100, 50)]]
    b += [rrect(640, 320, 220, 200, 24, WHITE, 8), line("M750 380 L750 460 M710 420 L790 420", 18, "#ff6b6b")]
    b += chair_back("#4dabf7", "#74c0fc")
    b += [rrect(60, 1300, 960, 560, 70, "#f1f3f5", 10), rrect(100, 1340, 880, 130, 50, WHITE, 6)]
    b += [circ(160, 1140, 60, "#69db7c", 8), rrect(130, 1170, 60, 70, 10, "#ff922b", 6)]  # a plant
    return b


def dentist():
    b = floor("#d3f9d8", "#b2f2bb", "#8ce99a", "#69db7c")
    # lamp on its arm over the chair
    b += [line("M1040 250 L820 330 L700 300", 22, "#adb5bd"), path("M600 300 Q700 220 800 300 Z", "#ffe066", 8),
          blob(700, 320, 120, 30, "#fff9db", 0.7)]
    # tooth poster
    b += [rrect(70, 320, 260, 320, 20, WHITE, 8),
          path("M140 400 Q140 370 170 372 Q190 378 200 372 Q230 370 230 400 Q232 450 218 480 L210 560 Q204 568 198 558 L192 500 "
               "Q200 490 180 500 L172 558 Q166 568 160 560 L152 480 Q138 450 140 400 Z", "#e7f5ff", 6),
          line("M236 430 Q260 440 280 420", 6, "#ff6b6b"), circ(280, 410, 16, "#ffd43b", 5)]
    # the dentist's chair: a tall back with a headrest behind the head
    b += [rrect(260, 540, 560, 800, 120, "#3bc9db", 10), rrect(300, 580, 480, 720, 100, "#66d9e8", 0),
          rrect(330, 380, 420, 240, 110, "#3bc9db", 10)]
    # a little sink and a cup
    b += [ell(930, 1150, 90, 30, WHITE, 8), rrect(900, 1150, 60, 140, 10, "#dee2e6", 6), rrect(960, 1080, 40, 60, 8, "#74c0fc", 5)]
    b += [rrect(60, 1300, 960, 560, 70, "#f1f3f5", 10), rrect(100, 1340, 880, 130, 50, WHITE, 6)]
    return b


def eye():
    b = floor("#e5dbff", "#d0bfff", "#b197fc", "#9775fa")
    # an eye sign on the wall; the level hangs its own chart above it
    b += [rrect(830, 800, 220, 130, 30, WHITE, 8), ell(940, 865, 80, 40, WHITE, 7), circ(940, 865, 28, "#4dabf7", 6), circ(940, 865, 12, INK, 0),
          circ(950, 856, 6, WHITE, 0)]
    # the testing machine on its stand, to the left
    b += [rrect(90, 360, 250, 150, 50, "#495057", 8), circ(160, 435, 42, "#a5d8ff", 8), circ(270, 435, 42, "#a5d8ff", 8),
          line("M215 510 L215 1100", 20, "#868e96"), ell(215, 1110, 110, 26, "#868e96", 8)]
    b += chair_back("#9775fa", "#b197fc")
    b += [rrect(60, 1300, 960, 560, 70, "#f8f0fc", 10), rrect(100, 1340, 880, 130, 50, WHITE, 6)]
    return b


def operating():
    b = floor("#c3fae8", "#96f2d7", "#63e6be", "#38d9a9")
    b += [f'<rect x="0" y="{y}" width="1080" height="4" fill="#a6f0d8"/>' for y in range(340, 1220, 110)]
    # the big round lamp over the table
    b += [line("M540 0 L540 250", 20, "#adb5bd"), ell(540, 300, 250, 90, "#dee2e6", 10),
          *[circ(440 + 100 * k, 300, 34, "#fff9db", 6) for k in range(3)], blob(540, 380, 260, 40, "#fff9db", 0.6)]
    # the heart monitor on the wall and a trolley
    b += [rrect(780, 470, 250, 190, 20, "#343a40", 8), rrect(800, 490, 210, 150, 10, "#0b3d2e", 0),
          line("M810 570 L860 570 L880 520 L905 620 L925 560 L945 570 L1000 570", 7, "#69db7c"),
          rrect(60, 900, 220, 26, 10, "#ced4da", 6), line("M90 926 L90 1220 M250 926 L250 1220", 10, "#adb5bd"),
          rrect(90, 860, 60, 40, 8, "#74c0fc", 5), rrect(170, 850, 70, 50, 8, WHITE, 5)]
    b += chair_back("#20c997", "#63e6be")
    b += [rrect(60, 1300, 960, 560, 70, "#e6fcf5", 10), rrect(100, 1340, 880, 130, 50, WHITE, 6)]
    return b


def write_all():
    for room, draw in (("exam", exam), ("dentist", dentist), ("eye", eye), ("operating", operating)):
        write_svg("rooms/" + room, 1080, 1920, "\n".join(draw()), SCALE)


if __name__ == "__main__":
    write_all()
    print("rooms written to", os.path.join(SPRITES, "rooms"))

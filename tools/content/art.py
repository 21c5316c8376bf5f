"""SVG drawing helpers shared by the art generators: one palette, one outline.

Shapes are plain SVG the game's rasteriser reads: paths, rects, circles, ellipses, groups with
transforms, flat fills and opacity. No text, clip paths, masks, filters or <use>: it ignores them.
"""
import math
import os

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
SPRITES = os.path.join(ASSETS, "sprites")
INK = "#3b2a4a"      # outline
WHITE = "#ffffff"


def svg_text(w, h, body, scale=1.0):
    # scale: the drawn size in pixels relative to the drawing's own coordinates
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{round(w * scale)}" height="{round(h * scale)}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def write_svg(rel, w, h, body, scale=1.0):
    """Writes assets/sprites/<rel>.svg and returns its asset path."""
    path = os.path.join(SPRITES, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(svg_text(w, h, body, scale))
    return "sprites/" + rel + ".svg"


def st(fill, sw=6, extra="", ink=INK):
    return f'fill="{fill}" stroke="{ink}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round" {extra}'


def line(d, sw=6, color=INK, extra=""):
    extra = " " + extra if extra else ""
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"{extra}/>'


def path(d, fill, sw=6, extra="", ink=INK):
    return f'<path d="{d}" {st(fill, sw, extra, ink)}/>'


def flat(d, fill, opacity=1.0):
    """A filled path without outline."""
    op = f' opacity="{opacity}"' if opacity < 1 else ""
    return f'<path d="{d}" fill="{fill}"{op}/>'


def rrect(x, y, w, h, r, fill, sw=6, extra="", ink=INK):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" {st(fill, sw, extra, ink)}/>'


def circ(cx, cy, r, fill, sw=6, extra="", ink=INK):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {st(fill, sw, extra, ink)}/>'


def ell(cx, cy, rx, ry, fill, sw=6, extra="", ink=INK):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" {st(fill, sw, extra, ink)}/>'


def dot(cx, cy, r, fill, opacity=1.0):
    op = f' opacity="{opacity}"' if opacity < 1 else ""
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}"{op}/>'


def blob(cx, cy, rx, ry, fill, opacity=1.0):
    op = f' opacity="{opacity}"' if opacity < 1 else ""
    return f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}"{op}/>'


def shine(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="0.45"/>'


def group(body, tx=0, ty=0, s=1.0, rot=0, extra=""):
    t = f"translate({tx} {ty})"
    if rot:
        t += f" rotate({rot})"
    if s != 1.0:
        t += f" scale({s})"
    return f'<g transform="{t}" {extra}>\n{body}\n</g>'


def star_path(cx, cy, ro, ri, n=5):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = -math.pi / 2 + i * math.pi / n
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def mix(a, b, t):
    """Colour a..b at t (0..1), both '#rrggbb'."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def linear_gradient(id, top, bottom):
    # ends in percentages: the rasteriser reads bare bounding-box numbers as pixels
    return (f'<defs><linearGradient id="{id}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>')

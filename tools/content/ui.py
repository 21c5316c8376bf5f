"""Small builders for the interface objects of scenes and screen templates (1080 x 1920 reference)."""

FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, r=None, comps=None, children=None, id=None, active=True):
    o = {"name": name}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    o["rect"] = r if r is not None else dict(FULL)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def canvas(order=0, scaler=True):
    c = [{"type": "Canvas", "sortingOrder": order}]
    if scaler:
        c.append({"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5})
    return c


def image(name, sprite, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), children=None, id=None, active=True, color=None, extra=None, r=None):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    return node(name, r or rect(pos, size, anchor), [c] + (extra or []), children, id, active)


def text(name, s, pos=(0, 0), size=(600, 100), font=48, color="#3b2a4a", align="MiddleCenter", anchor=(0.5, 0.5), id=None, active=True):
    return node(name, rect(pos, size, anchor), [{"type": "Text", "text": s, "fontSize": font, "alignment": align, "color": color}], None, id, active)


def ev(target, method, arg=None, component=None):
    e = {"target": target, "method": method}
    if arg is not None:
        e["arg"] = arg
    if component:
        e["component"] = component
    return e


def button(name, sprite, pos, size, on_click, label=None, icon=None, anchor=(0.5, 0.5), id=None, active=True, font=52, extra=None, children=None):
    kids = []
    if icon:
        s = min(size) * 0.6
        dx = -size[0] / 2 + size[1] / 2 + 10 if label else 0
        kids.append(image("Icon", icon, (dx, 6), (s, s)))
    if label:
        kids.append(text("Label", label, (size[1] / 3 if icon else 0, 6), (size[0] - 40, size[1] - 20), font, "#ffffff"))
    kids += children or []
    comps = [{"type": "Image", "sprite": sprite}, {"type": "Button", "onClick": on_click}] + (extra or [])
    return node(name, rect(pos, size, anchor), comps, kids, id, active)


def pop_tween(delay=0.0, loops=0):
    t = {"type": "TweenAnimation", "animationType": "Scale", "endValue": [1.08, 1.08, 1], "duration": 0.6, "delay": delay,
         "ease": "InOutSine", "loopType": "Yoyo"}
    t["loops"] = loops if loops else -1
    return t

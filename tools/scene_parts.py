"""The scene nodes and materials that more than one of the template generators (tools/make-*) writes.

Each builder returns one node as a scene file holds it. A change here changes the templates of every
generator that uses it: run them all again. Metres.
"""

TRIGGER_LAYER = 2  # "Ignore Raycast": outside the walkers' ground mask
DOOR_WOOD = [0.30, 0.17, 0.09, 1]


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["type"] = component
    return r


def minus(a, b):
    return [round(x - y, 4) for x, y in zip(a, b)]


def renderer(color, mesh="Cube", emission=None):
    r = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if emission:
        r["emission"] = emission
    return r


def prop(name, mesh, position, scale, color, emission=None, rotation=None):
    """Something to see and not to bump into."""
    p = {"name": name, "position": list(position), "scale": list(scale),
         "components": [renderer(color, mesh, emission)]}
    if rotation:
        p["rotation"] = rotation
    return p


def sound(name, clip, position=(0, 0, 0)):
    return {"name": name, "position": list(position),
            "components": [{"type": "AudioSource", "clip": clip, "playOnAwake": False}]}


def prompt(position):
    label = {"type": "Text", "text": "E", "fontSize": 48, "alignment": "MiddleCenter"}
    return {"name": "Prompt", "position": list(position), "components": [{"type": "Animator", "controller": "Prompt"}],
            "children": [{"name": "Label", "active": False, "components": [label]}]}


def outline_group(name, root, members):
    return {"name": name, "components": [
        {"type": "OutlinedObjects", "objects": [ref(f"{root}/{m}", "Outline") for m in members]}]}


def full_screen(name, color, active=True):
    """An image over the whole of its canvas."""
    node = {"name": name}
    if not active:
        node["active"] = False
    node["components"] = [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
         "anchoredPosition": [0, 0]},
        {"type": "Image", "color": color}]
    return node

"""Writes Marrowby's shared templates, the world-1 levels and their catalogue entries.

    python3 tools/leveltool/gen.py [--out DIR]

DIR is the content folder to write into (templates/ and catalogues/ below it); the
repository's content/ when not given.
"""
import argparse
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.dirname(__file__))
import jsonfmt  # noqa: E402
import shared  # noqa: E402
from levels import LEVELS  # noqa: E402

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
PX_PER_UNIT = 54  # canvas units per world unit at the 1080 x 1920 reference


def write_text(root, name, text):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_template(root, name, obj):
    write_text(root, os.path.join("templates", name + ".json"), jsonfmt.dumps(obj) + "\n")


COUNTER_OFFSET = (0, -0.78)  # the counter's place from the start platform: on its front


def counter():
    """The robbers-left counter on the start platform's front. The UI is screen-space, so a
    WorldAnchor keeps it over the platform (and at the platform's scale) at every window size."""
    return {
        "name": "Counter",
        "components": [
            {"type": "Canvas", "sortingOrder": 5},
            {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        ],
        "children": [{
            "name": "Count",
            "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                 "anchoredPosition": [0, 0], "sizeDelta": [220, 80], "pivot": [0.5, 0.5]},
                {"type": "Text", "text": "0", "font": "LatinBold", "fontSize": 52, "color": "#fff4dc",
                 "alignment": "MiddleCenter", "outlineWidth": 4, "outlineColor": "#1d1b2f",
                 "raycastTarget": False},
                {"type": "WorldAnchor", "target": "Start", "offset": list(COUNTER_OFFSET),
                 "canvasUnitsPerWorldUnit": PX_PER_UNIT},
            ],
        }],
    }


def rope_start(level):
    x, y, flipped = level["start"]
    return (x + shared.ROPE_START[0] * (-1 if flipped else 1), y + shared.ROPE_START[1])


def anchor(level):
    x, y, flipped = level["finish"]
    return (x + shared.ANCHOR[0] * (-1 if flipped else 1), y + shared.ANCHOR[1])


# The drawing hand's animation ("tut_1" of content/animations/TutorialHand.json) moves the hand
# 4 units right and 3 up; the tapping hand's fingertip sits this far from the start platform's
# position, over its crowd.
TUT_1_DRAG = (4.0, 3.0)
TAP_HAND = (-0.6, 1.9)


def tutorial(level):
    """The tutorial's two hands. The drawing hand starts on the rope's first point; its object is
    turned so that the animation's drag heads for the finish, and the hand inside it is turned back
    upright. The tapping hand waits, hidden, on the start platform."""
    sx, sy = rope_start(level)
    ax, ay = anchor(level)
    turn = round(math.degrees(math.atan2(ay - sy, ax - sx) - math.atan2(TUT_1_DRAG[1], TUT_1_DRAG[0])), 2)
    px, py, flipped = level["start"]
    tap = (px + TAP_HAND[0] * (-1 if flipped else 1), py + TAP_HAND[1])

    def hand(name, position, turn=0, animation=None, active=True):
        node = {"name": name, "position": shared.v3(*position)}
        if turn:
            node["rotation"] = turn
        if not active:
            node["active"] = False
        skeleton = {"type": "SkeletonAnimation", "skeletonData": "TutorialHand"}
        if animation:
            skeleton["startingAnimation"] = animation
        picture = {"name": "Hand"}
        if turn:
            picture["rotation"] = -turn  # upright whichever way the drag goes
        picture["components"] = [shared.sprite("hand_pointer", shared.ORDER_TUTORIAL_HAND)]
        node["components"] = [skeleton]
        node["children"] = [picture]
        return node

    return {
        "name": "Tutorial",
        "components": [{"type": "TutorialController", "drawAnimation": "Tutorial/DrawHand",
                        "tapAnimation": "Tutorial/TapHand", "startPoint": "Start"}],
        "children": [
            hand("DrawHand", (sx, sy), turn, animation="tut_1"),
            hand("TapHand", tap, active=False),
        ],
    }


def level_template(level):
    sx, sy, sflip = level["start"]
    fx, fy, fflip = level["finish"]
    drawer = "TutorialPathDrawer" if level.get("tutorial") else "PathDrawer"
    rope = {"type": drawer, "initialPosition": "Start/RopeStart"}
    if level.get("tutorial"):
        rope["tutorialController"] = "Tutorial"
    children = [
        {"name": "Rope", "template": "TutorialRope" if level.get("tutorial") else "Rope", "components": [rope]},
        {"name": "Start", "template": "StartPlatformFlipped" if sflip else "StartPlatform",
         "position": shared.v3(sx, sy), "children": [counter()]},
        {"name": "Finish", "template": "FinishPlatformFlipped" if fflip else "FinishPlatform",
         "position": shared.v3(fx, fy)},
    ]
    counts = {}
    for item in level["items"]:
        kind, x, y = item[0], item[1], item[2]
        rot = item[3] if len(item) > 3 else 0
        base = kind.split("/")[-1]
        counts[base] = counts.get(base, 0) + 1
        node = {"name": "%s%d" % (base, counts[base]), "template": kind, "position": shared.v3(x, y)}
        if rot:
            node["rotation"] = rot
        if len(item) > 4:
            node.update(item[4])  # this copy's own settings: a timer's times, a lever's calls
        children.append(node)
    if level.get("tutorial"):
        children.append(tutorial(level))
    return {"name": "Level " + level["id"].split("/")[-1], "children": children}


def hint(level):
    pts = [rope_start(level)] + [tuple(p) for p in level["hint"]] + [anchor(level)]
    return [[round(x, 2), round(y, 2)] for x, y in pts]


def world_and_number(level):
    """("Standard/2-3") -> (2, 3)."""
    w, n = level["id"].split("/")[-1].split("-")
    return int(w), int(n)


# Total stars (both catalogues) that open each world of the Hard catalogue; world 1's opens
# the Hard mode itself.
HARD_WORLD_STARS = {1: 20, 2: 60}


def level_entry(lv):
    t = lv["thresholds"]
    entry = ('{"levelTemplate": "Levels/%s", "robbersCount": %d, "scoreForOneStar": %d, '
             '"scoreForTwoStars": %d, "scoreForThreeStars": %d, "pathHint": %s'
             % (lv["id"], lv["robbers"], t[0], t[1], t[2], json.dumps(hint(lv))))
    if lv.get("holds"):
        entry += ', "solutionHolds": %s' % json.dumps([[float(d), float(u)] for d, u in lv["holds"]])
    return entry + "}"


def catalogue(mode, levels, world_stars):
    """The catalogue of one mode: its levels grouped by world (from their ids), in order."""
    worlds = {}
    for lv in levels:
        w, n = world_and_number(lv)
        worlds.setdefault(w, []).append((n, lv))
    if sorted(worlds) != list(range(1, len(worlds) + 1)):
        raise SystemExit("gen.py: the %s worlds must be numbered 1, 2, ... without gaps, not %s" % (mode, sorted(worlds)))
    parts = []
    for w in sorted(worlds):
        numbers = [n for n, _ in sorted(worlds[w], key=lambda e: e[0])]
        if numbers != list(range(1, len(numbers) + 1)):
            raise SystemExit("gen.py: the levels of %s world %d must be numbered 1, 2, ... not %s" % (mode, w, numbers))
        lines = ["        " + level_entry(lv) for _, lv in sorted(worlds[w], key=lambda e: e[0])]
        parts.append('    {\n      "worldId": %d,\n      "scoreToUnlockInNonStandardMode": %d,\n      "levels": [\n%s\n'
                     '      ]\n    }' % (w, world_stars(w), ",\n".join(lines)))
    return ('{\n  "worldType": "%s",\n  "templatesPath": "Assets/Resources/Levels",\n  "worlds": [\n%s\n  ]\n}\n'
            % (mode, ",\n".join(parts)))


def main(argv=None):
    parser = argparse.ArgumentParser(description="Write the shared templates, the levels and their catalogues.")
    parser.add_argument("--out", default=CONTENT, metavar="DIR",
                        help="the content folder to write into (default: %(default)s)")
    root = parser.parse_args(argv).out
    for name, obj in shared.all_shared().items():
        write_template(root, name, obj)
    for lv in LEVELS:
        write_template(root, "Levels/" + lv["id"], level_template(lv))
    std = [lv for lv in LEVELS if lv["id"].startswith("Standard/")]
    hard = [lv for lv in LEVELS if lv["id"].startswith("Hard/")]
    write_text(root, "catalogues/standard.json", catalogue("Standard", std, lambda w: 0))
    if hard:
        write_text(root, "catalogues/hard.json", catalogue("Hard", hard, lambda w: HARD_WORLD_STARS[w]))


if __name__ == "__main__":
    main()

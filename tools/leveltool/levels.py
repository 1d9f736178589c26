"""Marrowby's levels: world 1 (the rooftops at night) here, each later world in a file of its own
(world2.py ... world5.py, hard2.py), each with a LEVELS list of the same form. A level is a dict:
id ("Standard/2-3": mode, world, number), robbers, star thresholds, start and finish platforms
(x, y, flipped), items (template, x, y[, degrees[, extra node fields]]), the hint's bends, and for timed machines
"holds": [(seconds down, seconds up), ...], the finger after fastening (then down to the end). "tutorial": True
gives the level the tutorial's hands and its rope."""
import importlib

WORLD_FILES = ("world2", "world3", "world4", "world5", "hard2")


def mirrored(level, new_id, robbers, thresholds, start_y=None, extra=(), moves=None):
    """The level seen in a mirror (x to -x), for the harder catalogue."""
    def flip(item):
        kind, x, y = item[0], item[1], item[2]
        rot = -item[3] if len(item) > 3 else 0
        return (kind, -x, y, rot) if rot else (kind, -x, y)
    sx, sy, sf = level["start"]
    fx, fy, ff = level["finish"]
    items = [flip(it) for it in level["items"]]
    if moves:
        items = [moves.get(i, it) for i, it in enumerate(items)]
    return {"id": new_id, "robbers": robbers, "thresholds": thresholds,
            "start": (-sx, start_y if start_y is not None else sy, not sf), "finish": (-fx, fy, not ff),
            "items": items + list(extra), "hint": [(-x, y) for x, y in level["hint"]]}


def crown_at(p, q, t):
    """A crown hung where the robbers sliding from p to q pass (their bodies hang below the rope)."""
    x = p[0] + (q[0] - p[0]) * t
    y = p[1] + (q[1] - p[1]) * t
    return ("Crown", round(x, 2), round(y - 2.0, 2))


LEVELS = [
    # 1-1: drag a rope from the start to the finish, then hold. The tutorial: two hands show how.
    {"id": "Standard/1-1", "robbers": 8, "thresholds": [4, 6, 8],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [], "hint": [], "tutorial": True},
    # 1-2: the rope bends around a corner.
    {"id": "Standard/1-2", "robbers": 8, "thresholds": [4, 6, 8],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabTall", 0.0, 3.5)],
     "hint": [(-1.5, 0.0)]},
    # 1-3: spikes on top: go under.
    {"id": "Standard/1-3", "robbers": 10, "thresholds": [5, 8, 10],
     "start": (-6.0, 10.0, False), "finish": (5.5, -10.0, False),
     "items": [("Obstacles/SlabWide", 0.5, 1.0), ("Hazards/Spikes", 0.7, 1.625)],
     "hint": [(-3.0, -1.0)]},
    # 1-4: two bends; the short way over the spikes costs robbers.
    {"id": "Standard/1-4", "robbers": 10, "thresholds": [5, 8, 10],
     "start": (-6.0, 11.0, False), "finish": (5.5, -11.0, False),
     "items": [("Obstacles/SlabLong", -5.0, 5.0), ("Obstacles/SlabLong", 3.3, -2.0),
               ("Hazards/Spikes", 4.6, -1.375),
               crown_at((-0.947, -2.872), (4.75, -8.55), 0.45)],
     "hint": [(-0.3, 7.0), (0.0, 3.0), (-2.0, -4.0), (-1.0, -5.5)]},
    # 1-5: a cactus garden on the ledge: the rope that slides over its top drags the robbers through.
    {"id": "Standard/1-5", "robbers": 12, "thresholds": [6, 9, 11],
     "start": (5.5, 10.5, True), "finish": (-5.0, -11.0, False),
     "items": [("Obstacles/SlabWide", -2.0, 3.0), ("Hazards/Cactus", -3.7, 3.625), ("Hazards/Cactus", -1.7, 3.625),
               crown_at((0.747, 2.128), (-5.75, -8.55), 0.35)],
     "hint": [(1.6, 1.2)]},
    # 1-6: the gap between the roofs: the long way round, over the tower.
    {"id": "Standard/1-6", "robbers": 12, "thresholds": [6, 9, 11],
     "start": (-5.9, -14.43, False), "finish": (5.9, -14.43, False),
     "items": [("Obstacles/Tower", 0.5, -6.8),
               ("Obstacles/SlabLong", -5.75, -16.625), ("Obstacles/SlabWide", 5.37, -16.625),
               ("Hazards/Pit", 0.5, -16.0),
               crown_at((1.372, 0.447), (5.15, -11.98), 0.45)],
     "hint": [(-1.5, -4.0), (-1.0, 1.6), (2.0, 1.6), (3.0, -2.0)]},
    # 1-7: three ledges, five bends.
    {"id": "Standard/1-7", "robbers": 12, "thresholds": [6, 9, 11],
     "start": (-6.0, 11.5, False), "finish": (5.0, -11.0, False),
     "items": [("Obstacles/SlabLong", -4.0, 7.0), ("Obstacles/SlabLong", 2.5, 1.5), ("Obstacles/SlabLong", -3.0, -4.0),
               crown_at((-1.747, 0.628), (1.247, -3.128), 0.5)],
     "hint": [(1.0, 8.5), (1.0, 5.5), (-2.8, 3.2), (-2.8, -0.2), (2.2, -2.5), (2.2, -5.5)]},
    # 1-8: a clear rope is not a safe rope: a spike wall and a cactus right beside the straight line.
    {"id": "Standard/1-8", "robbers": 14, "thresholds": [7, 10, 13],
     "start": (-6.0, 11.0, False), "finish": (-5.0, -11.0, True),
     "items": [("Obstacles/SlabTall", -3.4, 4.5), ("Hazards/Spikes", -4.025, 4.5, 90),
               ("Obstacles/SlabWide", -1.3, -4.5), ("Hazards/Cactus", -3.0, -3.875),
               crown_at((1.447, -5.372), (-4.25, -8.55), 0.5)],
     "hint": [(-1.8, 8.0), (-1.8, 1.0), (2.2, -3.0), (2.2, -6.2)]},
    # 1-9: over the wall (a cactus waits under it), then under the spiky ledge.
    {"id": "Standard/1-9", "robbers": 14, "thresholds": [7, 10, 13],
     "start": (-6.0, 11.0, False), "finish": (5.5, -11.0, False),
     "items": [("Obstacles/SlabLong", -0.5, 5.0, 90),
               ("Obstacles/Box", -0.5, -4.0), ("Hazards/Cactus", -0.5, -3.0),
               ("Obstacles/SlabWide", 3.6, -1.0), ("Hazards/SpikesShort", 4.5, -0.375),
               crown_at((0.853, -1.872), (4.75, -8.55), 0.5)],
     "hint": [(-1.5, 10.6), (1.2, 10.2), (0.6, 1.0), (0.6, -2.6)]},
    # 1-10: the big job: round the spiky ledge, past the cactus, over the wall, not into the gap.
    {"id": "Standard/1-10", "robbers": 16, "thresholds": [8, 12, 15],
     "start": (-6.0, 11.5, False), "finish": (5.9, -14.43, False),
     "items": [("Obstacles/SlabLong", -4.5, 7.0), ("Hazards/Spikes", -5.0, 7.625),
               ("Obstacles/SlabLong", -0.5, -2.0), ("Hazards/Cactus", 2.8, -1.375),
               ("Hazards/SpikesShort", 0.3, -1.375),
               ("Obstacles/SlabLong", 0.5, -9.8, 90),
               ("Obstacles/SlabWide", -4.37, -16.625), ("Obstacles/SlabWide", 5.37, -16.625),
               ("Hazards/Pit", 0.5, -16.0),
               crown_at((1.372, -5.553), (5.15, -11.98), 0.5)],
     "hint": [(1.0, 9.0), (0.8, 5.0), (-5.6, -0.5), (-5.6, -3.6), (-1.0, -4.6), (2.0, -4.6), (3.0, -8.0)]},
    # ---------------------------------------------------------------- Hard, world 1
    # H1-1: two spiky ledges, under both; the gaps are narrow.
    {"id": "Hard/1-1", "robbers": 12, "thresholds": [6, 9, 12],
     "start": (-6.0, 11.0, False), "finish": (5.5, -11.0, False),
     "items": [("Obstacles/SlabWide", -1.0, 6.0), ("Hazards/Spikes", -0.8, 6.625),
               ("Obstacles/SlabWide", 2.2, -2.0), ("Hazards/Spikes", 2.2, -1.375),
               crown_at((-3.747, 5.128), (-0.547, -1.128), 0.5)],
     "hint": [(-4.6, 4.4), (-1.5, -0.8), (-1.2, -3.8)]},
    # H1-2: a spike wall right on the straight line, then over the wall above the gap.
    {"id": "Hard/1-2", "robbers": 14, "thresholds": [7, 11, 14],
     "start": (-4.0, 11.0, False), "finish": (-5.9, -14.43, True),
     "items": [("Obstacles/SlabWide", -0.8, -1.0), ("Hazards/SpikesShort", -3.3, -1.0, 90),
               ("Obstacles/SlabLong", -0.5, -9.8, 90),
               ("Obstacles/SlabWide", -5.37, -16.625), ("Obstacles/SlabWide", 4.37, -16.625),
               ("Hazards/Pit", -0.5, -16.0),
               crown_at((-1.372, -5.553), (-5.15, -11.98), 0.45)],
     "hint": [(3.0, 1.0), (3.0, -2.6), (-0.5, -4.6), (-2.5, -5.0), (-3.5, -8.0)]},
    # H1-3: the zig-zag again, one more ledge, spikes at every wrong end.
    {"id": "Hard/1-3", "robbers": 16, "thresholds": [8, 12, 16],
     "start": (-6.0, 11.5, False), "finish": (5.0, -14.5, False),
     "items": [("Obstacles/SlabLong", -4.0, 7.0), ("Hazards/Spikes", -5.5, 7.625),
               ("Obstacles/SlabLong", 2.5, 1.5), ("Hazards/Spikes", 4.2, 2.125),
               ("Obstacles/SlabLong", -3.0, -4.0), ("Hazards/Spikes", -4.6, -3.375),
               ("Obstacles/SlabLong", 4.0, -9.0), ("Hazards/Spikes", 5.0, -8.375),
               crown_at((-1.747, 0.628), (1.247, -3.128), 0.5)],
     "hint": [(1.0, 8.5), (1.0, 5.5), (-2.8, 3.2), (-2.8, -0.2), (2.2, -2.5), (2.2, -5.5),
              (-1.2, -7.6), (-1.2, -10.6)]},
]


def _by_id(name):
    return next(lv for lv in LEVELS if lv["id"] == name)


# The cactus stands closer to the good route here.
LEVELS.append(mirrored(_by_id("Standard/1-9"), "Hard/1-4", 18, [9, 13, 18],
                       moves={1: ("Obstacles/Box", 0.2, -4.0), 2: ("Hazards/Cactus", 0.2, -3.0)},
                       extra=[("Obstacles/Post", 1.3, 11.8)]))
LEVELS.append(mirrored(_by_id("Standard/1-10"), "Hard/1-5", 20, [10, 15, 20], start_y=11.0))
LEVELS += [
    # H1-6: cacti crowd both ends of the ledge: come down past its end steeply, from over the post.
    {"id": "Hard/1-6", "robbers": 18, "thresholds": [9, 14, 18],
     "start": (-6.0, 11.0, False), "finish": (-5.0, -11.0, True),
     "items": [("Obstacles/SlabLong", -1.5, 3.0), ("Hazards/Cactus", -4.9, 3.625), ("Hazards/Cactus", -1.6, 3.625),
               ("Hazards/Cactus", 1.6, 3.625),
               ("Obstacles/Post", 4.5, 9.5),
               ("Obstacles/SlabWide", -1.0, -4.5), ("Hazards/Cactus", 0.3, -3.875),
               crown_at((1.7475, -5.3725), (-4.25, -8.55), 0.5)],
     "hint": [(6.3, 11.0), (6.0, 7.5), (3.6, 3.5), (3.0, -3.0), (2.4, -6.2), (-1.0, -6.5)]},
    # H1-7: the only way is along the spiky roof, flat on it: the post holds the rope down.
    {"id": "Hard/1-7", "robbers": 20, "thresholds": [10, 15, 20],
     "start": (6.0, 11.0, True), "finish": (5.9, -14.43, False),
     "items": [("Obstacles/Tower", 0.5, -6.8), ("Obstacles/SlabLong", 0.5, 0.825),
               ("Hazards/Spikes", -0.9, 1.45), ("Hazards/SpikesShort", 3.4, 1.45),
               ("Obstacles/Post", -6.0, 0.6),
               ("Obstacles/SlabLong", -5.75, -16.625), ("Obstacles/SlabWide", 5.37, -16.625),
               ("Hazards/Pit", 0.5, -16.0),
               crown_at((4.7475, 1.6975), (5.15, -11.98), 0.4)],
     "hint": [(-8.0, 3.0), (-8.0, -1.2), (-4.5, -1.2), (-3.0, 3.0), (5.6, 3.0), (5.6, -6.0)]},
    # H1-8: under the cactus ledge, then over the post: it keeps the robbers off the tower's spiky walls.
    {"id": "Hard/1-8", "robbers": 22, "thresholds": [11, 16, 21],
     "start": (-6.0, 11.5, False), "finish": (5.5, -11.0, False),
     "items": [("Obstacles/SlabWide", -2.0, 8.5), ("Hazards/Cactus", -0.2, 9.125),
               ("Obstacles/Tower", 0.0, -3.0), ("Hazards/Spikes", 0.625, -1.0, -90),
               ("Hazards/Spikes", -0.625, -7.0, 90),
               ("Obstacles/Post", 3.5, 3.0),
               crown_at((-4.7475, 7.6275), (4.5475, 4.0475), 0.35)],
     "hint": [(-5.5, 10.0), (-5.5, 7.0), (2.0, 5.0), (5.0, 4.8), (5.2, 0.0)]},
    # H1-9: the long way: over the roof away from the finish, round its far end, back through the window.
    {"id": "Hard/1-9", "robbers": 22, "thresholds": [11, 17, 22],
     "start": (6.0, 11.5, True), "finish": (6.6, 3.4, False),
     "items": [("Obstacles/Tower", 1.0, 7.0, 90), ("Hazards/Cactus", 2.6, 7.625), ("Hazards/Cactus", 6.5, 7.625),
               ("Obstacles/SlabLong", 0.0, 0.4), ("Hazards/Cactus", -2.5, 1.025), ("Hazards/Cactus", 0.0, 1.025),
               ("Hazards/Cactus", 2.3, 1.025),
               ("Obstacles/SlabTall", 3.4, -1.9), ("Hazards/Spikes", 4.025, -1.9, -90),
               crown_at((-6.2475, 6.1275), (5.85, 5.85), 0.58)],
     "hint": [(-8.2, 9.0), (-8.2, 5.4), (0.0, 5.9)]},
    # H1-10: the last roof: under the cactus ledge, over the post, round the far end of the low ledge.
    {"id": "Hard/1-10", "robbers": 24, "thresholds": [12, 18, 24],
     "start": (-6.0, 11.5, False), "finish": (5.9, -14.43, False),
     "items": [("Obstacles/SlabWide", -2.5, 8.5), ("Hazards/Cactus", -0.7, 9.125),
               ("Obstacles/Tower", 0.5, -6.6), ("Hazards/Spikes", 1.125, -2.0, -90),
               ("Obstacles/Post", 4.0, 3.5),
               ("Obstacles/SlabWide", 4.5, -5.0), ("Hazards/Cactus", 3.4, -4.375),
               ("Obstacles/SlabLong", -5.75, -16.625), ("Obstacles/SlabWide", 5.37, -16.625),
               ("Hazards/Pit", 0.5, -16.0),
               crown_at((-5.2475, 7.6275), (5.0475, 4.5475), 0.5)],
     "hint": [(-6.0, 10.0), (-6.0, 7.0), (2.0, 5.2), (5.6, 5.0), (5.8, 1.0), (7.8, -3.8), (7.6, -6.8)]},
]


# The later worlds, each from its own file.
for _name in WORLD_FILES:
    LEVELS.extend(importlib.import_module(_name).LEVELS)

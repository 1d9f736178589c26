"""World 5, the frozen vault: freezers, and the moving pieces (blocks on rails and rings,
pendulums, rotating arms, the wrecking ball, jelly). Levels with machines that move record the
finger's "holds" after fastening: hold to let a group of robbers go, lift while the piece sweeps
across the rope."""
import importlib.util

from levels import crown_at

# The frozen vault is the fifth world. Until the worlds before it are written (world2.py ...
# world4.py beside this file), its levels take the next free number, so that the catalogue's
# worlds stay numbered without gaps.
WORLD = 2 + sum(importlib.util.find_spec(name) is not None for name in ("world2", "world3", "world4"))


def lid(n):
    return "Standard/%d-%d" % (WORLD, n)


LEVELS = [
    # 5-1: a freezer blows across one way round the wall; take the other.
    {"id": lid(1), "robbers": 8, "thresholds": [4, 6, 8],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabTall", 0.0, 3.5), ("Hazards/Freezer", 5.0, 5.0, 90)],
     "hint": [(-1.5, 0.0)]},
    # 5-2: a blade swings across the straight rope: wait while it passes.
    {"id": lid(2), "robbers": 10, "thresholds": [5, 7, 9],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Movers/PendulumBlade", 3.0, 0.0)],
     "hint": [], "holds": [(0.4, 3.1)]},
    # 5-3: round the ledge's left end a freezer waits; round its right end a block rides a rail
    # across the drop to the finish.
    {"id": lid(3), "robbers": 10, "thresholds": [5, 7, 9],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabLong", -1.0, 4.0), ("Hazards/Freezer", -3.5, -4.5),
               ("Movers/BlockLine", 5.0, -1.0)],
     "hint": [(4.0, 5.5), (4.0, 2.5)], "holds": [(0.05, 0.7)]},
    # 5-4: a saw arm swings across the way down; the jelly speeds the robbers through its reach.
    {"id": lid(4), "robbers": 12, "thresholds": [6, 8, 10],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabWide", -4.0, 3.0), ("Movers/ArmSwing", 4.5, 1.0, 180),
               ("Movers/JellyFast", 0.8, 0.5)],
     "hint": [(-0.8, 2.0)], "holds": [(0.5, 4.0)]},
    # 5-5: the wrecking ball swings under the ledge; the way round its left end is frozen.
    {"id": lid(5), "robbers": 12, "thresholds": [6, 9, 11],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabLong", -1.0, 4.0), ("Movers/WreckingBall", 0.5, 2.5),
               ("Hazards/Freezer", -7.0, -6.0)],
     "hint": [(3.8, 5.5), (3.8, 2.6)], "holds": [(0.05, 1.2)]},
]

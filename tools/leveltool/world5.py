"""World 5, the frozen vault: freezers, and the moving pieces (blocks on rails and rings,
pendulums, rotating arms, the wrecking ball, jelly)."""
import importlib.util

from levels import crown_at

# The frozen vault is the fifth world. Until the worlds before it are written (world2.py ...
# world4.py beside this file), its levels take the next free number, so that the catalogue's
# worlds stay numbered without gaps.
WORLD = 2 + sum(importlib.util.find_spec(name) is not None for name in ("world2", "world3", "world4"))


def lid(n):
    return "Standard/%d-%d" % (WORLD, n)


LEVELS = [
    # 5-1: a freezer blows across the short way; the rope goes round the other side of the wall.
    {"id": lid(1), "robbers": 8, "thresholds": [4, 6, 8],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabTall", 0.0, 3.5), ("Hazards/Freezer", 4.0, -1.0, 90),
               ("Movers/JellySlow", -6.0, -3.0), ("Movers/PendulumBlade", 5.0, 12.0),
               ("Movers/WreckingBall", -3.0, -8.0), ("Movers/ArmSwing", 6.0, 3.0),
               ("Movers/BlockLine", 0.0, -14.0), ("Movers/BlockCircle", -6.0, 4.0)],
     "hint": [(-1.5, 0.0)]},
]

"""World 3, the sewers and chemical works: crushers, toxic pipes and electric walls.

Timed machines record "holds": the finger, once the rope is fastened, held and lifted in turn so
that the robbers pass each machine between its strikes.
"""
import importlib.util

from hazards_machines import crusher_reach
from levels import crown_at

SLAB_H = 1.25   # the thickness of the wide and long slabs
MOUNT_H = 0.67  # half the height of a crusher's mount


def crusher_over(x, rope_y, name="Hazards/Crusher", floor="Obstacles/SlabWide", ceiling="Obstacles/SlabWide"):
    """A crusher whose teeth rest just above a rope at rope_y and slam down onto a floor below the
    robbers hanging from it; its mount hangs from a ceiling slab."""
    rest, out = crusher_reach(name)
    y = rope_y + 0.25 + rest
    items = [(name, x, round(y, 3))]
    if floor:
        items.append((floor, x, round(y - out - SLAB_H / 2, 3)))
    if ceiling:
        items.append((ceiling, x, round(y + MOUNT_H + SLAB_H / 2 - 0.1, 3)))
    return items


LEVELS = [
    # 3-1: a crusher in the corridor: wait for it to slam, then go.
    {"id": "Standard/3-1", "robbers": 8, "thresholds": [4, 6, 8],
     "start": (-6.0, 2.0, False), "finish": (6.0, 1.0, False),
     "items": crusher_over(0.5, 3.9),
     "hint": [], "holds": [(0, 2.2)]},
]


# World 2 comes from its own file; where it is not there yet, one plain level stands in for it so
# that the catalogue's worlds run 1, 2, 3 without a gap.
if importlib.util.find_spec("world2") is None:
    LEVELS.insert(0, {"id": "Standard/2-1", "robbers": 8, "thresholds": [4, 6, 8],
                      "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False), "items": [], "hint": []})

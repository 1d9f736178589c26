"""World 3, the sewers and chemical works: crushers, toxic pipes and electric walls.

Timed machines record "holds": the finger, once the rope is fastened, held and lifted in turn so
that the robbers pass each machine between its strikes.
"""

from hazards_lasers import lever_turns_off
from hazards_machines import crusher_reach
from levels import crown_at
from world2 import timer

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


def rope_y(p, q, x):
    """The height of the rope from p to q where it passes x."""
    return p[1] + (q[1] - p[1]) * (x - p[0]) / (q[0] - p[0])


def crusher_onto(x, floor_top, name="Hazards/Crusher", ceiling="Obstacles/SlabWide"):
    """A crusher whose teeth slam down exactly onto a floor whose top is at floor_top."""
    rest, out = crusher_reach(name)
    y = floor_top + out
    items = [(name, x, round(y, 3))]
    if ceiling:
        items.append((ceiling, x, round(y + MOUNT_H + SLAB_H / 2 - 0.1, 3)))
    return items


PIPE_ARM = 0.93    # the pipe's horizontal run sits this far above its nozzle
PIPE_LEFT = 1.71   # and runs in from this far left of it


def pipe_over(x, rope, name="Hazards/ToxicPipe", gap=1.0, floor=3.2, support="Obstacles/SlabTall"):
    """A pipe whose nozzle hangs `gap` above the rope at height `rope`, fed from a tall slab on its
    left, with a slab under the robbers that catches the acid (floor: how far below the rope)."""
    ny = rope + gap
    items = [(name, x, round(ny, 3))]
    if support:
        items.append((support, round(x - PIPE_LEFT - 0.625 + 0.25, 3), round(ny + PIPE_ARM + 2.0, 3)))
    if floor:
        items.append(("Obstacles/SlabWide", x, round(rope - floor - SLAB_H / 2, 3)))
    return items


# 3-9's laser gate: (first state's extra seconds, seconds on, seconds off), in step with the fast crusher.
LASER_39 = (1.5, 1.4, 1.2)

LEVELS = [
    # 3-1: a crusher in the corridor: wait for it to slam, then go.
    {"id": "Standard/3-1", "robbers": 8, "thresholds": [4, 6, 8],
     "start": (-6.0, 2.0, False), "finish": (6.0, 1.0, False),
     "items": crusher_over(0.5, 3.9),
     "hint": [], "holds": [(0, 2.5)]},
    # 3-2: acid pours without pause into the corridor: under the ledge that catches it.
    {"id": "Standard/3-2", "robbers": 8, "thresholds": [4, 6, 8],
     "start": (-6.0, 2.0, False), "finish": (6.0, 1.0, False),
     "items": [("Obstacles/SlabWide", 0.5, 2.5)] + pipe_over(0.5, 8.0, "Hazards/ToxicPipeSteady", floor=None),
     "hint": [(-2.6, 0.5), (3.6, 0.5)]},
    # 3-3: a live electric wall closes the gap between two walls: over the top instead.
    {"id": "Standard/3-3", "robbers": 10, "thresholds": [5, 8, 10],
     "start": (-6.0, 2.0, False), "finish": (6.0, 1.0, False),
     "items": [("Obstacles/SlabTall", 0.5, 8.0), ("Hazards/ElectricWall", 0.5, 3.5),
               ("Obstacles/SlabTall", 0.5, -1.0)],
     "hint": [(-1.0, 12.0), (2.2, 12.0)]},
    # 3-4: the crusher slams onto the ledge the rope runs over; round its end and down.
    {"id": "Standard/3-4", "robbers": 10, "thresholds": [5, 8, 10],
     "start": (-6.0, 6.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabLong", 2.5, 5.0)] + crusher_onto(1.5, 5.625, "Hazards/CrusherShort")
     + [crown_at((-3.45, 8.35), (6.747, 5.872), 0.3)],
     "hint": [(7.6, 6.6)], "holds": [(0.4, 1.1)]},
    # 3-5: a steady stream of acid: under the ledge that catches it, then between the bursts of a
    # second pipe.
    {"id": "Standard/3-5", "robbers": 12, "thresholds": [6, 9, 12],
     "start": (-6.0, 8.0, False), "finish": (6.0, -6.0, False),
     "items": [("Obstacles/SlabWide", -0.5, 2.0)] + pipe_over(0.0, 8.0, "Hazards/ToxicPipeSteady", floor=None)
     + [("Hazards/ToxicPipeQuick", 1.5, 0.7), ("Obstacles/SlabWide", 0.5, -6.0)],
     "hint": [(-4.2, 0.0), (0.0, -2.0)], "holds": [(0.45, 2.0), (0.5, 1.9)]},
    # 3-6: the electric wall blinks: send the robbers through while it is off.
    {"id": "Standard/3-6", "robbers": 12, "thresholds": [6, 9, 12],
     "start": (-6.0, 2.0, False), "finish": (6.0, 1.0, False),
     "items": [("Obstacles/SlabTall", 0.5, 8.0), ("Hazards/ElectricWallBlink", 0.5, 3.25),
               ("Obstacles/SlabTall", 0.5, -1.5), crown_at((-3.45, 4.35), (5.25, 3.45), 0.3)],
     "hint": [], "holds": [(0.05, 2.65)]},
    # 3-7: two crushers, one after the other, out of step.
    {"id": "Standard/3-7", "robbers": 12, "thresholds": [6, 9, 12],
     "start": (-6.0, 2.0, False), "finish": (6.0, 1.9, False),
     "items": crusher_over(-1.0, 4.35, floor=None, ceiling=None)
     + crusher_over(2.5, 4.35, "Hazards/CrusherLate", floor=None, ceiling=None)
     + [("Obstacles/SlabLong", 0.75, 0.975), ("Obstacles/SlabLong", 0.75, 8.715)],
     "hint": [], "holds": [(0.4, 2.5)]},
    # 3-8: between the bursts of acid, then over the live wall; a crown on the climb.
    {"id": "Standard/3-8", "robbers": 14, "thresholds": [7, 10, 14],
     "start": (-6.0, 2.0, False), "finish": (6.0, 1.9, False),
     "items": pipe_over(-1.5, 6.76, floor=None)
     + [("Obstacles/SlabTall", 3.0, 8.5), ("Hazards/ElectricWall", 3.0, 4.0), ("Obstacles/SlabTall", 3.0, -0.5),
        crown_at((-3.45, 4.35), (2.128, 11.247), 0.75)],
     "hint": [(2.0, 12.5), (4.5, 12.5)], "holds": [(0.6, 3.4)]},
    # 3-9: the fast crusher on the climb, a laser gate on a timer right beside it, then over the
    # live wall: each group must find both of them open.
    {"id": "Standard/3-9", "robbers": 14, "thresholds": [7, 10, 14],
     "start": (-6.0, 2.0, False), "finish": (6.0, 1.9, False),
     "items": crusher_over(-1.5, 4.35 + (1.95 / 5.578) * 6.897 - 0.2, "Hazards/CrusherFast", floor="Obstacles/Box",
                           ceiling="Obstacles/Box")
     + [("Obstacles/Box", 0.8, 14.0), ("Hazards/LaserTimed", 0.8, 12.2, 0, timer(LASER_39[0], *LASER_39[1:])),
        ("Obstacles/Box", 0.8, -1.5)]
     + [("Obstacles/SlabTall", 3.0, 8.5), ("Hazards/ElectricWall", 3.0, 4.0), ("Obstacles/SlabTall", 3.0, -0.5)],
     "hint": [(2.0, 12.5), (4.5, 12.5)], "holds": [(0.45, 2.25), (0.45, 2.25)]},
    # 3-10: the big job: under the crusher and the acid on the ledge, past the lever under its end that
    # turns off the laser across the way down; round the ledge's end, and down through the blinking
    # wall to the van. The short way under the ledge never throws the lever. Three machines on
    # three clocks: a robber or three may be lost and the job still counts as clean.
    {"id": "Standard/3-10", "robbers": 16, "thresholds": [8, 11, 13],
     "start": (-6.0, 8.0, False), "finish": (5.5, -8.0, False),
     "items": [("Obstacles/SlabLong", 1.5, 8.6)]
     + crusher_onto(-0.5, 9.225, "Hazards/CrusherShort", ceiling="Obstacles/Box")
     + pipe_over(4.0, 9.58, floor=None)
     + [("Hazards/Lever", 4.6, 7.975, 180, lever_turns_off("LaserSwitchable1")),
        ("Hazards/ElectricWallBlink", 5.4, 3.0, 90), ("Obstacles/Box", 2.15, 3.0), ("Obstacles/Box", 8.65, 3.0),
        ("Obstacles/SlabTall", -9.0, -1.5), ("Obstacles/SlabTall", 9.0, -1.5),
        ("Hazards/LaserSwitchable", 7.57, -1.5, -90),
        crown_at((5.747, 9.472), (4.75, -5.55), 0.7)],
     "hint": [(6.6, 10.2)], "holds": [(0.5, 2.7), (0.2, 3.3)]},
]


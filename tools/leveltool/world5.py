"""World 5, the frozen vault: freezers, and the moving pieces (blocks on rails and rings,
pendulums, rotating arms, the wrecking ball, jelly). Levels with machines that move record the
finger's "holds" after fastening: hold to let a group of robbers go, lift while the piece sweeps
across the rope."""
from hazards_lasers import lever_turns_off
from levels import crown_at
from mounts import column, hub_plate, mount, spokes

WORLD = 5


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
    # across the drop to the finish. It starts on the far half of its rail: a first few robbers
    # get across before it comes back, the rest wait one trip of the block.
    {"id": lid(3), "robbers": 10, "thresholds": [5, 7, 9],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabLong", -1.0, 4.0), ("Hazards/Freezer", -3.5, -4.5),
               ("Movers/BlockLineAhead", 5.0, -1.0)],
     "hint": [(4.0, 5.5), (4.0, 2.5)], "holds": [(0.25, 3.35)]},
    # 5-4: a saw arm swings across the way down; the jelly speeds the robbers through its reach.
    {"id": lid(4), "robbers": 12, "thresholds": [6, 8, 10],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabWide", -4.0, 3.0), ("Movers/ArmSwing", 4.5, 1.0, 180),
               ("Movers/JellyFast", 0.8, 0.5)],
     "hint": [(-0.8, 2.0)], "holds": [(0.5, 4.0)]},
    # 5-5: the wrecking ball swings under the ledge; the way round its left end is frozen. The
    # ball starts at the far end of its swing, so a first group of robbers gets by before it
    # comes back across the rope.
    {"id": lid(5), "robbers": 12, "thresholds": [6, 9, 11],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabLong", -1.0, 4.0),
               ("Movers/WreckingBall", 0.5, 2.5, 0, {"components": [{"type": "Pendulum", "startPosition": 3.0}]}),
               ("Hazards/Freezer", -7.0, -6.0)],
     "hint": [(3.8, 5.5), (3.8, 2.6)], "holds": [(0.4, 2.9)]},
    # 5-6: a block circles below the ledge's left end; the jelly rushes the robbers past it. The
    # way round the right end crosses a freezer's jet. The block starts nearly a third of its
    # ring along: a first few robbers get by, the rest wait for it to come round once.
    {"id": lid(6), "robbers": 12, "thresholds": [6, 9, 11],
     "start": (5.5, 10.5, True), "finish": (-5.0, -10.0, False),
     "items": [("Obstacles/SlabLong", 1.0, 3.5), ("Movers/BlockCircleAhead", -6.0, -1.0),
               ("Movers/JellyFast", -3.8, -0.6), ("Hazards/Freezer", 2.0, -7.0)],
     "hint": [(-3.6, 4.8), (-3.6, 2.2)], "holds": [(0.3, 4.35)]},
    # 5-7: a blade and the wrecking ball swing one after the other over the way down.
    {"id": lid(7), "robbers": 14, "thresholds": [7, 10, 13],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Movers/PendulumBlade", -2.5, 6.0), ("Movers/WreckingBall", 4.6, 2.0),
               crown_at((-2.95, 12.35), (4.25, -7.55), 0.45)],
     "hint": [], "holds": [(0.3, 2.9)]},
    # 5-8: a saw arm spins by the ledge and slowing jelly lies in its reach; a freezer guards the
    # way over the top. A blaster's bolts sweep under the ledge: only the crate covers the way
    # round its left end. The arm catches a robber or two even in a good window.
    {"id": lid(8), "robbers": 14, "thresholds": [7, 10, 12],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabWide", 1.5, 4.0), ("Hazards/Freezer", 6.5, 7.0, 90),
               ("Movers/ArmSwing", 6.0, -3.0, 180), ("Movers/JellySlow", -1.5, -0.5),
               ("Hazards/Blaster", 8.9, 2.625, 90), ("Hazards/Crate", 2.0, 2.625)],
     "hint": [(-1.5, 3.0)], "holds": [(0.0, 2.5)]},
    # 5-9: a block rides over the wall's top; round its foot jelly rushes the robbers on toward
    # the wrecking ball. A shell cannon fires along the way down: the ball takes its shells while
    # it swings toward it, and lets them through while it swings back over the rope.
    {"id": lid(9), "robbers": 16, "thresholds": [8, 12, 15],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabTall", 0.0, 5.0), ("Movers/BlockLine", 1.5, 8.5),
               ("Movers/JellyFast", 0.8, -1.5), ("Movers/WreckingBall", 4.0, 1.0),
               ("Obstacles/Box", 8.6, -5.37), ("Hazards/CannonShellLeft", 8.6, -3.6),
               ("Hazards/Lever", -0.625, 3.6, 90, lever_turns_off("LaserSwitchable1")),
               ("Obstacles/SlabTall", -9.0, -6.2), ("Hazards/LaserSwitchable", -7.57, -6.2, 90),
               crown_at((-1.2, 2.0), (4.25, -7.55), 0.3)],
     "hint": [(-1.2, 2.0)], "holds": [(0.5, 3.0)]},
    # 5-10: the vault door. Over the top the freezer, round the left a blade; below the second
    # ledge a saw arm spins on the left, and a block circles by the last drop to the finish.
    {"id": lid(10), "robbers": 16, "thresholds": [8, 12, 15],
     "start": (-5.5, 11.0, False), "finish": (5.0, -11.0, False),
     "items": [("Obstacles/SlabLong", 1.5, 6.0), ("Hazards/Freezer", 7.5, 8.5, 90),
               ("Movers/PendulumBlade", -4.5, 3.5), ("Obstacles/SlabLong", -1.5, -2.0),
               ("Movers/ArmSpin", -5.4, -7.5), ("Movers/BlockCircle", 6.0, -3.0),
               crown_at((2.75, -1.2), (4.25, -8.55), 0.55)],
     "hint": [(-3.2, 5.0), (3.2, -1.0)], "holds": [(0.0, 2.0)]},
]

# What holds each machine that would otherwise hang in the air: freezers on arms and columns to the
# screen edge, rails hung from it, rings on spokes, and plates bolted to the vault behind the
# pendulums' pivots and the arms' hubs. Pictures only (mounts.py): play does not change.
MOUNTS = {
    1: column((5.0, 5.0), 90, foot=0.7, width=0.5),
    2: hub_plate((3.0, 0.0), 1.4),
    3: mount((-3.5, -4.5), (-10.8, -4.5)) + mount((7.8, -1.0), (10.8, -1.0)),
    4: hub_plate((4.5, 1.0), 1.6),
    5: hub_plate((0.5, 2.5), 1.4) + mount((-7.0, -6.0), (-10.8, -6.0)),
    6: spokes((-6.0, -1.0), 2.4, (90, 180, 270)) + mount((2.0, -7.0), (10.8, -7.0)),
    7: hub_plate((-2.5, 6.0), 1.4) + hub_plate((4.6, 2.0), 1.4),
    8: column((6.5, 7.0), 90, foot=0.7, width=0.5) + hub_plate((6.0, -3.0), 1.6) + column((8.9, 2.625), 90),
    9: mount((-1.1, 8.5), (-1.1, 18.5)) + mount((4.1, 8.5), (4.1, 18.5)) + hub_plate((4.0, 1.0), 1.4),
    10: column((7.5, 8.5), 90, foot=0.7, width=0.5) + hub_plate((-4.5, 3.5), 1.4) + hub_plate((-5.4, -7.5), 1.6)
    + spokes((6.0, -3.0), 2.4, (0, 90, 270)),
}
for level in LEVELS:
    level["items"] = level["items"] + MOUNTS.get(int(level["id"].split("-")[1]), [])

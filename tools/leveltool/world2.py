"""World 2, the factory: saws, burning lasers, lasers on timers, levers that turn lasers off, tasers.

Timed lasers: a level's "holds" are the finger's windows after fastening (see levels.py); the
timer's phase is set from the moment the recorded solution fastens the rope (fasten_time), so
the windows stay where the level wants them when its hint changes."""
import math

from hazards_lasers import lever_turns_off
from levels import crown_at
from mounts import mount, post_edge
from shared import ANCHOR, ROPE_START

FRAME = 0.0167     # the solution player's pace: a quarter of a unit per frame of this length


def _on_platform(platform, offset):
    x, y, flipped = platform
    return (x + offset[0] * (-1 if flipped else 1), y + offset[1])


def fasten_time(start, hint, finish):
    """Seconds from the level's start to the solution player's first press after fastening."""
    pts = [_on_platform(start, ROPE_START)] + list(hint) + [_on_platform(finish, ANCHOR)]
    steps = sum(max(1, math.ceil(math.dist(a, b) / 0.25)) for a, b in zip(pts, pts[1:]))
    return 0.1 + FRAME + steps * FRAME + 0.1 + 0.2


def timer(start_interval, on, off, enabled=True):
    """A timed laser's own settings: the first state lasts `start_interval` more."""
    return {"components": [{"type": "LaserSwitch", "startInterval": round(start_interval, 3), "activeTime": on,
                            "inactiveTime": off, "enableOnStart": enabled}]}


def laser_off_at(t_off, on, off, start, hint, finish):
    """A timer, on at first, that first goes off `t_off` seconds after the solution fastens."""
    return timer(fasten_time(start, hint, finish) + t_off - on, on, off)


# ---------------------------------------------------------------- levels

def level_2_1():
    # A saw on the wall spins beside the easy way over its corner: the rope goes under the wall instead.
    return {"id": "Standard/2-1", "robbers": 8, "thresholds": [4, 6, 8],
            "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
            "items": [("Obstacles/SlabTall", -0.6, 1.9), ("Hazards/Saw", 0.25, 0.6)],
            "hint": [(-2.5, -2.0)]}


def level_2_2():
    # Two saws: the wrong side of the post leads straight into one.
    p, q = (-0.55, -0.05), (4.75, -8.55)
    return {"id": "Standard/2-2", "robbers": 10, "thresholds": [5, 8, 10],
            "start": (-5.5, 11.0, False), "finish": (5.5, -11.0, False),
            "items": [("Obstacles/Post", 0.5, 1.0), ("Hazards/Saw", 1.9, -0.9), ("Hazards/SawLarge", -4.6, 4.0),
                      crown_at(p, q, 0.45)]
                     + mount((1.9, -0.9), post_edge((1.9, -0.9), (0.5, 1.0))) + mount((-4.6, 4.0), (-10.6, 4.0)),
            "hint": [(-1.5, -1.5)]}


def level_2_3():
    # A live taser on the ledge: under it, close by the saw.
    return {"id": "Standard/2-3", "robbers": 10, "thresholds": [5, 8, 10],
            "start": (-6.0, 10.0, False), "finish": (5.5, -10.0, False),
            "items": [("Obstacles/SlabWide", 0.5, 1.0), ("Hazards/Taser", 2.0, 1.625), ("Hazards/Saw", -4.7, 2.0)]
                     + mount((-4.7, 2.0), (-10.6, 2.0)),
            "hint": [(-3.0, -1.0)]}


def level_2_4():
    # A burning laser between two slabs: over the top, not through the beam.
    p, q = (4.25, 5.875), (4.75, -8.55)
    return {"id": "Standard/2-4", "robbers": 12, "thresholds": [6, 9, 11],
            "start": (-6.0, 11.0, False), "finish": (5.5, -11.0, False),
            "items": [("Obstacles/SlabWide", 1.5, 5.0), ("Hazards/LaserBurner", 1.5, 3.58),
                      ("Obstacles/SlabWide", 1.5, -5.0), crown_at(p, q, 0.45)],
            "hint": [(5.2, 7.5)]}


def level_2_5():
    # The lever on the ledge turns the laser below off: the first robber must brush it.
    p, q = (3.75, 2.875), (4.75, -8.55)
    return {"id": "Standard/2-5", "robbers": 12, "thresholds": [6, 9, 12],
            "start": (-6.0, 11.0, False), "finish": (5.5, -11.0, False),
            "items": [("Obstacles/SlabWide", 1.0, 2.0), ("Hazards/Lever", 2.7, 2.625, 0, lever_turns_off("LaserSwitchable1")),
                      ("Obstacles/SlabTall", -9.0, -3.0), ("Obstacles/SlabTall", 9.0, -3.0),
                      ("Hazards/LaserSwitchable", -7.57, -3.0, 90),
                      crown_at(p, q, 0.12)],
            "hint": [(4.5, 4.0)]}


def level_2_6():
    # A laser gate on a timer right below the start: let the robbers go while it is off.
    start, finish, hint = (-6.0, 11.0, False), (5.5, -11.0, False), []
    return {"id": "Standard/2-6", "robbers": 26, "thresholds": [13, 19, 24],
            "start": start, "finish": finish,
            "items": [("Obstacles/SlabTall", -9.0, 6.0), ("Obstacles/SlabTall", 9.0, 6.0),
                      ("Hazards/LaserTimed", -7.57, 7.2, 90, laser_off_at(0.6, 1.2, 2.6, start, hint, finish))],
            "hint": hint, "holds": [(1.85, 1.95)]}


def level_2_7():
    # A burning laser between the slabs, a taser on the top corner: the way is under the floor.
    return {"id": "Standard/2-7", "robbers": 12, "thresholds": [6, 9, 12],
            "start": (-6.0, 11.0, False), "finish": (5.5, -11.0, False),
            "items": [("Obstacles/SlabWide", 1.0, 5.0), ("Hazards/LaserBurner", 1.0, 3.58),
                      ("Hazards/Taser", 2.6, 5.625), ("Obstacles/SlabWide", 1.0, -4.0),
                      ("Hazards/Taser", 2.8, -4.625, 180), ("Hazards/SawLarge", -5.6, 0.5)]
                     + mount((-5.6, 0.5), (-10.8, 0.5)),
            "hint": [(-2.6, -6.0)]}


def level_2_8():
    # A laser gate on a timer first, then a laser that only the lever on the ledge turns off.
    start, finish, hint = (-6.0, 11.0, False), (5.5, -11.0, False), [(-4.6, 3.0)]
    p, q = (-3.75, 1.875), (4.75, -8.55)
    return {"id": "Standard/2-8", "robbers": 20, "thresholds": [10, 15, 18],
            "start": start, "finish": finish,
            "items": [("Obstacles/SlabTall", -9.0, 6.0), ("Obstacles/SlabTall", 9.0, 6.0),
                      ("Hazards/LaserTimed", -7.57, 7.2, 90, laser_off_at(0.6, 1.2, 2.4, start, hint, finish)),
                      ("Obstacles/SlabWide", -1.0, 1.0),
                      ("Hazards/Lever", -2.6, 1.625, 0, lever_turns_off("LaserSwitchable1")),
                      ("Obstacles/SlabTall", -9.0, -4.0), ("Obstacles/SlabTall", 9.0, -4.0),
                      ("Hazards/LaserSwitchable", 7.57, -4.0, -90),
                      crown_at(p, q, 0.62)],
            "hint": hint, "holds": [(1.75, 1.85)]}


def level_2_9():
    # Two gates on timers, one after the other, and a saw on the wrong side of the post.
    start, finish, hint = (-6.0, 11.0, False), (5.5, -11.0, False), [(-1.5, -1.5)]
    return {"id": "Standard/2-9", "robbers": 20, "thresholds": [10, 15, 18],
            "start": start, "finish": finish,
            "items": [("Obstacles/SlabTall", -9.0, 6.0), ("Obstacles/SlabTall", 9.0, 6.0),
                      ("Hazards/LaserTimed", -7.57, 7.2, 90, laser_off_at(0.6, 1.2, 2.4, start, hint, finish)),
                      ("Obstacles/Post", 0.5, 1.0), ("Hazards/Saw", 1.9, -0.9), ("Hazards/Saw", -3.6, 2.6),
                      ("Obstacles/SlabTall", -9.0, -5.5), ("Obstacles/SlabTall", 9.0, -5.5),
                      ("Hazards/LaserTimed", 7.57, -5.5, -90, laser_off_at(3.4, 1.2, 2.4, start, hint, finish))]
                     + mount((1.9, -0.9), post_edge((1.9, -0.9), (0.5, 1.0))) + mount((-3.6, 2.6), (-8.375, 4.2)),
            "hint": hint, "holds": [(1.75, 1.85)]}


def level_2_10():
    # The big job: through the gate in its window, over the lever, round the floor with the taser.
    start, finish, hint = (5.8, 11.5, True), (-5.5, -11.5, False), [(-2.4, 4.0), (-1.6, -9.0)]
    p, q = (-1.25, 2.875), (-0.75, -7.875)
    return {"id": "Standard/2-10", "robbers": 20, "thresholds": [10, 15, 18],
            "start": start, "finish": finish,
            "items": [("Obstacles/SlabTall", -9.0, 6.0), ("Obstacles/SlabTall", 9.0, 6.0),
                      ("Hazards/LaserTimed", 7.57, 7.2, -90, laser_off_at(0.7, 1.2, 2.4, start, hint, finish)),
                      ("Obstacles/SlabWide", 1.5, 2.0),
                      ("Hazards/Lever", -0.5, 2.625, 0, lever_turns_off("LaserSwitchable1")),
                      ("Hazards/LaserBurner", 3.0, 0.575), ("Obstacles/Box", 3.0, -12.0),
                      ("Obstacles/SlabTall", -9.0, -3.0), ("Obstacles/SlabTall", 9.0, -3.0),
                      ("Hazards/LaserSwitchable", -7.57, -3.0, 90),
                      ("Obstacles/SlabWide", -3.5, -7.0), ("Hazards/Taser", -5.0, -6.375),
                      ("Hazards/Saw", 1.3, -6.8),
                      crown_at(p, q, 0.55)]
                     + mount((1.3, -6.8), (2.35, -11.0)),
            "hint": hint, "holds": [(1.75, 1.85)]}


LEVELS = [level_2_1(), level_2_2(), level_2_3(), level_2_4(), level_2_5(), level_2_6(), level_2_7(), level_2_8(),
          level_2_9(), level_2_10()]

"""The Hard catalogue's factory: the same saws, lasers, levers and tasers as world 2, set closer
to the good route and to each other, with more robbers to bring home and shorter windows.

Timed lasers take their phase from the moment the recorded solution fastens the rope, as in
world2.py, so a level's "holds" stay in the windows when its hint changes."""
from hazards_lasers import lever_turns_off
from levels import crown_at
from mounts import mount, post_edge
from world2 import laser_off_at


def level_1():
    # Saws on both sides of the way down: under the first ledge, round the second's near end, no blade.
    return {"id": "Hard/2-1", "robbers": 18, "thresholds": [9, 14, 18],
            "start": (-6.0, 11.0, False), "finish": (5.5, -11.0, False),
            "items": [("Obstacles/SlabWide", -1.0, 6.0), ("Hazards/Saw", 1.9, 6.9),
                      ("Obstacles/SlabWide", 2.2, -2.0), ("Hazards/SawLarge", 3.0, -3.7),
                      ("Hazards/Saw", -4.6, 1.0),
                      crown_at((-3.747, 5.128), (-0.547, -1.128), 0.5)]
                     + mount((-4.6, 1.0), (-10.6, 1.0)),
            "hint": [(-4.6, 4.4), (-1.5, -0.8), (-1.2, -3.8)]}


def level_2():
    # Tasers on the ledge and on the tall wall: under the ledge, over the post, down the wall's live side.
    return {"id": "Hard/2-2", "robbers": 18, "thresholds": [9, 14, 18],
            "start": (-6.0, 11.5, False), "finish": (5.5, -11.0, False),
            "items": [("Obstacles/SlabWide", -2.0, 8.5), ("Hazards/Taser", -0.2, 9.125),
                      ("Obstacles/Tower", 0.0, -3.0), ("Hazards/Taser", 0.625, -0.5, -90),
                      ("Hazards/Taser", -0.625, -7.0, 90),
                      ("Obstacles/Post", 3.5, 3.0),
                      crown_at((-4.7475, 7.6275), (4.5475, 4.0475), 0.35)],
            "hint": [(-5.5, 10.0), (-5.5, 7.0), (2.0, 5.0), (5.0, 4.8), (5.2, 0.0)]}


def level_3():
    # Two burners under the ceiling: the rope crosses each beam only in the shadow of what stops it.
    return {"id": "Hard/2-3", "robbers": 20, "thresholds": [10, 15, 20],
            "start": (-6.0, 11.0, False), "finish": (5.5, -11.0, False),
            "items": [("Obstacles/SlabLong", 1.5, 6.0), ("Hazards/LaserBurner", 0.0, 4.58),
                      ("Hazards/LaserBurner", 3.6, 4.58), ("Hazards/SawLarge", 5.9, 6.4),
                      ("Obstacles/Box", 0.0, -1.0), ("Hazards/Saw", 1.3, 0.4),
                      ("Obstacles/SlabWide", 4.0, -4.0), ("Hazards/Spikes", 4.4, -3.375),
                      crown_at((-1.25, -2.25), (4.75, -8.55), 0.3)],
            "hint": [(-2.6, 7.5), (-2.4, 4.0), (-1.6, -3.0)]}


def level_4():
    # The gate under the start opens twice, each time for about a dozen; below, round the post between saws.
    start, finish, hint = (-6.0, 11.0, False), (5.5, -11.0, False), [(-1.2, -0.6)]
    return {"id": "Hard/2-4", "robbers": 22, "thresholds": [11, 16, 21],
            "start": start, "finish": finish,
            "items": [("Obstacles/SlabTall", -9.0, 6.0), ("Obstacles/SlabTall", 9.0, 6.0),
                      ("Hazards/LaserTimed", -7.57, 7.2, 90, laser_off_at(0.5, 1.2, 2.0, start, hint, finish)),
                      ("Obstacles/Post", 0.9, 1.0), ("Hazards/SawLarge", 3.3, 0.2), ("Hazards/Saw", -2.1, -2.0),
                      crown_at((0.1, 0.4), (4.75, -8.55), 0.35)]
                     + mount((3.3, 0.2), post_edge((3.3, 0.2), (0.9, 1.0))) + mount((-2.1, -2.0), (-10.6, -2.0)),
            "hint": hint, "holds": [(1.05, 2.15)]}


def level_5():
    # Over the ledge (a burner under it), tucked under the roof, to the lever at its far end: the gate goes off.
    p, q = (7.25, 2.375), (4.75, -8.55)
    return {"id": "Hard/2-5", "robbers": 20, "thresholds": [10, 15, 20],
            "start": (-6.0, 11.0, False), "finish": (5.5, -11.0, False),
            "items": [("Obstacles/SlabWide", 3.5, 7.3), ("Hazards/Taser", 4.0, 7.925),
                      ("Obstacles/SlabLong", 3.0, 1.5), ("Hazards/Taser", 0.2, 2.125),
                      ("Hazards/Lever", 5.8, 2.125, 0, lever_turns_off("LaserSwitchable1")),
                      ("Hazards/LaserBurner", 1.6, 0.08), ("Obstacles/Box", 1.6, -12.0),
                      ("Obstacles/SlabTall", -9.0, -3.0), ("Obstacles/SlabTall", 9.0, -3.0),
                      ("Hazards/LaserSwitchable", -7.57, -3.0, 90),
                      crown_at(p, q, 0.25)],
            "hint": [(0.0, 6.0), (8.0, 3.5), (7.5, 0.0)]}


def level_6():
    # Two gates on the same beat, out of step: only robbers let go while both are off get through, three runs.
    start, finish, hint = (-6.0, 11.0, False), (5.5, -11.0, False), [(-2.9, -0.6)]
    return {"id": "Hard/2-6", "robbers": 22, "thresholds": [11, 16, 21],
            "start": start, "finish": finish,
            "items": [("Obstacles/SlabTall", -9.0, 6.0), ("Obstacles/SlabTall", 9.0, 6.0),
                      ("Hazards/LaserTimed", -7.57, 7.2, 90, laser_off_at(0.5, 1.2, 2.2, start, hint, finish)),
                      ("Obstacles/SlabWide", 0.5, 1.0), ("Hazards/Saw", 3.0, 1.9), ("Hazards/SpikesShort", 0.9, 1.625),
                      ("Hazards/Saw", 0.9, 0.1),
                      ("Obstacles/SlabTall", -9.0, -5.5), ("Obstacles/SlabTall", 9.0, -5.5),
                      ("Hazards/LaserTimed", 7.57, -5.5, -90, laser_off_at(2.6, 1.2, 2.2, start, hint, finish)),
                      crown_at((-2.25, 0.125), (4.75, -8.55), 0.45)],
            "hint": hint, "holds": [(0.75, 2.65), (0.7, 2.7)]}


def level_7():
    # Down the shield's side beside the burner's beam, into the slot under it, where the lever turns the gate off.
    p, q = (-2.25, 2.625), (-4.75, -8.55)
    return {"id": "Hard/2-7", "robbers": 22, "thresholds": [11, 16, 22],
            "start": (6.0, 11.5, True), "finish": (-5.5, -11.0, True),
            "items": [("Obstacles/Box", 4.2, 9.0), ("Hazards/LaserBurner", 4.2, 7.2), ("Obstacles/Box", 4.2, -12.0),
                      ("Obstacles/SlabWide", 0.5, 3.5), ("Obstacles/SlabWide", 0.5, -0.5),
                      ("Hazards/Lever", 0.5, 0.125, 0, lever_turns_off("LaserSwitchable1")),
                      ("Hazards/SawLarge", -5.1, -1.2),
                      ("Obstacles/SlabTall", -9.0, -6.0), ("Obstacles/SlabTall", 9.0, -6.0),
                      ("Hazards/LaserSwitchable", 7.57, -6.0, -90),
                      crown_at(p, q, 0.3)]
                     + mount((-5.1, -1.2), (-10.8, -1.2)),
            "hint": [(3.0, 8.0), (3.6, 4.0), (3.6, 2.0), (-2.6, 2.0)]}


def level_8():
    # One lever turns both beams off, at the ledge's end far from the finish: to it and back round that end.
    p, q = (-7.25, 0.625), (4.75, -8.55)
    return {"id": "Hard/2-8", "robbers": 22, "thresholds": [11, 16, 22],
            "start": (6.0, 11.0, True), "finish": (5.5, -11.0, False),
            "items": [("Obstacles/SlabWide", -3.5, 7.3), ("Hazards/Taser", -4.0, 7.925),
                      ("Obstacles/SlabLong", -3.0, 1.5), ("Hazards/Taser", -0.2, 2.125),
                      ("Hazards/Taser", -2.4, 0.875, 180),
                      ("Hazards/Lever", -5.8, 2.125, 0, lever_turns_off("LaserSwitchable1", "LaserSwitchable2")),
                      ("Obstacles/SlabTall", -9.0, -4.0), ("Obstacles/SlabTall", 9.0, -4.0),
                      ("Hazards/LaserSwitchable", -7.57, -2.2, 90), ("Hazards/LaserSwitchable", 7.57, -5.8, -90),
                      crown_at(p, q, 0.3)],
            "hint": [(0.0, 6.0), (-8.0, 3.5), (-7.8, -0.5)]}


def level_9():
    # Round the ledge's far end past the saw and back under the burner's shield: the long way makes the gate late.
    start, finish, hint = (-6.0, 11.0, False), (-5.5, -11.0, True), [(1.5, 5.0), (1.2, -5.8), (-3.6, -6.0)]
    return {"id": "Hard/2-9", "robbers": 24, "thresholds": [12, 18, 23],
            "start": start, "finish": finish,
            "items": [("Obstacles/SlabLong", -3.5, 3.0), ("Hazards/SawLarge", -7.0, 4.2),
                      ("Hazards/Cactus", -3.6, 3.625),
                      ("Hazards/LaserBurner", -2.0, 1.58), ("Obstacles/Box", -2.0, -4.0),
                      ("Hazards/Saw", 2.5, 0.0),
                      ("Obstacles/SlabTall", -9.0, -2.0), ("Obstacles/SlabTall", 9.0, -2.0),
                      ("Hazards/LaserTimed", 7.57, -1.2, -90, laser_off_at(2.48, 1.2, 2.0, start, hint, finish)),
                      crown_at((-3.25, -5.25), (-4.75, -8.55), 0.1)]
                     + mount((2.5, 0.0), (8.375, 0.0)),
            "hint": hint, "holds": [(1.2, 2.1), (0.8, 2.35)]}


def level_10():
    # The big job: the gate in two windows, the lever, down past the burner's ledge between tasers and a saw.
    start, finish, hint = (5.8, 11.5, True), (-5.5, -11.5, False), [(-2.4, 4.0), (-1.6, -9.0)]
    p, q = (-1.25, 2.875), (-0.75, -7.875)
    return {"id": "Hard/2-10", "robbers": 26, "thresholds": [13, 20, 25],
            "start": start, "finish": finish,
            "items": [("Obstacles/SlabTall", -9.0, 6.0), ("Obstacles/SlabTall", 9.0, 6.0),
                      ("Hazards/LaserTimed", 7.57, 7.2, -90, laser_off_at(0.5, 1.0, 2.4, start, hint, finish)),
                      ("Hazards/SawLarge", -4.3, 5.6),
                      ("Obstacles/SlabWide", 1.5, 2.0),
                      ("Hazards/Lever", -0.5, 2.625, 0, lever_turns_off("LaserSwitchable1")),
                      ("Hazards/Taser", 2.9, 2.625),
                      ("Hazards/LaserBurner", 3.0, 0.575), ("Obstacles/Box", 3.0, -12.0),
                      ("Obstacles/SlabTall", -9.0, -3.0), ("Obstacles/SlabTall", 9.0, -3.0),
                      ("Hazards/LaserSwitchable", -7.57, -3.0, 90),
                      ("Obstacles/SlabWide", -3.5, -7.0), ("Hazards/Taser", -5.0, -6.375),
                      ("Hazards/Taser", -2.3, -6.375),
                      ("Hazards/Saw", 0.9, -7.4),
                      crown_at(p, q, 0.55)]
                     + mount((-4.3, 5.6), (-8.375, 5.6)) + mount((0.9, -7.4), (2.35, -11.0)),
            "hint": hint, "holds": [(1.35, 1.9)]}


LEVELS = [level_1(), level_2(), level_3(), level_4(), level_5(), level_6(), level_7(), level_8(), level_9(), level_10()]

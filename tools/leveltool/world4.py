"""World 4, the harbour fort: cannons, blasters, bombs and mines."""
from levels import crown_at
from mounts import column, mount

LEVELS = [
    # 4-1: a cannon on the rampart fires along the bay: go round behind it.
    {"id": "Standard/4-1", "robbers": 8, "thresholds": [4, 6, 8],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabWide", 1.5, 0.0), ("Hazards/CannonFastLeft", 0.9, 1.37)],
     "hint": [(4.6, 1.3), (4.6, -1.2)]},
    # 4-2: no way round this one: let the robbers go between the shots.
    {"id": "Standard/4-2", "robbers": 14, "thresholds": [7, 10, 13],
     "start": (-5.5, 10.0, False), "finish": (5.0, -11.0, False),
     "items": [("Obstacles/SlabWide", 6.9, -2.4), ("Hazards/CannonGateLeft", 7.2, -1.03),
               crown_at((-2.95, 12.35), (4.25, -8.55), 0.62)],
     "hint": [], "holds": [(0.6, 1.25)]},
    # 4-3: sea mines in the harbour mouth: one touch and the robbers near it go up with it.
    {"id": "Standard/4-3", "robbers": 10, "thresholds": [5, 8, 10],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/Post", 3.6, 3.4), ("Hazards/Mine", 0.5, 1.3), ("Hazards/Mine", 2.3, -3.8),
               ("Hazards/Mine", 6.8, -2.5), ("Hazards/Mine", -2.8, -5.0),
               crown_at((4.77, 4.57), (4.25, -7.55), 0.3)],
     "hint": [(4.8, 4.6), (4.8, 2.2)]},
    # 4-4: a blaster fires up the quay; the long slab stops its bolts: cross above it.
    {"id": "Standard/4-4", "robbers": 10, "thresholds": [5, 8, 10],
     "start": (-5.5, 1.0, False), "finish": (5.0, -12.0, False),
     "items": [("Hazards/Blaster", 0.5, -13.9), ("Obstacles/SlabLong", 0.5, -2.0),
               crown_at((-2.95, 3.35), (4.75, -1.13), 0.55)]
              # The blaster stands on a column rising out of the quay, bolted at its foot.
              + column((0.5, -13.9), 0),
     "hint": [(1.0, 0.4), (4.8, -0.6)]},
    # 4-5: a bomb with a clock in the gate: it goes off two seconds after the first robber.
    {"id": "Standard/4-5", "robbers": 14, "thresholds": [7, 10, 13],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabLong", -4.8, 0.0), ("Obstacles/SlabLong", 5.9, 0.0),
               ("Hazards/TimedBomb", 0.55, -1.2)]
              # The bomb hangs on an arm bolted under the left slab, clear of the gap the rope runs through.
              + mount((0.55, -1.2), (-1.6, -0.625)),
     "hint": [(0.55, 2.8)], "holds": [(0.1, 2.6)]},
    # 4-6: a cannon of bouncing balls: off the ceiling and down through the yard.
    {"id": "Standard/4-6", "robbers": 12, "thresholds": [6, 9, 11],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabLong", 1.0, 4.0), ("Obstacles/SlabWide", -7.4, -3.1),
               ("Hazards/CannonBouncy", -8.6, -2.0, 35)],
     "hint": [(5.5, 5.0), (5.5, 3.0)], "holds": [(0.2, 1.2)]},
    # 4-7: shells burst on whatever they meet: keep the tower between the robbers and the cannon. A
    # saw spins on the tower's top, where the short way over it runs; a crate in front of the tower
    # takes the first shell. Low on the left a cannon of bouncing balls shoots under the shell
    # cannon's ledge, off it and across the way down: let its ball go by first.
    {"id": "Standard/4-7", "robbers": 14, "thresholds": [7, 10, 13],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabWide", -7.0, -2.4), ("Hazards/CannonShell", -7.6, -1.03),
               ("Obstacles/SlabTall", 1.5, -1.0), ("Hazards/Saw", 1.5, 1.6), ("Hazards/Crate", -1.0, -1.0),
               ("Obstacles/Post", 3.9, 3.2), ("Hazards/Mine", 3.0, -3.6),
               ("Obstacles/Box", -8.6, -6.15), ("Hazards/CannonBouncyLate", -8.6, -4.4, 20)],
     "hint": [(5.2, 4.0), (5.2, 2.4)], "holds": [(0.0, 1.15)]},
    # 4-8: the crates stop the blaster's bolts: keep behind them, and keep off the mine. A cannon of
    # bouncing balls on the right shoots across the way down: the crates do not stop its balls, so
    # let one go by before the robbers.
    {"id": "Standard/4-8", "robbers": 12, "thresholds": [6, 9, 12],
     "start": (-5.5, 10.0, False), "finish": (-5.0, -11.0, True),
     "items": [("Hazards/Blaster", -8.9, -1.0, -90), ("Hazards/Crate", 0.5, -1.0), ("Hazards/Crate", 0.5, 0.5),
               ("Hazards/Crate", 0.5, -2.5), ("Obstacles/Post", 2.2, 1.5), ("Hazards/Mine", -3.4, 4.5),
               ("Hazards/Mine", -0.9, 2.4), ("Obstacles/Box", 8.6, -6.27), ("Hazards/CannonBouncyLeft", 8.6, -4.5),
               crown_at((3.2, 0.7), (-4.25, -8.55), 0.45)]
              # The blaster stands out of the left edge on a column bolted at its foot.
              + column((-8.9, -1.0), -90),
     "hint": [(3.3, 2.2), (3.3, 0.8)], "holds": [(0.0, 2.2)]},
    # 4-9: a cannon sweeps the rampart, and a bomb with a clock waits at the foot of the wall. A live
    # wall hangs from the wall's foot to the quay and closes the way under it.
    {"id": "Standard/4-9", "robbers": 16, "thresholds": [8, 11, 14],
     "start": (-5.5, 10.5, False), "finish": (5.0, -11.0, False),
     "items": [("Obstacles/SlabWide", 7.0, 2.0), ("Hazards/CannonLeft", 7.6, 3.37),
               ("Obstacles/SlabTall", 1.8, -5.0), ("Hazards/ElectricWall", 1.8, -9.5), ("Hazards/TimedBomb", 3.4, -8.0),
               crown_at((-2.95, 12.85), (2.9, -2.1), 0.6)]
              # The bomb hangs on a short arm bolted to the wall's face, on the far side from the rope.
              + mount((3.4, -8.0), (2.425, -7.1)),
     "hint": [(2.9, -1.9)], "holds": [(0.0, 1.0), (0.75, 1.75)]},
    # 4-10: the fort's last gate: a blaster, shells, a mine and a bomb with a clock.
    {"id": "Standard/4-10", "robbers": 18, "thresholds": [9, 13, 16],
     "start": (-5.5, 11.0, False), "finish": (5.0, -12.0, False),
     "items": [("Hazards/Blaster", -8.9, 5.0, -90), ("Obstacles/SlabTall", 3.5, 5.5),
               ("Hazards/Mine", -0.2, 7.6),
               ("Obstacles/SlabWide", 7.0, -2.0), ("Hazards/CannonShellLeft", 7.6, -0.63),
               ("Hazards/TimedBomb", 3.1, -6.2),
               crown_at((4.4, 7.0), (4.25, -9.55), 0.2)]
              # The blaster stands out of the left edge on a column; the bomb is held from the left edge.
              + column((-8.9, 5.0), -90) + mount((3.1, -6.2), (-10.8, -6.2)),
     "hint": [(4.6, 8.6), (4.6, 6.0)], "holds": [(0.0, 0.75), (0.5, 1.25)]},
]

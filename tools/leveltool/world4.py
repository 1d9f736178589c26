"""World 4, the harbour fort: cannons, blasters, bombs and mines."""
from levels import crown_at

LEVELS = [
    # 4-1: a cannon on the rampart fires along the bay: go round behind it.
    {"id": "Standard/4-1", "robbers": 8, "thresholds": [4, 6, 8],
     "start": (-5.5, 10.0, False), "finish": (5.0, -10.0, False),
     "items": [("Obstacles/SlabWide", 1.5, 0.0), ("Hazards/CannonLeft", 0.9, 1.37)],
     "hint": [(4.6, 1.3), (4.6, -1.2)]},
]

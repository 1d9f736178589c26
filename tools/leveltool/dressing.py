"""The per-world look of the shared pieces: each wall, platform and piece of deadly scenery gets a
PlatformSpriteAdjuster that swaps its picture for the one of the world being played (the picture
sets are content/DataFiles/Dressing/*.json, one picture per world), and the slabs and boxes get
one decorative detail. The shapes, colliders and layers stay as shared.py writes them, so a level
plays the same in every world."""

SETS = "DataFiles/Dressing/"

# Margins and room of the details (world units): a slab keeps half a unit clear at each end and
# needs one and a half units for its detail; a box keeps its corners clear.
SLAB_DETAILS = {"disabledEdgesWidth": 0.5, "detailSafeSpaceWidth": 1.5}
BOX_DETAILS = {"disabledEdgesWidth": 0.35, "detailSafeSpaceWidth": 1.2}

# Template -> (picture set, kind, details component or None, its settings).
DRESSED = {
    "Obstacles/Box": ("Obstacles", "SQUAREPLATFORM", "HorizontalPlatformDetails",
                      dict(BOX_DETAILS, platformSize="Tall", detailVerticalOffset=0)),
    "Obstacles/SlabWide": ("Obstacles", "SCALED_HORIZONTAL_SHORT", "HorizontalPlatformDetails",
                           dict(SLAB_DETAILS, detailVerticalOffset=0)),
    "Obstacles/SlabLong": ("Obstacles", "SCALED_HORIZONTAL_SHORT", "HorizontalPlatformDetails",
                           dict(SLAB_DETAILS, detailVerticalOffset=0)),
    "Obstacles/SlabTall": ("Obstacles", "SCALED_VERTICAL_THIN", "VerticalPlatformDetails",
                           dict(SLAB_DETAILS, detailHorizontalOffset=0)),
    "Obstacles/Tower": ("Obstacles", "SCALED_VERTICAL_THIN", "VerticalPlatformDetails",
                        dict(SLAB_DETAILS, detailHorizontalOffset=0)),
    "Obstacles/Post": ("Obstacles", "CIRCLEPLATFORM", None, None),
    "Hazards/Spikes": ("Spikes", "DEATHELEMENT", None, None),
    "Hazards/SpikesShort": ("Spikes", "DEATHELEMENT", None, None),
    "Hazards/Cactus": ("Cactus", "DEATHELEMENT", None, None),
    "Hazards/Pit": ("Pit", "DEATHELEMENT", None, None),
    "StartPlatform": ("StartPlatform", "DEFAULT", None, None),
    "StartPlatformFlipped": ("StartPlatform", "DEFAULT", None, None),
    "FinishPlatform": ("FinishPlatform", "DEFAULT", None, None),
    "FinishPlatformFlipped": ("FinishPlatform", "DEFAULT", None, None),
}

# Parts of the start platform drawn from the wall pictures: the post the rope is tied to and its cap.
START_PARTS = {"RopePost": "SCALED_VERTICAL_THIN", "RopePostCap": "CIRCLEPLATFORM"}


def adjuster(set_name, kind):
    return {"type": "PlatformSpriteAdjuster", "SpritesSet": SETS + set_name + ".json", "spriteType": kind}


def details(kind, settings):
    c = {"type": kind, "SpritesSet": SETS + "Details.json",
         "detailForShortPlatform": "detail_short_rooftops", "detailForTallPlatform": "detail_tall_rooftops"}
    c.update(settings)
    return c


def templates():
    return {}


def dress(t):
    """Adds the dressing to the shared templates in `t` (name -> template), in place."""
    for name, (set_name, kind, detail_kind, settings) in DRESSED.items():
        if name not in t:
            raise SystemExit("dressing.py: there is no template %s to dress" % name)
        components = t[name]["components"]
        components.append(adjuster(set_name, kind))
        if detail_kind:
            components.append(details(detail_kind, settings))
    for name in ("StartPlatform", "StartPlatformFlipped"):
        for child in t[name]["children"]:
            if child["name"] in START_PARTS:
                child["components"].append(adjuster("Obstacles", START_PARTS[child["name"]]))

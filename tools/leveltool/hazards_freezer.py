"""Marrowby's freezers: a nozzle that blows a cold jet along its up direction (turn the item to aim
it). A robber in the jet freezes solid; the frozen robber is a block of ice held together from
shards, pushed along by the jet, and it shatters into its shards on the first thing it hits."""
from shared import sprite, burst, v3, ORDER_HAZARD, ORDER_PIECE, ORDER_EFFECT

JET_SPEED = 1 / 0.6   # the freezer gives its particles size × 0.6 s of life: at this speed they reach the jet's end
FROZEN_LAYER = "Frozen"


def jet_particles(name, sprite_name, rate, size, color, color2, angle, order):
    return {"name": name, "position": v3(0, 0.7), "components": [{
        "type": "ParticleSystem", "sprite": sprite_name, "sortingOrder": order,
        "playOnAwake": True, "loop": True, "duration": 2, "emission": True, "rateOverTime": rate,
        "startLifetime": 3, "startSpeed": [JET_SPEED * 0.9, JET_SPEED * 1.05], "startSize": size,
        "startRotation": [0, 360], "angularVelocity": [-60, 60],
        "startColor": color, "startColor2": color2, "randomColor": True,
        "simulationSpace": "Local", "shape": "Cone", "angle": angle, "radius": 0.3,
        "sizeOverLifetimeStart": 0.6, "sizeOverLifetimeEnd": 2.2,
        "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 80}]}


def freezer(name, size, power):
    return {
        "name": name, "tag": "FREEZE", "layer": "Hazards",
        "components": [
            sprite("freezer", ORDER_HAZARD + 2),
            {"type": "BoxCollider2D", "size": [1.45, 1.5], "offset": [0, -0.05]},
            {"type": "Freezer", "size": size, "powerModifier": power},
            {"type": "AudioSource", "clip": "hazard/freezer_hiss_loop", "output": "InGameObstacles",
             "playOnAwake": True, "loop": True, "volume": 0.7},
        ],
        "children": [
            # The frost mist: broad soft puffs that widen and fade along the jet ...
            jet_particles("Mist", "smoke_puff", 16, [0.7, 1.1], "#dff6ffb0", "#9ee8ff90", 10, ORDER_HAZARD + 1),
            # ... with snow glinting inside it.
            jet_particles("Snow", "sparkle", 12, [0.18, 0.32], "#ffffff", "#eafcff", 14, ORDER_HAZARD + 1),
        ],
    }


def frozen_robber():
    """What is left of a robber the freezer caught: made where its hanging body was (the middle of
    the body is the origin here), turned at random."""
    shards = []
    places = [(-0.35, 0.6, 20), (0.35, 0.65, -30), (-0.45, 0, 80), (0.45, -0.05, -70),
              (-0.3, -0.65, 150), (0.3, -0.7, -160), (0, 0.05, 0)]
    for i, (x, y, rot) in enumerate(places):
        shards.append({
            "name": "Shard%d" % (i + 1), "layer": "RobberParts", "position": v3(x, y), "rotation": rot,
            "components": [
                sprite("ice_shard", ORDER_PIECE),
                # Heavy enough that the outward kick of 5 throws it a few units, not off the screen.
                {"type": "Rigidbody2D", "gravityScale": 1, "mass": 0.8, "angularDrag": 0.5},
                {"type": "CapsuleCollider2D", "size": [0.35, 0.6], "friction": 0.4, "bounciness": 0.3},
                {"type": "FixedJoint2D", "connectedBody": "."},
                {"type": "FrozenShard", "lifetime": 1.8},
                {"type": "DestroyOutOfCamera"},
            ]})
    frost = burst("Frost", "smoke_puff", 8, [0.4, 0.7], [1, 2.5], [0.6, 1.0], "#eafcff", "#9ee8ff",
                  size_end=1.8, order=ORDER_EFFECT)["components"][0]
    return {
        "name": "FreezeDeath",
        "layer": FROZEN_LAYER,
        "components": [
            {"type": "Rigidbody2D", "gravityScale": 1, "mass": 1, "angularDrag": 0.3},
            {"type": "BoxCollider2D", "size": [1.3, 1.9], "friction": 0.3},
            {"type": "FrozenDude", "FreezeExplosionParticles": "Effects/IceShatter", "wholePicture": "Ice"},
            {"type": "DestroyOutOfCamera"},
            frost,  # a cold puff as the robber freezes (on the body itself: its children are its shards)
        ],
        "children": [{"name": "Ice", "position": v3(0, 1.04), "components": [sprite("robber_frozen", ORDER_PIECE + 1)]}]
        + shards,
    }


def templates():
    return {
        "Hazards/Freezer": freezer("Freezer", 5.0, 40),
        "Hazards/FreezerShort": freezer("FreezerShort", 3.5, 40),
        "Effects/FreezeDeath": frozen_robber(),
        # A frozen robber shatters: a crack of ice, shards and glitter.
        "Effects/IceShatter": {
            "name": "IceShatter",
            "components": [{"type": "AudioSource", "clip": "hazard/glass_shatter", "output": "InGameObstacles",
                            "playOnAwake": True}],
            "children": [
                burst("Shards", "ice_shard", 5, [0.5, 0.9], [2, 4], [0.35, 0.6], "#ffffff", gravity=1.5, alpha_end=0.2),
                burst("Glitter", "sparkle", 12, [0.3, 0.6], [2, 5], [0.2, 0.35], "#eafcff", "#9ee8ff"),
                burst("Mist", "smoke_puff", 5, [0.4, 0.7], [0.5, 1.5], [0.7, 1.1], "#eafcff", size_end=1.7),
            ],
        },
    }

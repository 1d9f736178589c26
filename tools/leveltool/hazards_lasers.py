"""The factory's machines: saws, burning lasers, switchable lasers (on a timer or turned off by a
lever), levers and tasers. templates() gives {name: template}; shared.all_shared() writes them.

A level places them like any item. A timed laser's timer is set per level through the item's
extra settings, a lever's call through its own (see world2.py):

    ("Hazards/LaserTimed", x, y, degrees, {"components": [{"type": "LaserSwitch", "startInterval": 1.0}]})
    ("Hazards/Lever", x, y, 0, lever_turns_off("LaserSwitchable1"))
"""
from shared import (ORDER_EFFECT, ORDER_HAZARD, audio, burst, sprite, v3)

BEAM_MASK = ["Obstacles", "Robber"]   # what stops a beam (and what the burning one burns)
EMITTER_SCALE = 1.4                   # the emitter pictures, drawn a little larger than 1:1
EMITTER_MOUTH = 0.87                  # from an emitter's centre to where its beam leaves, downwards
LASER_WIDTH = 0.22                    # the switchable beam's core
BURNER_WIDTH = 0.5                    # the burning beam


def _emitter_body(name, sprite_name):
    # The emitter pictures fire along +x; turned by -90 degrees they fire down.
    return {"name": "Body", "rotation": -90, "scale": EMITTER_SCALE,
            "components": [sprite(sprite_name, ORDER_HAZARD + 1)]}


def saw(name, scale):
    return {
        "name": name,
        "tag": "CUT",
        "layer": "Hazards",
        "scale": scale,
        "components": [
            {"type": "CircleCollider2D", "radius": 1.02},
            {"type": "Saw", "rotationTransform": "Blade", "rotationSpeed": -420, "grinderSound": "Grind"},
        ],
        "children": [
            {"name": "Blade", "components": [sprite("saw", ORDER_HAZARD)]},
            audio("Grind", "hazard/saw_loop", "InGameObstacles", loop=True, volume=0.9),
        ],
    }


def burner():
    """A fixed laser that burns every robber it touches, up to the first wall below it."""
    return {
        "name": "LaserBurner",
        "layer": "Hazards",
        "components": [
            {"type": "Laser", "laserWidth": BURNER_WIDTH, "laserOrigin": "Origin",
             "raycastMask": BEAM_MASK, "beamSprite": "Origin/Beam"},
        ],
        "children": [
            _emitter_body("Body", "laser_burner"),
            # The beam runs along the origin's up: turned over, down out of the lens.
            {"name": "Origin", "position": v3(0, -EMITTER_MOUTH), "rotation": 180, "children": [
                {"name": "Beam", "components": [
                    sprite("laser_beam_fixed", ORDER_HAZARD - 1, drawMode="Sliced", size=[BURNER_WIDTH, 0.1])]},
            ]},
            {"name": "Heat", "position": v3(0, -EMITTER_MOUTH), "components": [{
                "type": "ParticleSystem", "sprite": "sparkle", "sortingOrder": ORDER_HAZARD + 2,
                "playOnAwake": True, "loop": True, "duration": 1.0, "rateOverTime": 18,
                "startLifetime": [0.3, 0.5], "startSpeed": [0.6, 1.6], "startSize": [0.2, 0.38],
                "startColor": "#ffc93c", "startColor2": "#fff1a6", "randomColor": True,
                "simulationSpace": "World", "shape": "Circle", "radius": 0.12, "randomDirection": True,
                "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 0.2,
                "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 24}]},
            audio("Hum", "hazard/laser_burn_loop", "InGameObstacles", loop=True, volume=0.35, playOnAwake=True),
        ],
    }


def _end_sparks():
    return {"name": "EndSparks", "components": [{
        "type": "ParticleSystem", "sprite": "sparkle", "sortingOrder": ORDER_EFFECT - 1,
        "playOnAwake": True, "loop": True, "duration": 1.0, "rateOverTime": 40,
        "startLifetime": [0.2, 0.45], "startSpeed": [2.5, 5.0], "startSize": [0.22, 0.42],
        "startColor": "#ff3b5c", "startColor2": "#fff2f4", "randomColor": True, "gravityModifier": 0.6,
        # Sprays back up out of what the beam hits.
        "simulationSpace": "World", "shape": "Cone", "angle": 60, "radius": 0.05,
        "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 0.2,
        "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 48}]}


def _lens_glow():
    return {"name": "Lens", "components": [{
        "type": "ParticleSystem", "sprite": "star_shine", "sortingOrder": ORDER_HAZARD + 2,
        "playOnAwake": True, "loop": True, "duration": 1.0, "rateOverTime": 8,
        "startLifetime": 0.35, "startSpeed": 0, "startSize": [0.5, 0.7], "startRotation": [0, 360],
        "startColor": "#ff3b5c80", "simulationSpace": "Local", "shape": "Point",
        "sizeOverLifetimeStart": 0.6, "sizeOverLifetimeEnd": 1.1,
        "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 8}]}


def switchable(name, timer):
    """A laser that can be turned off: by its own timer when `timer`, otherwise by a bound call."""
    components = [
        {"type": "LaserParticles", "particles": ["Beam/EndSparks", "Beam/Lens"]},
        {"type": "LaserBehaviour", "maxDistance": 40, "particles": ".", "PerformExplosion": False,
         "beamTransform": "Beam", "beamBegin": "Beam", "beamSpriteRenderer": "Beam/Core",
         "shineSpriteRenderer": "Beam/Shine", "laserEndParticles": "Beam/EndSparks",
         "interactionAudio": "Audio/Burn", "idleAudio": "Audio/Hum", "raycastMask": BEAM_MASK},
    ]
    if timer:
        components.append({"type": "LaserSwitch", "startInterval": 0, "activeTime": 1.5, "inactiveTime": 1.5,
                           "enableOnStart": True})
    return {
        "name": name,
        "layer": "Hazards",
        "components": components,
        "children": [
            _emitter_body("Body", "laser_emitter"),
            {"name": "Beam", "position": v3(0, -EMITTER_MOUTH), "children": [
                {"name": "Core", "components": [
                    sprite("laser_beam_down", ORDER_HAZARD - 1, drawMode="Sliced", size=[LASER_WIDTH, 0])]},
                {"name": "Shine", "components": [
                    sprite("laser_shine", ORDER_HAZARD - 2, drawMode="Sliced", size=[1.0, 0], material="Additive")]},
                _end_sparks(),
                _lens_glow(),
            ]},
            {"name": "Audio", "children": [
                audio("Hum", "hazard/laser_hum_loop", "InGameObstacles", loop=True, volume=0.6),
                audio("Burn", "hazard/laser_burn_loop", "InGameObstacles", loop=True, volume=0.9),
            ]},
        ],
    }


LEVER_SCALE = 1.4
LEVER_TRIGGER = (2.4, 2.6)   # where a passing robber throws the lever: the arm's sweep and above


def lever():
    """A one-shot lever on a floor: the first robber that brushes it throws it."""
    return {
        "name": "Lever",
        "layer": "Hazards",
        "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": list(LEVER_TRIGGER), "offset": [0, 1.3]},
            {"type": "AudioSource", "clip": "hazard/switch", "output": "InGameObstacles", "playOnAwake": False},
            {"type": "Switch", "leverTransform": "Arm", "leverRotationMinMax": [40, -40],
             "leverRenderer": "Arm", "baseRenderer": "Base",
             "switchedBaseSprite": "lever_base_on", "switchedLeverSprite": "lever_arm_on"},
        ],
        "children": [
            {"name": "Arm", "position": v3(0, 0.03), "scale": LEVER_SCALE,
             "components": [sprite("lever_arm", ORDER_HAZARD)]},
            {"name": "Base", "scale": LEVER_SCALE, "components": [sprite("lever_base", ORDER_HAZARD + 1)]},
        ],
    }


def lever_turns_off(*targets):
    """A lever item's extra settings: throwing it turns each of the switchable lasers `targets` off."""
    return {"components": [{"type": "Switch", "OnChangeState": [
        {"target": target, "component": "LaserBehaviour", "method": "DisableLaser"} for target in targets]}]}


def taser():
    """Two live prongs with an arc between them: a robber touching any of it is shocked."""
    return {
        "name": "Taser",
        "tag": "ELECTRIC_SHOCK",
        "layer": "Hazards",
        "components": [
            {"type": "BoxCollider2D", "size": [1.95, 1.3], "offset": [0, 0.7]},
            {"type": "Taser", "HitPartciles": "Effects/TaserSparks", "robberLayer": ["Robber"]},
        ],
        "children": [
            {"name": "Body", "components": [sprite("taser", ORDER_HAZARD)]},
            # The arc between the prong tips (at 1.26 units apart, 1.3 above the foot).
            {"name": "Arc", "position": v3(0, 1.33), "components": [
                sprite("taser_arc", ORDER_HAZARD + 1, drawMode="Sliced", size=[1.2, 0.5],
                       material={"shader": "ElectricArc", "floats": {"_Speed": 1.4}})]},
            audio("Buzz", "hazard/electric_buzz_loop", "InGameObstacles", loop=True, volume=0.3, playOnAwake=True),
        ],
    }


def taser_sparks():
    sparks = burst("Sparks", "sparkle", 18, [0.25, 0.5], [3, 7], [0.2, 0.4], "#fff36a", "#5cf2ff", radius=0.1)
    flash = burst("Flash", "star_shine", 1, 0.2, 0, 1.4, "#fff36aff", size_end=1.6, radius=0.01)
    return {
        "name": "TaserSparks",
        "components": sparks["components"] + [
            {"type": "AudioSource", "clip": "hazard/taser_zap", "output": "InGameObstacles", "playOnAwake": True}],
        "children": [flash],
    }


def templates():
    return {
        "Hazards/Saw": saw("Saw", 1.0),
        "Hazards/SawLarge": saw("SawLarge", 1.5),
        "Hazards/LaserBurner": burner(),
        "Hazards/LaserTimed": switchable("LaserTimed", True),
        "Hazards/LaserSwitchable": switchable("LaserSwitchable", False),
        "Hazards/Lever": lever(),
        "Hazards/Taser": taser(),
        "Effects/TaserSparks": taser_sparks(),
    }

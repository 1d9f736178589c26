"""Crushers, toxic pipes and electric walls: the templates of world 3's machines.

Crusher: the template's position is the middle of its ceiling mount; the head slams straight down
(turn the level item to aim it elsewhere). CRUSHER_REACH gives where the teeth end, at rest and
out, so that a level can put a floor under them.
Toxic pipe: the position is the nozzle's mouth; the pipe comes in from the left.
Electric wall: the position is the wall's middle; each kind lists its posts in WALLS.
"""
from shared import ORDER_EFFECT, ORDER_HAZARD, audio, sprite, v3

PX = 54.0                 # picture pixels per world unit
HEAD_PIVOT_DOWN = 1.85    # from the mount's middle down to the head's middle, at rest
HEAD_TEETH = 1.07         # from the head's middle down to its teeth
PISTON_BASE = (0.5, 0.55)  # the piston's length and thickness at rest
PISTON_TOP = 0.4          # the piston comes out of the mount this far below its middle

# Each crusher: (reach in units, moving time, held out, held in, first extra wait, starts out).
CRUSHERS = {
    "Hazards/Crusher": (3.0, 0.3, 0.6, 2.4, 0.0, False),
    "Hazards/CrusherLate": (3.0, 0.3, 0.6, 2.4, 1.5, False),
    "Hazards/CrusherFast": (3.0, 0.25, 0.5, 1.6, 0.0, False),
    "Hazards/CrusherShort": (2.0, 0.25, 0.4, 1.3, 0.3, False),
}


def crusher_reach(name):
    """How far below the template's position its teeth are: (at rest, out)."""
    size = CRUSHERS[name][0]
    rest = HEAD_PIVOT_DOWN + HEAD_TEETH
    return rest, rest + size


def crusher(name):
    size, moving, active, inactive, start, out = CRUSHERS[name]
    # Everything below "Arm" is laid out in the arm's own space, whose -x points down: the
    # pictures that must stand upright are turned back by -90 degrees.
    upright = -90
    dust = {
        "name": "Dust", "position": v3(-HEAD_TEETH, 0), "rotation": -90,
        "components": [{
            "type": "ParticleSystem", "sprite": "smoke_puff", "sortingOrder": ORDER_EFFECT - 1,
            "playOnAwake": False, "loop": False, "duration": 0.3, "emission": True, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 10}], "startLifetime": [0.4, 0.7], "startSpeed": [1.5, 3.5],
            "startSize": [0.5, 0.9], "startRotation": [0, 360], "angularVelocity": [-90, 90],
            "startColor": "#f3f0ea", "startColor2": "#ada69c", "randomColor": True, "drag": 3,
            "simulationSpace": "World", "shape": "Edge", "radius": 1.0, "randomDirection": True,
            "sizeOverLifetimeStart": 0.6, "sizeOverLifetimeEnd": 1.6,
            "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 40},
            {"type": "ParticleSystemDetacher"}],
    }
    grit = {
        "name": "Grit", "position": v3(-HEAD_TEETH, 0), "rotation": -90,
        "components": [{
            "type": "ParticleSystem", "sprite": "sparkle", "sortingOrder": ORDER_EFFECT,
            "playOnAwake": False, "loop": False, "duration": 0.2, "emission": True, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 8}], "startLifetime": [0.25, 0.45], "startSpeed": [3, 6],
            "startSize": [0.15, 0.3], "startColor": "#fff1a6", "startColor2": "#ffffff", "randomColor": True,
            "gravityModifier": 1.0, "simulationSpace": "World", "shape": "Edge", "radius": 1.0,
            "randomDirection": True, "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 0.3,
            "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 24},
            {"type": "ParticleSystemDetacher"}],
    }
    slaps = [
        {"name": n, "position": v3(-HEAD_TEETH - 0.1, s * 1.0),
         # Drawn large: a slap peaks at half its size and half its opacity.
         "components": [sprite("crusher_slap_1", ORDER_EFFECT + 1, pixelsPerUnit=28)]}
        for n, s in (("UpperSlap", 1), ("LowerSlap", -1))
    ]
    head = {
        "name": "Head", "tag": "CRUSH", "layer": "Hazards", "position": v3(-HEAD_PIVOT_DOWN, 0),
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            # The slam face is this box's -x side (the teeth).
            {"type": "BoxCollider2D", "size": [1.95, 1.8], "isTrigger": True},
        ],
        "children": [
            {"name": "Picture", "rotation": upright, "components": [sprite("crusher", ORDER_HAZARD + 1)]},
            dust, grit,
        ] + slaps,
    }
    arm = {
        "name": "Arm", "rotation": 90,
        "components": [
            {"type": "CrusherBehaviour", "PistonSR": "Arm/Piston", "HeadRB": "Arm/Head",
             "slamAudio": "Arm/Audio/Slam", "moveAudio": "Arm/Audio/Move",
             "enableOnStart": out, "startInterval": start, "activeTime": active, "inActiveTime": inactive,
             "movingTime": moving, "size": size,
             "CrusherActivated": [
                 {"target": "Arm/Head/Dust", "component": "ParticleSystemDetacher", "method": "PlayParticles"},
                 {"target": "Arm/Head/Grit", "component": "ParticleSystemDetacher", "method": "PlayParticles"}]},
            {"type": "CrusherPartciles", "upperSlap": "Arm/Head/UpperSlap", "lowerSlap": "Arm/Head/LowerSlap",
             "upperSlapsSprites": ["crusher_slap_1", "crusher_slap_2"],
             "lowerSlapsSprites": ["crusher_slap_2", "crusher_slap_1"],
             "animationTime": 0.3, "castCollider": "Arm/Head", "castLayer": ["Hazards"]},
        ],
        "children": [
            {"name": "Piston", "position": v3(-PISTON_TOP, 0),
             "components": [sprite("crusher_piston", ORDER_HAZARD, drawMode="Tiled",
                                   size=[PISTON_BASE[0], PISTON_BASE[1]])]},
            head,
            {"name": "Mount", "rotation": upright, "components": [sprite("crusher_mount", ORDER_HAZARD + 2)]},
            {"name": "Audio", "children": [
                audio("Slam", "hazard/crusher_slam", "InGameObstacles"),
                audio("Move", "hazard/crusher_move", "InGameObstacles", volume=0.7),
            ]},
        ],
    }
    return {"name": name.split("/")[-1], "children": [arm]}


# Each pipe: (seconds of a burst, seconds of the pause, drops' start speed, without pause).
PIPES = {
    "Hazards/ToxicPipe": (1.2, 2.4, 2.0, False),
    "Hazards/ToxicPipeLong": (2.4, 1.6, 2.0, False),
    "Hazards/ToxicPipeSteady": (1.0, 0.0, 2.0, True),
    "Hazards/ToxicPipeQuick": (1.2, 1.2, 2.0, False),
}


def toxic_pipe(name):
    duration, interval, speed, steady = PIPES[name]
    drops = {
        "type": "ParticleSystem", "sprite": "acid_drop", "sortingOrder": ORDER_HAZARD - 1,
        "playOnAwake": False, "loop": False, "duration": duration, "emission": True, "rateOverTime": 26,
        "startLifetime": [1.5, 1.7], "startSpeed": speed, "startSize": [0.45, 0.6],
        "startRotation": 0, "startColor": "#ffffff", "startColor2": "#dcff9a", "randomColor": True,
        "gravityModifier": 0.8, "simulationSpace": "World", "shape": "Cone", "angle": 4, "radius": 0.12,
        "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 0.8, "maxParticles": 80,
        "collision": True, "collidesWith": ["Robber", "Obstacles", "Platforms", "Default"],
        "bounce": 0, "lifetimeLoss": 1, "radiusScale": 0.4,
    }
    splash = {
        "type": "ParticleSystem", "sprite": "acid_drop", "sortingOrder": ORDER_EFFECT,
        "playOnAwake": True, "loop": True, "duration": 1, "emission": True, "rateOverTime": 0,
        "startLifetime": [0.3, 0.5], "startSpeed": [1.5, 3.2], "startSize": [0.22, 0.36],
        "startRotation": [-30, 30], "startColor": "#ffffff", "startColor2": "#9be33c", "randomColor": True,
        "gravityModifier": 1.0, "simulationSpace": "World", "shape": "Cone", "angle": 55, "radius": 0.1,
        "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 0.4,
        "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff40", "maxParticles": 60,
    }
    return {
        "name": name.split("/")[-1],
        "components": [sprite("toxic_pipe", ORDER_HAZARD)],
        "children": [
            # The cone points along its object's +y: turned round, the drops fall from the mouth.
            {"name": "Nozzle", "rotation": 180, "components": [
                drops,
                {"type": "ToxicPipe", "part": "Nozzle", "FloodDuration": duration, "FloodInterval": interval,
                 "FloodStrenght": speed, "ContinuousFlood": steady,
                 "startAcidAudio": "Nozzle/Audio/Start", "acidLoopAudio": "Nozzle/Audio/Loop", "loopVolumeTime": 0.3,
                 "splash": "Nozzle/Splash", "splashCount": 3},
            ], "children": [
                # Not played with the drops (its rate is 0): it bursts where a drop lands.
                {"name": "Splash", "rotation": 180, "components": [splash]},
                {"name": "Audio", "children": [
                    audio("Start", "hazard/acid_start", "InGameObstacles"),
                    audio("Loop", "hazard/acid_loop", "InGameObstacles", loop=True),
                ]},
            ]},
        ],
    }


# Each wall: (posts in the wall's own space, closed, segment kind).
WALLS = {
    "Hazards/ElectricWall": ([(0, -2.0), (0, 2.0)], False, "Steady"),
    "Hazards/ElectricWallLong": ([(0, -3.0), (0, 0), (0, 3.0)], False, "Steady"),
    "Hazards/ElectricWallCorner": ([(-2.0, 1.5), (-2.0, -1.5), (2.0, -1.5)], False, "Steady"),
    "Hazards/ElectricWallBlink": ([(0, -2.25), (0, 2.25)], False, "Blink"),
    "Hazards/ElectricWallBlinkLong": ([(-3.0, 0), (0, 0.6), (3.0, 0)], False, "Blink"),
}
# Each segment kind: (starts off, blinks, first extra wait, seconds on, seconds off).
SEGMENTS = {
    "Steady": (False, False, 0.0, 1.0, 1.0),
    "Blink": (True, True, 0.6, 2.0, 1.6),
}
POST_RADIUS = 0.32


def wall_segment(kind):
    off, blinks, wait, on_time, off_time = SEGMENTS[kind]
    return {
        "name": "Segment",
        "components": [{
            "type": "ElectricWallSegment", "circleSize": POST_RADIUS, "startDisabled": off,
            "changeActiveState": blinks, "startWait": wait, "activeTime": on_time, "inactiveTime": off_time,
            "startTransform": "Start", "endTransform": "End",
            "startLeftSprite": "Start/Free", "startMiddleSprite": "Start/Joint", "electricity": "Arc"}],
        "children": [
            {"name": "Start", "children": [
                {"name": "Free", "scale": 1.4, "components": [sprite("electric_post", ORDER_HAZARD + 2)]},
                {"name": "Joint", "scale": 1.4, "components": [sprite("electric_joint", ORDER_HAZARD + 2)]},
            ]},
            {"name": "End", "scale": 1.4, "components": [sprite("electric_post", ORDER_HAZARD + 2)]},
            {"name": "Arc", "components": [
                sprite("electric_arc", ORDER_HAZARD + 1, drawMode="Tiled", size=[1.0, 1.25],
                       material={"shader": "ElectricArc", "floats": {"_Speed": 0.6, "_Glow": 0.35}})]},
        ],
    }


def electric_wall(name):
    points, closed, kind = WALLS[name]
    return {
        "name": name.split("/")[-1],
        "components": [
            {"type": "ElectricWall", "segmentTemplate": "Hazards/ElectricWallSegment" + kind, "closed": closed,
             "killMask": ["Robber"], "killAreaSize": 0.25, "endAreaOffset": 0.2, "middleAreaOffset": 0.1,
             "points": [[x, y] for x, y in points]},
            # The segments' switching-on sound.
            {"type": "AudioSource", "clip": "hazard/electric_on", "output": "InGameObstacles", "playOnAwake": False},
        ],
        "children": [
            {"name": "Buzz", "components": [
                {"type": "AudioSource", "clip": "hazard/electric_buzz_loop", "output": "InGameObstacles",
                 "playOnAwake": True, "loop": True, "volume": 0.5}]},
        ],
    }


def templates():
    t = {}
    for name in CRUSHERS:
        t[name] = crusher(name)
    for name in PIPES:
        t[name] = toxic_pipe(name)
    for kind in SEGMENTS:
        t["Hazards/ElectricWallSegment" + kind] = wall_segment(kind)
    for name in WALLS:
        t[name] = electric_wall(name)
    return t

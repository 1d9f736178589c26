"""Marrowby's moving pieces: blocks that walk a rail or a ring, pendulums with a blade or a
wrecking ball, rotating arms with a saw at the end, and jelly blocks that slow robbers down or
speed them up. None of them is on the "Obstacles" layer: the rope never bends around a piece
that moves; the player has to time the robbers past it or route the rope where it cannot reach."""
from shared import sprite, burst, v3, ORDER_HAZARD, ORDER_EFFECT

ORDER_TRACK = 8           # rails and rings, behind the platforms and robbers
SPLASH_CLIPS = ["props/jelly_splash_1", "props/jelly_splash_2", "props/jelly_splash_3"]


def block(name, path_components, track, speed, walk, start):
    """A steel-and-ice block (deadly: it crushes) walking the path of the piece's own object,
    from `start` (a share of the path's length) on."""
    return {
        "name": name,
        "components": [{"type": "VertexPath"}] + path_components,
        "children": [track, {
            "name": "Block", "tag": "CRUSH", "layer": "Hazards",
            "components": [
                sprite("mover_block", ORDER_HAZARD),
                {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                {"type": "BoxCollider2D", "size": [1.9, 1.9]},
                {"type": "PathWalker", "path": ".", "walkType": walk, "moveSpeed": speed,
                 "startPositionPercent": start},
            ],
        }],
    }


def line_block(name, length, vertical, speed, start=0):
    half = length / 2
    points = [[0, -half], [0, half]] if vertical else [[-half, 0], [half, 0]]
    rail = {"name": "Rail", "rotation": 90 if vertical else 0,
            "components": [sprite("mover_rail", ORDER_TRACK, drawMode="Sliced", size=[length + 0.6, 0.37])]}
    return block(name, [{"type": "LinearPathCreator", "points": points}], rail, speed, "Reverse", start)


def circle_block(name, radius, speed, start=0):
    ring = {"name": "Ring", "scale": round(radius / 2.5, 4), "components": [sprite("mover_ring", ORDER_TRACK)]}
    creator = {"type": "CirclePathCreator", "arcAngle": 360, "startAngle": 90, "radius": radius, "resolution": 32}
    return block(name, [creator], ring, speed, "Loop", start)


def swinging(name, rod_length, angle_range, speed, start, end_piece, full=False):
    """A rod hanging from a bolt, turned by a Pendulum; `end_piece` hangs at its far end."""
    return {
        "name": name,
        "components": [{"type": "Pendulum", "rotationPart": "Pivot", "rodRenderer": "Pivot/Rod",
                        "rodEnd": "Pivot/RodEnd", "rodLength": rod_length, "angleRange": angle_range,
                        "rotationSpeed": speed, "startPosition": start, "fullCircle": full}],
        "children": [
            {"name": "Mount", "components": [sprite("pendulum_pivot", ORDER_HAZARD + 3)]},
            {"name": "Pivot", "layer": "Hazards",
             "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}],
             "children": [
                 {"name": "Rod", "position": v3(0, -rod_length / 2),
                  "components": [sprite("rod", ORDER_HAZARD - 1, drawMode="Sliced", size=[0.3, rod_length])]},
                 {"name": "RodEnd", "position": v3(0, -rod_length), "children": [end_piece]},
             ]},
        ],
    }


def blade():
    return {"name": "Blade", "tag": "CUT", "layer": "Hazards", "position": v3(0, 0.1),
            "components": [sprite("pendulum_blade", ORDER_HAZARD),
                           {"type": "PolygonCollider2D",
                            "points": [[-1.15, -0.3], [1.15, -0.3], [0.6, -1.05], [0, -1.3], [-0.6, -1.05]]}]}


def ball():
    stuck = []
    for side, (x, y, rot) in (("Top", (0, 1.0, 0)), ("Bottom", (0, -1.0, 180)),
                              ("Right", (1.0, 0, -90)), ("Left", (-1.0, 0, 90))):
        stuck.append({"name": "Stuck" + side, "position": v3(x, y), "rotation": rot,
                      "components": [sprite("ball_stuck_robber", ORDER_HAZARD + 1)]})
    return {"name": "Ball", "tag": "CRUSH", "layer": "Hazards", "position": v3(0, -1.3),
            "components": [sprite("wrecking_ball", ORDER_HAZARD),
                           {"type": "CircleCollider2D", "radius": 1.0},
                           {"type": "StickToBall", "BloodSplatter": "Effects/BallSplat",
                            "stickSRs": ["Pivot/RodEnd/Ball/Stuck" + s for s in ("Top", "Bottom", "Right", "Left")]}],
            "children": stuck}


def arm(name, length, rotator):
    """A beam on a hub with a spinning saw at its end; the whole arm cuts."""
    return {
        "name": name,
        "children": [
            {"name": "Arm", "tag": "CUT", "layer": "Hazards",
             "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, dict({"type": "Rotator"}, **rotator)],
             "children": [
                 {"name": "Beam", "tag": "CUT", "layer": "Hazards", "position": v3(length / 2, 0),
                  "components": [sprite("arm_beam", ORDER_HAZARD - 1, drawMode="Sliced", size=[length + 0.5, 0.52]),
                                 {"type": "BoxCollider2D", "size": [length, 0.42]}]},
                 {"name": "Saw", "tag": "CUT", "layer": "Hazards", "position": v3(length, 0), "scale": 0.7,
                  "components": [sprite("saw", ORDER_HAZARD),
                                 {"type": "CircleCollider2D", "radius": 1.1},
                                 {"type": "RotateConstant", "minRotation": -420, "maxRotation": -300,
                                  "rotateAxis": [0, 0, 1]}]},
             ]},
            {"name": "Hub", "components": [sprite("arm_hub", ORDER_HAZARD + 2)]},
        ],
    }


def jelly(name, picture, slows, value, tint):
    # Blobs thrown up as a robber plunges in (played by the JellyProp, not on awake).
    splash = burst("Splash", "jelly_blob", 9, [0.35, 0.6], [2.5, 4.5], [0.25, 0.45], tint, "#ffffff",
                   gravity=1.2, alpha_end=0.3, radius=0.4, order=ORDER_EFFECT)
    splash["components"][0]["playOnAwake"] = False
    return {
        "name": name, "layer": "Hazards",
        "components": [
            sprite(picture, ORDER_HAZARD - 3, "#ffffffcc"),  # over the robbers inside, under the saws
            {"type": "BoxCollider2D", "isTrigger": True, "size": [2.8, 1.7], "offset": [0, -0.05]},
            {"type": "AudioSource", "clip": SPLASH_CLIPS[0], "output": "InGameObstacles", "playOnAwake": False},
            {"type": "JellyProp", "DecreasesSpeed": slows, "effectValue": value, "splashClips": SPLASH_CLIPS,
             "splashParticles": "Splash"},
            {"type": "Animator", "controller": "Jelly"},
        ],
        "children": [
            splash,
            {"name": "Bubbles", "components": [{
                "type": "ParticleSystem", "sprite": "jelly_blob", "sortingOrder": ORDER_HAZARD + 1,
                "playOnAwake": True, "loop": True, "duration": 2, "emission": True, "rateOverTime": 2.5,
                "startLifetime": [0.8, 1.2], "startSpeed": [0.3, 0.6], "startSize": [0.12, 0.22],
                "startColor": "#ffffffaa", "simulationSpace": "Local", "shape": "Edge", "radius": 1.1,
                "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 0.5,
                "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 8}],
             "position": v3(0, -0.6)},
        ],
    }


def effects():
    return {
        # A robber flattened onto the wrecking ball: a poof, stars and a deep thud.
        "Effects/BallSplat": {
            "name": "BallSplat",
            "components": [{"type": "AudioSource", "clip": "hazard/wrecking_ball_thud", "output": "InGameObstacles",
                            "playOnAwake": True}],
            "children": [
                burst("Poof", "blood_free_splat", 1, 0.4, 0, 1.3, "#ffffff", size_end=1.4, radius=0.01),
                burst("Stars", "sparkle", 8, [0.35, 0.6], [2, 4], [0.25, 0.4], "#fff1a6", "#ffffff"),
            ],
        },
    }


def templates():
    t = {
        "Movers/BlockLine": line_block("BlockLine", 5.0, False, 2.5),
        "Movers/BlockLineUp": line_block("BlockLineUp", 5.0, True, 2.5),
        "Movers/BlockCircle": circle_block("BlockCircle", 2.5, 3.0),
        # The same blocks starting further along their track: the first group of robbers sent
        # gets by before the block comes round to the rope.
        "Movers/BlockLineAhead": line_block("BlockLineAhead", 5.0, False, 2.5, 0.6),
        "Movers/BlockCircleAhead": circle_block("BlockCircleAhead", 2.5, 3.0, 0.3),
        "Movers/PendulumBlade": swinging("PendulumBlade", 3.5, 60, 1.6, 0, blade()),
        "Movers/WreckingBall": swinging("WreckingBall", 4.0, 50, 1.4, 1, ball()),
        "Movers/ArmSwing": arm("ArmSwing", 4.0, {"arcAngle": 55, "startAngle": 0, "rotationSpeed": 45}),
        "Movers/ArmSpin": arm("ArmSpin", 3.2, {"fullCircle": True, "rotationSpeed": 60}),
        "Movers/JellySlow": jelly("JellySlow", "jelly_slow", True, 0.5, "#8fb0ff"),
        "Movers/JellyFast": jelly("JellyFast", "jelly_fast", False, 0.6, "#ff9ccf"),
    }
    t.update(effects())
    return t

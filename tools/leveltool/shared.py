"""The shared pieces of Marrowby's levels: robbers, platforms, rope, obstacles, hazards, crown."""
import importlib
import math

TINT = "#b8c6ff"          # world 1 (rooftops at night): obstacles and platforms
INK = "#1d1b2f"
ROPE = "#f3e2c0"

# Sorting orders (all on the Default sorting layer). The robbers on the rope take the orders
# 150 and below (the start platform gives each one its own, the first in front), so that
# obstacles and hazards, drawn above them, hide a robber that slides close by or over a
# wall top instead of letting it seem to pass through the piece; a robber's fall, pieces
# and poofs are drawn over everything it meets.
ORDER_PLATFORM = 10
ORDER_TARGET = 11
ORDER_HOOK_FASTENED = 12   # the fastened hook hangs behind the finish crowd and the arriving robbers
ORDER_FINISH_CROWD = 17    # its back rows (up to five) stay above the fastened hook
ORDER_BAR = 40
ORDER_ROPE = 90
ORDER_HANDLE = 100
ORDER_ROBBER = 150         # the first robber's body; the later ones count down from it
ORDER_CROWN = 152          # a carried crown sits on its robber's head, and so behind walls
ORDER_OBSTACLE = 155
ORDER_HAZARD = 160
ORDER_PIECE = 175
ORDER_EFFECT = 180
ORDER_HOOK = 220           # the hook being dragged, over everything
ORDER_TUTORIAL_HAND = 225  # the tutorial's hands, over the hook they show how to drag

# Where the rope begins on the start platform and ends on the finish platform, from the
# platform's position (the middle of its walking surface). A robber hangs about 2.7 units
# below the rope, so at these heights it stands on the platform when it leaves and arrives.
ROPE_START = (2.55, 2.35)
ANCHOR = (-0.75, 2.45)
CROWD_DARKENING = 0.35     # each row further back in a crowd this much darker: the rows stay apart
START_AREA = 3.6           # radius of the touch area around the start platform's position
MARKER_OUT = 0.35          # corner markers sit this far out from each corner, diagonally


def v3(x, y, z=0):
    return [round(x, 4), round(y, 4), z]


def sprite(name, order, color=None, **extra):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}
    if color:
        c["color"] = color
    c.update(extra)
    return c


def audio(name, clip, output, **extra):
    c = {"type": "AudioSource", "clip": clip, "output": output, "playOnAwake": False}
    c.update(extra)
    return {"name": name, "components": [c]}


def burst(name, sprite_name, count, lifetime, speed, size, color, color2=None, gravity=0.0, space="World",
          size_end=1.0, alpha_end=0.0, radius=0.2, order=ORDER_EFFECT, duration=None):
    ps = {
        "type": "ParticleSystem", "sprite": sprite_name, "sortingOrder": order,
        "playOnAwake": True, "loop": False, "duration": duration or max(lifetime if isinstance(lifetime, float) else lifetime[1], 0.2),
        "emission": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": count}],
        "startLifetime": lifetime, "startSpeed": speed, "startSize": size,
        "startRotation": [0, 360], "angularVelocity": [-90, 90],
        "startColor": color, "gravityModifier": gravity, "drag": 1.5,
        "simulationSpace": space, "shape": "Circle", "radius": radius, "randomDirection": True,
        "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": size_end,
        "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff%02x" % int(alpha_end * 255),
        "maxParticles": 64,
    }
    if color2:
        ps["startColor2"] = color2
        ps["randomColor"] = True
    return {"name": name, "components": [ps]}


# ---------------------------------------------------------------- effects of a death

def effect_templates():
    t = {}
    # A comic poof where a robber breaks up: the splat picture popping, plus a few puffs.
    t["Effects/Poof"] = {
        "name": "Poof",
        "children": [
            burst("Splat", "blood_free_splat", 1, 0.45, 0, 1.6, "#ffffff", size_end=1.5, alpha_end=0.0, radius=0.01),
            burst("Puffs", "smoke_puff", 6, [0.4, 0.7], [1.5, 3], [0.6, 1.0], "#f3f0ea", "#d6d1c8", size_end=1.6),
        ],
    }
    t["Effects/AcidPoof"] = {
        "name": "AcidPoof",
        "children": [
            burst("Splat", "blood_free_splat", 1, 0.45, 0, 1.6, "#dcff9a", size_end=1.5),
            burst("Drops", "acid_drop", 8, [0.5, 0.8], [2, 4], [0.5, 0.8], "#ffffff", gravity=1.0, alpha_end=0.3),
        ],
    }
    # Traces follow each flying piece.
    def trace(name, sprite_name, color, color2, rate, size, life, puff_count):
        ps = {
            "type": "ParticleSystem", "sprite": sprite_name, "sortingOrder": ORDER_PIECE - 1,
            "playOnAwake": True, "loop": False, "duration": 0.8,
            "emission": True, "rateOverTime": rate, "bursts": [{"time": 0, "count": puff_count}],
            "startLifetime": life, "startSpeed": [0.2, 0.8], "startSize": size,
            "startRotation": [0, 360], "startColor": color, "startColor2": color2, "randomColor": True,
            "simulationSpace": "World", "shape": "Circle", "radius": 0.15, "randomDirection": True,
            "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 0.3,
            "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 48,
        }
        return {"name": name, "components": [ps]}
    t["Effects/DustTrace"] = trace("DustTrace", "smoke_puff", "#f3f0ea", "#d6d1c8", 18, [0.25, 0.45], [0.3, 0.5], 2)
    t["Effects/StarTrace"] = trace("StarTrace", "sparkle", "#fff1a6", "#ffffff", 14, [0.2, 0.35], [0.3, 0.5], 3)
    t["Effects/CactusTrace"] = trace("CactusTrace", "sparkle", "#a6e68a", "#ffffff", 14, [0.2, 0.35], [0.3, 0.5], 3)
    t["Effects/FireTrace"] = trace("FireTrace", "smoke_puff", "#ffc93c", "#ee4b4f", 24, [0.3, 0.5], [0.3, 0.5], 3)
    t["Effects/AcidTrace"] = trace("AcidTrace", "sparkle", "#9be33c", "#dcff9a", 18, [0.2, 0.35], [0.3, 0.5], 2)
    # Whole-robber deaths of hazards that come in later worlds.
    # They are made at the robber's grip on the rope: their bursts sit on the hanging body.
    body = v3(0, -1.55)
    t["Effects/LaserDeath"] = {
        "name": "LaserDeath",
        "children": [{"name": "Body", "position": body, "children": [
            burst("Flash", "star_shine", 1, 0.3, 0, 2.2, "#ff3b5cff", size_end=1.5, radius=0.01),
            burst("Smoke", "smoke_puff", 10, [0.5, 0.9], [1, 3], [0.6, 1.1], "#2c2946", "#535b73", size_end=1.8,
                  radius=0.5),
            burst("Sparks", "sparkle", 14, [0.3, 0.5], [3, 6], [0.2, 0.4], "#ff3b5c", "#fff2f4", radius=0.5),
        ]}],
    }
    t["Effects/ElectricDeath"] = {
        "name": "ElectricDeath",
        "children": [{"name": "Body", "position": body, "children": [
            burst("Flash", "star_shine", 1, 0.3, 0, 2.2, "#fff36aff", size_end=1.5, radius=0.01),
            burst("Sparks", "sparkle", 18, [0.3, 0.6], [3, 7], [0.25, 0.45], "#fff36a", "#5cf2ff", radius=0.5),
            burst("Smoke", "smoke_puff", 5, [0.5, 0.8], [0.5, 1.5], [0.6, 1.0], "#535b73", size_end=1.6, radius=0.5),
        ]}],
    }
    # The frozen robber (Effects/FreezeDeath) comes with the freezers (hazards_freezer.py).
    return t


def piece_template(name, bleeding):
    children = []
    if bleeding:
        # No gore in this game: a knocked piece sends up a puff of dust.
        children.append({"name": "Dust", "components": [{
            "type": "ParticleSystem", "sprite": "smoke_puff", "sortingOrder": ORDER_PIECE - 1,
            "playOnAwake": False, "loop": False, "duration": 0.3, "emission": True, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 3}], "startLifetime": [0.3, 0.5], "startSpeed": [0.5, 1.5],
            "startSize": [0.3, 0.5], "startColor": "#f3f0ea", "simulationSpace": "World",
            "shape": "Circle", "radius": 0.1, "randomDirection": True,
            "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 1.5,
            "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 12}]})
    return {
        "name": name,
        "layer": "RobberParts",
        "components": [
            sprite("robber_piece_torso", ORDER_PIECE),
            {"type": "BoxCollider2D", "friction": 0.6, "bounciness": 0.2},
            {"type": "Rigidbody2D", "gravityScale": 1, "angularDrag": 0.5},
            {"type": "RobberSlicedPart", **({"bloodParticles": "Dust"} if bleeding else {}), "collisionSpeedThreshold": 3},
            {"type": "DestroyOutOfCamera"},
        ],
        "children": children,
    }


PIECES_FULL = ["robber_piece_head", "robber_piece_torso", "robber_piece_arm", "robber_piece_arm",
               "robber_piece_leg", "robber_piece_leg", "robber_piece_sack"]
PIECES_SHORT = ["robber_piece_head", "robber_piece_torso", "robber_piece_arm", "robber_piece_leg",
                "robber_piece_sack"]


def death_set(cause):
    return {"cause": cause, "SetLists": [
        {"spriteSet": PIECES_FULL, "spriteType": "whole"},
        {"spriteSet": PIECES_SHORT, "spriteType": "light"},
    ]}


def robber_template():
    return {
        "name": "Robber",
        "layer": "Robber",
        "components": [
            # Dynamic (without gravity) so that contacts with the static hazards are reported;
            # the robber is placed on the rope every frame by its LineFollowerBehaviour.
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "freezeRotation": True},
            {"type": "CapsuleCollider2D", "size": [0.5, 1.9], "offset": [0, -1.55]},
            {"type": "LineFollowerBehaviour"},
            {"type": "RobberStateManager",
             "lineFollower": ".",
             "deathAudio": "DeathAudio",
             "piecesOrigin": "PiecesOrigin",
             "FireDeathSprites": death_set("FIRE"),
             "FallDeathSprites": death_set("FALL"),
             "CrushDeathSprites": death_set("CRUSH"),
             "CutDeathSprites": death_set("CUT"),
             "CactusDeathSprites": death_set("CACTUS"),
             "AcidDeathSprites": death_set("TOXIC"),
             "SpikeWallDeathSprites": death_set("SPIKE"),
             "LaserDeathTemplate": "Effects/LaserDeath",
             "ElectricShockDeathTemplate": "Effects/ElectricDeath",
             "FreezeDeathTemplate": "Effects/FreezeDeath"},
            {"type": "CollectableManager", "slot": "Slot"},
            {"type": "Explodable",
             "onExplode": [{"target": ".", "component": "RobberStateManager", "method": "OnExplosion"}]},
            {"type": "LaserEffector",
             "OnLaserEnterAction": [{"target": ".", "component": "RobberStateManager", "method": "OnLaserEnter"}]},
        ],
        "children": [
            # The first sprite renderer: the start platform gives it the robber's sorting order.
            # Its animator chews ("JelloEating") while the robber slides through jelly.
            {"name": "Body", "position": v3(0, -0.51),
             "components": [sprite("robber", ORDER_ROBBER), {"type": "Animator", "controller": "Robber"}]},
            {"name": "Handle", "components": [sprite("handle", ORDER_HANDLE)]},
            # The crown hangs on the head, between the raised arms.
            {"name": "Slot", "position": v3(0, -0.72)},
            {"name": "PiecesOrigin", "position": v3(0, -1.55)},  # the middle of the hanging body
            # The death sounds: the cause's clip on this object's own source, a splat for the juicy
            # causes on a child of its own, and the occasional scream; each leaves the robber to
            # outlive it.
            {"name": "DeathAudio",
             "components": [
                 {"type": "RobberDeathAudio", "screamSource": "DeathAudio/Scream", "juicySource": "DeathAudio/Juicy",
                  "laserDeathClip": "death/laser", "taserDeathClip": "death/electric",
                  "cactusDeathClip": "death/cactus", "acidDeathClip": "death/toxic",
                  "spikeDeathClip": "death/spike", "freezeDeathClip": "death/freeze",
                  "juicyDeathClips": ["death/cut", "death/fire", "death/crush"],
                  "screamClips": ["robber/scream_1", "robber/scream_2", "robber/scream_3"]},
                 {"type": "AudioSource", "clip": "death/laser", "output": "Robbers", "playOnAwake": False}],
             "children": [
                 audio("Juicy", "death/cut", "Robbers"),
                 audio("Scream", "robber/scream_1", "Robbers"),
             ]},
        ],
    }


def crowd_template(name, sprite_name):
    return {
        "name": name,
        "components": [
            sprite(sprite_name, 15),
            {"type": "Animator", "controller": "Robber"},
        ],
    }


def robber_effects():
    return {
        "name": "RobberEffects",
        "components": [{
            "type": "RobberParticlesManager",
            "partTemplate": "Robber/Piece", "nonBleedingTemplate": "Robber/PieceClean",
            "CutParticlesDeath": "Effects/Poof", "CrushParticlesDeath": "Effects/Poof",
            "AcidParticlesDeath": "Effects/AcidPoof",
            "CutParticlesDeathTrace": "Effects/StarTrace", "FireParticlesDeathTrace": "Effects/FireTrace",
            "CrushParticlesDeathTrace": "Effects/DustTrace", "AcidParticlesDeathTrace": "Effects/AcidTrace",
            "CactusParticlesDeathTrace": "Effects/CactusTrace", "SpikesParticlesDeathTrace": "Effects/StarTrace",
        }],
    }


# ---------------------------------------------------------------- platforms

def start_platform(flipped):
    s = -1 if flipped else 1
    rx, ry = ROPE_START[0] * s, ROPE_START[1]
    ring = 1.5  # the pulse ring around the rope's first point: "start here"
    ring_size = ring * 192 / 76
    return {
        "name": "StartPlatform",
        "tag": "Start",
        "components": [
            sprite("platform_start", ORDER_PLATFORM, TINT, flipX=flipped),
            {"type": "StartingPointBehaviour",
             "RobberTemplate": "Robber",
             "RobbersContainer": "Robbers",
             "robbersSpawner": "Crowd",
             "RobbersSlidingSpeed": 5,
             "RobbersSpawningDelay": 0.1,
             "startDrawAreaSize": START_AREA,
             "robberStartAudio": "Audio/Release",
             "robberTravelAudio": "Audio/Travel"},
        ],
        "children": [
            {"name": "RopeStart", "position": v3(rx, ry)},
            # The post the rope is tied to, from the ledge up to the rope's first point.
            {"name": "RopePost", "position": v3(rx, ry / 2 - 0.1),
             "components": [sprite("obstacle_slab_tall", ORDER_PLATFORM + 1, TINT, drawMode="Sliced",
                                   size=[0.42, ry + 0.35])]},
            {"name": "RopePostCap", "position": v3(rx, ry), "scale": 0.62,
             "components": [sprite("obstacle_post_round", ORDER_ROPE + 1, TINT)]},
            {"name": "Crowd", "components": [{
                "type": "RobbersSpawner", "robberTemplates": ["CrowdRobber"], "columns": 5, "defaultOrder": 15,
                "rowsDarkening": CROWD_DARKENING,
                "startSpawnOffset": v3(-2.05 * s, 0), "columnsOffset": v3(0.82 * s, 0),
                "rowsOffset": v3(0.18 * s, 0.26), "OddRowsOffset": v3(0.2 * s, 0)}]},
            {"name": "Pulse", "position": v3(rx, ry - 1.1), "components": [
                sprite("start_area_ring", ORDER_TARGET + 1, drawMode="Sliced", size=[ring_size, ring_size]),
                {"type": "SkeletonAnimation", "skeletonData": "StartPulse"},
                {"type": "StartingPlatformPulsationAnimation", "skeletonAnimation": "Pulse"}]},
            {"name": "Robbers"},
            robber_effects(),
            {"name": "Audio", "children": [
                audio("Release", "robber/release", "Robbers"),
                audio("Travel", "robber/slide_loop", "Robbers", loop=True, volume=0.8),
            ]},
        ],
    }


def finish_platform(flipped):
    s = -1 if flipped else 1
    ax, ay = ANCHOR[0] * s, ANCHOR[1]
    bar_w, bar_h = 256 / 54, 48 / 54
    bar_left = -bar_w / 2
    bar_y = -0.8  # on the platform's own front, so it never lies over the floor below the platform
    marks = [0.34, 0.67, 1.0]
    stars = []
    for i, f in enumerate(marks, 1):
        x = bar_left + f * bar_w - (0.35 if f == 1.0 else 0)
        stars.append({"name": "Slot%d" % i, "position": v3(x, 0), "scale": 0.62,
                      "components": [sprite("star_empty", ORDER_BAR + 2)]})
    for i, f in enumerate(marks, 1):
        x = bar_left + f * bar_w - (0.35 if f == 1.0 else 0)
        path = "StarBar/Star%d/Star" % i
        stars.append({"name": "Star%d" % i, "position": v3(x, 0), "scale": 0.62, "children": [
            {"name": "Star", "components": [
                sprite("star_full", ORDER_BAR + 4),
                {"type": "FinishPlatformStar", "starSpriteRenderer": path, "starShineSpriteRenderer": path + "/Shine",
                 "shineTime": 0.6, "shineScale": 0.25}],
             "children": [{"name": "Shine", "components": [sprite("star_shine", ORDER_BAR + 3)]}]}]})
    star_paths = ["StarBar/Star%d/Star" % i for i in (1, 2, 3)]
    return {
        "name": "FinishPlatform",
        "tag": "Finish",
        "layer": "IgnoreCollision",
        "components": [
            sprite("platform_finish", ORDER_PLATFORM, TINT, flipX=flipped),
            # Where a released rope end fastens: the platform and the air above its crowd.
            {"type": "BoxCollider2D", "isTrigger": True, "size": [6.2, 6.4], "offset": [0, 1.5]},
            {"type": "FinishingPointBehaviour",
             "anchorPoint": "Anchor",
             "robbersSpawner": "Crowd",
             "robberFinishAudio": "Audio/Finish",
             "happyRobberAudio": "Audio/Happy",
             "happyRobersSounds": ["robber/happy_1", "robber/happy_2", "robber/happy_3", "robber/happy_4"]},
            {"type": "FinishPlatformStarsManager",
             "Fill": "StarBar/Fill",
             "Stars": star_paths,
             "StarsFill": marks,
             "progressSound": "Audio/Progress",
             "starSound": "Audio/Star",
             "starSoundClips": ["finish/star_1", "finish/star_2", "finish/star_3"]},
        ],
        "children": [
            {"name": "Anchor", "position": v3(ax, ay)},
            {"name": "Target", "position": v3(ax, ay), "scale": 0.7,
             "components": [sprite("finish_target", ORDER_TARGET, color="#ffffffb0")]},
            {"name": "Crowd", "components": [{
                "type": "RobbersSpawner", "robberTemplates": ["HappyRobber"], "columns": 4,
                "defaultOrder": ORDER_FINISH_CROWD, "rowsDarkening": CROWD_DARKENING,
                "startSpawnOffset": v3(-2.15 * s, 0), "columnsOffset": v3(0.6 * s, 0),
                "rowsOffset": v3(0.12 * s, 0.24), "OddRowsOffset": v3(0.18 * s, 0)}]},
            {"name": "StarBar", "position": v3(0, bar_y), "children": [
                {"name": "Back", "position": v3(bar_left, 0), "components": [
                    sprite("star_bar_back", ORDER_BAR, drawMode="Sliced", size=[round(bar_w, 4), round(bar_h, 4)])]},
                {"name": "Fill", "position": v3(bar_left, 0), "components": [
                    sprite("star_bar_fill", ORDER_BAR + 1, drawMode="Sliced", size=[round(bar_h, 4), round(bar_h, 4)]),
                    {"type": "SpriteFill", "emptyWidth": round(bar_h, 4), "fillWidth": round(bar_w, 4)}]},
            ] + stars},
            {"name": "Audio", "children": [
                audio("Finish", "robber/finish", "Robbers"),
                audio("Happy", "robber/happy_1", "Robbers"),
                audio("Progress", "finish/progress", "Effects", volume=0.7),
                audio("Star", "finish/star_1", "Effects"),
            ]},
        ],
    }


def rope_template(drawer="PathDrawer"):
    """The rope; the tutorial level's rope is a TutorialPathDrawer, which hides the hook until the
    player first drags."""
    return {
        "name": "Rope" if drawer == "PathDrawer" else "TutorialRope",
        "components": [
            {"type": "LineRenderer", "startColor": ROPE, "endColor": ROPE, "startWidth": 0.22, "endWidth": 0.22,
             "numCornerVertices": 3, "numCapVertices": 2, "sortingOrder": ORDER_ROPE},
            {"type": drawer, "hook": "Hook", "hookRenderer": "Hook", "hookDefaultLayer": ORDER_HOOK,
             "hookAnchoredLayer": ORDER_HOOK_FASTENED, "lineRenderer": "."},
            {"type": "Raycast2DPath", "rayCastMask": ["Obstacles"], "pathStep": 0.5},
            {"type": "PathAudio", "RopeStart": "Audio/Start", "RopeLoop": "Audio/Loop", "RopeThrow": "Audio/Throw",
             "RopeHooked": "Audio/Hooked", "RopeTouch": "Audio/Touch"},
        ],
        "children": [
            {"name": "Hook", "components": [sprite("hook", ORDER_HOOK)]},
            {"name": "Audio", "children": [
                audio("Start", "rope/start", "Rope"),
                audio("Loop", "rope/stretch_loop", "Rope", loop=True),
                audio("Throw", "rope/throw", "Rope"),
                audio("Hooked", "rope/hook", "Rope"),
                audio("Touch", "rope/touch", "Rope"),
            ]},
        ],
    }


# ---------------------------------------------------------------- obstacles

def markers_box(w, h):
    d = MARKER_OUT / math.sqrt(2)
    x, y = w / 2 + d, h / 2 + d
    names = [("TopLeft", -x, y), ("TopRight", x, y), ("BottomRight", x, -y), ("BottomLeft", -x, -y)]
    return [{"name": n, "position": v3(px, py), "components": [{"type": "PathControllPoint"}]} for n, px, py in names]


def box_obstacle(name, sprite_name, w, h, knock=False):
    components = [
        sprite(sprite_name, ORDER_OBSTACLE, TINT, drawMode="Sliced", size=[w, h]),
        {"type": "BoxCollider2D", "size": [w, h]},
        {"type": "ControllPointsContainer"},
    ]
    if knock:
        # A wooden prop: it knocks when a robber or a flying piece hits it.
        components += [{"type": "CollisionAudio"},
                       {"type": "AudioSource", "clip": "props/bump", "output": "InGameObstacles", "playOnAwake": False}]
    return {
        "name": name.split("/")[-1],
        "tag": "Obstacle",
        "layer": "Obstacles",
        "components": components,
        "children": markers_box(w, h),
    }


def post_obstacle(diameter):
    r = diameter / 2
    # Diagonal markers beyond the circle's bounding square: a rope from one to the next
    # clears the post.
    a = r + MARKER_OUT / math.sqrt(2)
    names = [("TopLeft", -a, a), ("TopRight", a, a), ("BottomRight", a, -a), ("BottomLeft", -a, -a)]
    return {
        "name": "Post",
        "tag": "Obstacle",
        "layer": "Obstacles",
        "scale": 1,
        "components": [
            sprite("obstacle_post_round", ORDER_OBSTACLE, TINT, drawMode="Sliced", size=[diameter, diameter]),
            {"type": "CircleCollider2D", "radius": r},
            {"type": "ControllPointsContainer"},
        ],
        "children": [{"name": n, "position": v3(px, py), "components": [{"type": "PathControllPoint"}]}
                     for n, px, py in names],
    }


OBSTACLE_SIZES = {
    "Obstacles/Box": ("obstacle_box", 2.0, 2.0),
    "Obstacles/SlabWide": ("obstacle_slab_wide", 5.0, 1.25),
    "Obstacles/SlabTall": ("obstacle_slab_tall", 1.25, 5.0),
    "Obstacles/SlabLong": ("obstacle_slab_wide", 8.0, 1.25),
    "Obstacles/Tower": ("obstacle_slab_tall", 1.25, 14.0),
}
POST_DIAMETER = 1.6


# ---------------------------------------------------------------- hazards and crown

def spikes(name, tiles):
    w = tiles * 128 / 54
    return {
        "name": name.split("/")[-1],
        "tag": "SPIKE",
        "layer": "Hazards",
        "components": [
            sprite("spikes", ORDER_HAZARD, drawMode="Tiled", size=[round(w, 4), round(48 / 54, 4)]),
            {"type": "BoxCollider2D", "size": [round(w - 0.2, 4), 0.62], "offset": [0, 0.36]},
        ],
    }


def cactus():
    return {
        "name": "Cactus",
        "tag": "CACTUS",
        "layer": "Hazards",
        "components": [
            sprite("cactus", ORDER_HAZARD),
            {"type": "CapsuleCollider2D", "size": [1.25, 2.0], "offset": [0, 1.05]},
        ],
    }


def pit():
    w = 2 * 128 / 54
    return {
        "name": "Pit",
        "tag": "FALL",
        "layer": "Hazards",
        "components": [
            sprite("pit", ORDER_HAZARD, drawMode="Tiled", size=[round(w, 4), round(96 / 54, 4)]),
            {"type": "BoxCollider2D", "size": [round(w - 0.1, 4), 1.55], "offset": [0, -0.85]},
        ],
    }


def crown():
    return {
        "name": "Crown",
        "layer": "Collectables",
        "components": [
            sprite("crown", ORDER_CROWN),
            {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.7, "offset": [0, 0.5]},
            {"type": "CrownController", "collectSound": ".", "respawnParticles": "Sparkle",
             "respawnSound": "Sparkle", "crownSpriteRenderer": ".", "deathOffset": [3, 8, 0], "deathScale": [3, 3, 3]},
            {"type": "AudioSource", "clip": "crown/collect", "output": "Effects", "playOnAwake": False},
        ],
        "children": [
            {"name": "Sparkle", "position": v3(0, 0.5), "components": [{
                "type": "ParticleSystem", "sprite": "sparkle", "sortingOrder": ORDER_CROWN + 1,
                "playOnAwake": False, "loop": False, "duration": 0.4, "emission": True, "rateOverTime": 0,
                "bursts": [{"time": 0, "count": 14}], "startLifetime": [0.35, 0.6], "startSpeed": [2, 4],
                "startSize": [0.25, 0.45], "startColor": "#fff1a6", "startColor2": "#ffc93c", "randomColor": True,
                "simulationSpace": "World", "shape": "Circle", "radius": 0.3, "randomDirection": True,
                "drag": 2, "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 0.2,
                "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 32},
                {"type": "AudioSource", "clip": "crown/respawn", "output": "Effects", "playOnAwake": False}]},
        ],
    }


def all_shared():
    t = {}
    t["Robber"] = robber_template()
    t["Robber/Piece"] = piece_template("Piece", True)
    t["Robber/PieceClean"] = piece_template("PieceClean", False)
    t["CrowdRobber"] = crowd_template("CrowdRobber", "robber_idle")
    t["HappyRobber"] = crowd_template("HappyRobber", "robber_happy")
    t["StartPlatform"] = start_platform(False)
    t["StartPlatformFlipped"] = start_platform(True)
    t["FinishPlatform"] = finish_platform(False)
    t["FinishPlatformFlipped"] = finish_platform(True)
    t["Rope"] = rope_template()
    t["TutorialRope"] = rope_template("TutorialPathDrawer")
    for name, (spr, w, h) in OBSTACLE_SIZES.items():
        t[name] = box_obstacle(name, spr, w, h, knock=name == "Obstacles/Box")
    t["Obstacles/Post"] = post_obstacle(POST_DIAMETER)
    t["Hazards/Spikes"] = spikes("Hazards/Spikes", 2)
    t["Hazards/SpikesShort"] = spikes("Hazards/SpikesShort", 1)
    t["Hazards/Cactus"] = cactus()
    t["Hazards/Pit"] = pit()
    t["Crown"] = crown()
    t.update(effect_templates())
    # Each family of machines writes its templates from a module of its own (hazards_lasers.py,
    # ...), each with a templates() function returning {name: template}.
    for module_name in HAZARD_MODULES:
        module = importlib.import_module(module_name)
        for name, obj in module.templates().items():
            if name in t:
                raise SystemExit("shared.py: %s writes the template %s, which is already written" % (module_name, name))
            t[name] = obj
        # A module may also add to the pieces written before it (the per-world look does).
        if hasattr(module, "dress"):
            module.dress(t)
    return t


HAZARD_MODULES = ("hazards_lasers", "hazards_machines", "hazards_cannons", "hazards_freezer", "movers", "dressing",
                  "mounts")

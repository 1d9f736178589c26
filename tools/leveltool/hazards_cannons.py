"""The harbour fort's machines: cannons and their shots, blasters and their bolts, bombs and mines,
and the crates that blasts break."""
from shared import ORDER_EFFECT, ORDER_HAZARD, ORDER_OBSTACLE, audio, burst, sprite, v3

PX = 54.0  # pixels per unit of the sprites

# Where the cannon's muzzle is from its trunnion (the pivot), and the fuse's tip from the bomb's
# middle, in units (cannon.svg: pivot (46, 44), muzzle (120, 44); bomb.svg: pivot (30, 45), tip (52, 9)).
MUZZLE = (round((120 - 46.08) / PX, 3), 0.0)
FUSE_TIP = (round((52 - 30.08) / PX, 3), round((45 - 9) / PX, 3))

EXPLODING = ["Robber", "Hazards"]  # what a blast reaches: robbers and crates

# Cannons of the levels: name -> (shot, seconds between shots, seconds to the first shot, speed).
CANNONS = {
    "Hazards/Cannon": ("Hazards/CannonBall", 2.4, 0.5, 7.0),
    "Hazards/CannonGate": ("Hazards/CannonBall", 2.0, 0.8, 7.0),
    "Hazards/CannonLate": ("Hazards/CannonBall", 2.4, 1.7, 7.0),
    "Hazards/CannonFast": ("Hazards/CannonBall", 1.6, 0.4, 8.0),
    "Hazards/CannonBouncy": ("Hazards/BouncyBall", 2.6, 0.6, 6.0),
    "Hazards/CannonBouncyLate": ("Hazards/BouncyBall", 2.6, 1.9, 6.0),
    "Hazards/CannonShell": ("Hazards/Shell", 2.2, 0.4, 6.0),
    "Hazards/CannonShellLate": ("Hazards/Shell", 2.2, 1.5, 6.0),
}

# Blasters: name -> (bolt length, gap, speed).
BLASTERS = {
    "Hazards/Blaster": (1.2, 1.8, 7.0),
    "Hazards/BlasterSlow": (1.4, 8.4, 7.0),
}


def explosion(name, scale=1.0, detach=True):
    """The blast: a flash, flames, sparks and smoke that rolls away."""
    s = scale
    root = {
        "name": name,
        "components": [{
            "type": "ParticleSystem", "sprite": "explosion", "sortingOrder": ORDER_EFFECT + 2,
            "playOnAwake": False, "loop": False, "duration": 1.2, "emission": True, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 1}], "startLifetime": 0.3, "startSpeed": 0,
            "startSize": round(2.6 * s, 3), "startRotation": [0, 360], "startColor": "#ffffff",
            "simulationSpace": "World", "shape": "Circle", "radius": 0.01,
            "sizeOverLifetimeStart": 0.6, "sizeOverLifetimeEnd": 1.3,
            "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 2}],
        "children": [
            burst("Flames", "smoke_puff", 12, [0.25, 0.45], [3 * s, 6 * s], [0.6 * s, 1.0 * s], "#ffc93c", "#ee4b4f",
                  size_end=1.4, radius=0.3 * s, order=ORDER_EFFECT + 1),
            burst("Sparks", "sparkle", 14, [0.3, 0.6], [5 * s, 9 * s], [0.2, 0.35], "#fff1a6", "#ffffff",
                  gravity=0.6, radius=0.2 * s, order=ORDER_EFFECT + 3),
            burst("Smoke", "smoke_puff", 10, [0.8, 1.2], [1 * s, 2.5 * s], [0.9 * s, 1.4 * s], "#535b73", "#2c2946",
                  size_end=2.0, radius=0.5 * s, order=ORDER_EFFECT, duration=1.2),
        ],
    }
    for child in root["children"]:
        child["components"][0]["playOnAwake"] = False
    if detach:
        root["components"].append({"type": "ParticleSystemDetacher", "playAfterDetach": True,
                                   "destroyAfterDetach": True})
    return root


def muzzle_flash():
    flash = burst("Flash", "explosion", 1, 0.12, 0, 0.9, "#fff1a6", size_end=1.4, radius=0.01, order=ORDER_EFFECT + 1)
    smoke = burst("Smoke", "smoke_puff", 6, [0.4, 0.7], [1.5, 3.0], [0.4, 0.7], "#f3f0ea", "#b9b4c9",
                  size_end=1.8, radius=0.15, order=ORDER_EFFECT)
    sparks = burst("Sparks", "sparkle", 6, [0.15, 0.3], [4, 7], [0.15, 0.25], "#ffc93c", "#fff1a6", radius=0.1,
                   order=ORDER_EFFECT + 2)
    for ps in (flash, smoke, sparks):
        ps["components"][0]["playOnAwake"] = False
    # The smoke and sparks leave forwards, in a cone along the barrel.
    for ps in (smoke, sparks):
        c = ps["components"][0]
        c.update({"shape": "Cone", "angle": 25, "randomDirection": False})
    flash["children"] = [smoke, sparks]
    return flash


def cannon(name, shot, interval, start, speed, left=False):
    """A cannon on its carriage, firing to the right; `left`: the same cannon facing left."""
    mx, my = MUZZLE
    muzzle = {"name": "Muzzle", "position": v3(-mx if left else mx, my), "children": [
        # The cone of the flash points along the barrel (the muzzle's right): its up is turned there.
        dict(muzzle_flash(), rotation=-90)]}
    if left:
        muzzle["rotation"] = 180
    return {
        "name": name.split("/")[-1],
        "layer": "Hazards",
        "components": [
            sprite("cannon", ORDER_HAZARD, flipX=left),
            {"type": "Animator", "controller": "Cannon"},
            {"type": "Cannon", "startInterval": start, "fireInterval": interval, "projectileSpeed": speed,
             "spawnPoint": "Muzzle", "projectileTemplate": shot, "fireParticles": "Muzzle/Flash",
             "cannonAnimator": ".", "fireAudio": "Audio/Shot"},
        ],
        "children": [
            muzzle,
            {"name": "Audio", "children": [audio("Shot", "hazard/cannon_shot", "InGameObstacles")]},
        ],
    }


def shot_body(radius, trigger):
    return [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "CircleCollider2D", "radius": radius, **({"isTrigger": True} if trigger else {})},
    ]


def cannon_ball():
    # Flies straight through everything and crushes whoever it meets (the tag); gone off screen.
    return {
        "name": "CannonBall",
        "tag": "CRUSH",
        "layer": "Projectiles",
        "components": [sprite("cannonball", ORDER_HAZARD + 2)] + shot_body(0.34, False) + [
            {"type": "CannonProjectile"},
            {"type": "DestroyOutOfCamera"},
        ],
        "children": [trail("Trail", "#d6d1c8")],
    }


def trail(name, color):
    return {"name": name, "components": [{
        "type": "ParticleSystem", "sprite": "smoke_puff", "sortingOrder": ORDER_HAZARD + 1,
        "playOnAwake": True, "loop": True, "duration": 1, "emission": True, "rateOverTime": 24,
        "startLifetime": [0.25, 0.4], "startSpeed": [0, 0.3], "startSize": [0.3, 0.45],
        "startRotation": [0, 360], "startColor": color, "simulationSpace": "World",
        "shape": "Circle", "radius": 0.1, "randomDirection": True,
        "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 0.2,
        "colorOverLifetimeStart": "#ffffffb0", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 24}]}


def bouncy_ball():
    return {
        "name": "BouncyBall",
        "layer": "Projectiles",
        "components": [sprite("cannonball_bouncy", ORDER_HAZARD + 2)] + shot_body(0.34, True) + [
            {"type": "BouncyProjectile", "collisionMask": ["Obstacles"], "hitAudioSource": "Hit"},
            {"type": "ApplyAngularVelocity", "minVelocity": -360, "maxVelocity": -240},
            {"type": "DestroyOutOfCamera"},
        ],
        "children": [trail("Trail", "#a6e6ff"),
                     audio("Hit", "hazard/projectile_hit", "InGameObstacles")],
    }


def shell():
    return {
        "name": "Shell",
        "layer": "Projectiles",
        "components": [sprite("shell", ORDER_HAZARD + 2)] + shot_body(0.3, True) + [
            # Walls, robbers and what stands on the Hazards layer (crates, mines) set it off.
            {"type": "ExplosiveProjectile",
             "contactFilter": {"useTriggers": True, "useLayerMask": True, "layerMask": ["Obstacles", "Robber", "Hazards"]}},
            {"type": "Bomb", "explosionRadius": 1.7, "explosionMask": EXPLODING, "explosionParicles": "Explosion",
             "explosionAudio": "Boom"},
            {"type": "DestroyOutOfCamera"},
        ],
        "children": [trail("Trail", "#ffc93c"), explosion("Explosion", 0.8),
                     audio("Boom", "hazard/bomb_explosion", "InGameObstacles", volume=0.8)],
    }


def blaster(name, length, gap, speed):
    return {
        "name": name.split("/")[-1],
        "layer": "Hazards",
        "components": [
            sprite("blaster", ORDER_HAZARD),
            {"type": "Blaster", "projectileTemplate": "Hazards/BlasterBolt", "originPoint": "Muzzle",
             "projectileLength": length, "gapLength": gap, "projectileSpeed": speed, "shootAudio": "Shot"},
        ],
        "children": [
            # Bolts leave along the muzzle's up: the blaster points up.
            {"name": "Muzzle", "position": v3(0, 0.62)},
            audio("Shot", "hazard/blaster_shot", "InGameObstacles", volume=0.7),
        ],
    }


def blaster_bolt():
    flash = burst("Flash", "sparkle", 5, [0.12, 0.25], [1.5, 3], [0.3, 0.5], "#ff3b5c", "#fff2f4", radius=0.12)
    sparks = {"name": "Sparks", "components": [{
        "type": "ParticleSystem", "sprite": "sparkle", "sortingOrder": ORDER_EFFECT,
        "playOnAwake": False, "loop": True, "duration": 0.4, "emission": True, "rateOverTime": 40,
        "startLifetime": [0.15, 0.3], "startSpeed": [2, 4], "startSize": [0.18, 0.3],
        "startRotation": [0, 360], "startColor": "#ff3b5c", "startColor2": "#fff2f4", "randomColor": True,
        "simulationSpace": "World", "shape": "Circle", "radius": 0.1, "randomDirection": True,
        "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 0.2,
        "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 32}]}
    for ps, destroy in ((flash, True), (sparks, True)):
        ps["components"][0]["playOnAwake"] = False
        ps["components"].append({"type": "ParticleSystemDetacher", "playAfterDetach": False,
                                 "destroyAfterDetach": destroy})
    sparks["components"][0]["loop"] = True
    return {
        "name": "BlasterBolt",
        "layer": "Projectiles",
        "components": [
            sprite("blaster_bolt", ORDER_HAZARD + 1, drawMode="Sliced", size=[0.34, 0]),
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "BlasterProjectile", "raysCount": 3, "mask": ["Obstacles", "Robber", "Hazards"],
             "startParticles": "Flash", "endParticles": "Sparks"},
            {"type": "DestroyOutOfCamera"},
        ],
        "children": [flash, sparks],
    }


def mine():
    # A sea mine: the first robber to touch it sets it off.
    return {
        "name": "Mine",
        "layer": "Hazards",
        "components": [
            sprite("mine", ORDER_HAZARD),
            {"type": "CircleCollider2D", "radius": 0.62, "isTrigger": True},
            {"type": "Bomb", "explosionRadius": 1.9, "explosionMask": EXPLODING, "explosionParicles": "Explosion",
             "explosionAudio": "Boom"},
            {"type": "ProximityBomb", "triggerMask": ["Robber"]},
            # Another blast (a shell, the next mine) sets it off too.
            {"type": "Explodable", "onExplode": [{"target": ".", "component": "Bomb", "method": "Explode",
                                                  "argument": "true"}]},
            {"type": "SkeletonAnimation", "skeletonData": "MineBob", "startingAnimation": "bob"},
        ],
        "children": [explosion("Explosion", 1.1), audio("Boom", "hazard/bomb_explosion", "InGameObstacles")],
    }


def timed_bomb():
    radius = 2.2
    sonar = {"name": "Sonar", "components": [{
        "type": "ParticleSystem", "sprite": "start_area_ring", "sortingOrder": ORDER_HAZARD - 1,
        "playOnAwake": True, "loop": True, "duration": 1.2, "emission": True, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 1}], "startLifetime": 1.2, "startSpeed": 0,
        # the start size is set by the bomb (two thirds of its reach); the ring grows to the reach
        "startSize": 1.0, "startColor": "#ff8a80", "simulationSpace": "Local", "shape": "Circle",
        "radius": 0.01, "sizeOverLifetimeStart": 0.3, "sizeOverLifetimeEnd": 3.0,
        "colorOverLifetimeStart": "#ffffffc0", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 4}]}
    fuse = {"name": "Fuse", "position": v3(*FUSE_TIP), "components": [{
        "type": "ParticleSystem", "sprite": "sparkle", "sortingOrder": ORDER_HAZARD + 2,
        "playOnAwake": True, "loop": True, "duration": 1, "emission": True, "rateOverTime": 26,
        "startLifetime": [0.15, 0.35], "startSpeed": [1, 2.5], "startSize": [0.12, 0.26],
        "startRotation": [0, 360], "startColor": "#ffc93c", "startColor2": "#fff1a6", "randomColor": True,
        "gravityModifier": 0.3, "simulationSpace": "World", "shape": "Circle", "radius": 0.05,
        "randomDirection": True, "sizeOverLifetimeStart": 1, "sizeOverLifetimeEnd": 0.2,
        "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00", "maxParticles": 24}],
        "children": [{"name": "Hiss", "components": [{
            "type": "AudioSource", "clip": "hazard/bomb_fuse_loop", "output": "InGameObstacles",
            "playOnAwake": True, "loop": True, "volume": 0.6}]}]}
    return {
        "name": "TimedBomb",
        "layer": "Hazards",
        "components": [
            sprite("bomb", ORDER_HAZARD),
            {"type": "CircleCollider2D", "radius": 0.62, "isTrigger": True},
            {"type": "Animator", "controller": "Bomb"},
            {"type": "Bomb", "explosionRadius": radius, "explosionMask": EXPLODING, "explosionAudio": "Boom"},
            {"type": "TimedBomb", "timeToExplode": 2, "timeToWait": 2, "triggerMask": ["Robber"],
             "BombAnimator": ".", "sonarParticles": "Sonar", "explosionParticles": "Explosion",
             "tickSound": "Tick"},
        ],
        "children": [
            sonar,
            fuse,
            explosion("Explosion", 1.2, detach=False),
            audio("Tick", "hazard/bomb_tick", "InGameObstacles"),
            audio("Boom", "hazard/bomb_explosion", "InGameObstacles"),
        ],
    }


def crate():
    # A harbour crate: it stops bolts and breaks in a blast or under an exploding beam.
    splinters = burst("Splinters", "plank", 8, [0.5, 0.9], [3, 6], [0.35, 0.6], "#ffffff", gravity=1.2,
                      alpha_end=0.4, radius=0.4)
    splinters["components"][0]["playOnAwake"] = False
    splinters["components"].append({"type": "ParticleSystemDetacher", "playAfterDetach": True,
                                    "destroyAfterDetach": True})
    splinters["children"] = [audio("Crack", "hazard/crate_break", "InGameObstacles")]
    smash = [{"target": "Splinters", "component": "ParticleSystemDetacher", "method": "DetachParticles"},
             {"target": "Splinters/Crack", "component": "AudioSource", "method": "Play"},
             {"target": ".", "component": "Destroyable", "method": "Destroy"}]
    return {
        "name": "Crate",
        "layer": "Hazards",
        "components": [
            sprite("crate", ORDER_OBSTACLE),
            {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": True},
            {"type": "Destroyable", "destroyObject": "."},
            {"type": "Explodable", "onExplode": smash},
            {"type": "LaserEffector", "OnLaserExplosionAction": smash},
        ],
        "children": [splinters],
    }


def templates():
    t = {}
    for name, (shot, interval, start, speed) in CANNONS.items():
        t[name] = cannon(name, shot, interval, start, speed)
        t[name + "Left"] = cannon(name + "Left", shot, interval, start, speed, left=True)
    t["Hazards/CannonBall"] = cannon_ball()
    t["Hazards/BouncyBall"] = bouncy_ball()
    t["Hazards/Shell"] = shell()
    for name, (length, gap, speed) in BLASTERS.items():
        t[name] = blaster(name, length, gap, speed)
    t["Hazards/BlasterBolt"] = blaster_bolt()
    t["Hazards/Mine"] = mine()
    t["Hazards/TimedBomb"] = timed_bomb()
    t["Hazards/Crate"] = crate()
    return t

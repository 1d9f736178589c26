"""What holds a machine that would otherwise hang in the air: a steel strut from the machine to
the wall, ceiling or screen edge it is fixed to, with a bolted plate where it meets a wall.
Pure decoration: no collider, drawn behind the rope and the robbers, so play does not change.

A level adds the pieces with mount():

    "items": [("Hazards/Saw", 1.9, -0.9), ...] + mount((1.9, -0.9), (0.5, 1.0))
"""
import math

from shared import ORDER_PLATFORM, POST_DIAMETER, sprite

STRUT_WIDTH = 0.5           # the strut's thickness, world units
ORDER_STRUT = ORDER_PLATFORM - 2   # behind the platforms, the rope and every robber
# Past this the far end is off the screen (about 20 x 35.5 units), where no plate is needed.
SCREEN_HALF = (10.0, 17.75)


def templates():
    return {
        "Mounts/Strut": {
            "name": "Strut",
            "components": [sprite("mount_strut", ORDER_STRUT, drawMode="Sliced", size=[1.0, STRUT_WIDTH])],
        },
        "Mounts/Plate": {
            "name": "Plate",
            "components": [sprite("mount_plate", ORDER_STRUT + 1)],
        },
    }


def mount(machine, anchor, width=STRUT_WIDTH):
    """The items of a strut from the machine's centre to the anchor (a point inside a wall, or off
    the screen), and of a plate where it is fixed when the anchor is on the screen."""
    (x0, y0), (x1, y1) = machine, anchor
    length = math.hypot(x1 - x0, y1 - y0)
    degrees = round(math.degrees(math.atan2(y1 - y0, x1 - x0)), 2)
    items = [("Mounts/Strut", round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), degrees,
              {"components": [{"type": "SpriteRenderer", "size": [round(length, 3), width]}]})]
    if abs(x1) < SCREEN_HALF[0] and abs(y1) < SCREEN_HALF[1]:
        items.append(("Mounts/Plate", x1, y1, degrees))
    return items


def post_edge(machine, post):
    """Where a strut from the machine meets the rim of the round post centred at `post`."""
    dx, dy = machine[0] - post[0], machine[1] - post[1]
    d = math.hypot(dx, dy)
    r = POST_DIAMETER / 2
    return (round(post[0] + dx * r / d, 3), round(post[1] + dy * r / d, 3))

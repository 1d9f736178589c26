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
PLATE_SIZE = 48 / 54        # the plate's drawn width at scale 1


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


def column(machine, degrees, foot=0.55, width=0.62):
    """A machine turned `degrees` standing on a column that runs straight back from its foot (`foot`
    behind its centre, against the way it faces) off the screen, bolted to it with a plate."""
    bx, by = math.sin(math.radians(degrees)), -math.cos(math.radians(degrees))
    x, y = machine
    start = (round(x + bx * (foot + 0.15), 3), round(y + by * (foot + 0.15), 3))
    # Far enough along the back to leave the screen on whichever edge it meets first.
    reach = min((SCREEN_HALF[0] + 0.8 - abs(x)) / abs(bx) if abs(bx) > 1e-9 else math.inf,
                (SCREEN_HALF[1] + 0.75 - abs(y)) / abs(by) if abs(by) > 1e-9 else math.inf)
    end = (round(x + bx * reach, 3), round(y + by * reach, 3))
    plate = ("Mounts/Plate", round(x + bx * foot, 3), round(y + by * foot, 3)) + ((degrees,) if degrees else ())
    return mount(start, end, width) + [plate]


def spokes(centre, radius, degrees, width=0.3):
    """The spokes that hold a ring track to a hub plate at its centre, one at each of the given
    turns (left out where the rope runs through the ring)."""
    x, y = centre
    items = []
    for d in degrees:
        a = math.radians(d)
        items += mount(centre, (round(x + radius * math.cos(a), 3), round(y + radius * math.sin(a), 3)), width)[:1]
    return items + hub_plate(centre, 1.6)


def hub_plate(point, size):
    """A plate `size` across bolted to the wall behind a pivot or a hub."""
    return [("Mounts/Plate", point[0], point[1], 0, {"scale": round(size / PLATE_SIZE, 3)})]


def post_edge(machine, post):
    """Where a strut from the machine meets the rim of the round post centred at `post`."""
    dx, dy = machine[0] - post[0], machine[1] - post[1]
    d = math.hypot(dx, dy)
    r = POST_DIAMETER / 2
    return (round(post[0] + dx * r / d, 3), round(post[1] + dy * r / d, 3))

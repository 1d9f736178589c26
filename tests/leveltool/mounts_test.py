"""The struts that hold machines: each runs from the machine to its anchor, and none can touch play."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "leveltool"))
import mounts  # noqa: E402
from shared import POST_DIAMETER  # noqa: E402


def strut_ends(item):
    """The two ends of a strut item, from its middle, turn and drawn length."""
    _, x, y, degrees, extra = item
    length = extra["components"][0]["size"][0]
    dx = math.cos(math.radians(degrees)) * length / 2
    dy = math.sin(math.radians(degrees)) * length / 2
    return (x - dx, y - dy), (x + dx, y + dy)


class MountTest(unittest.TestCase):
    def test_strut_runs_from_the_machine_to_its_anchor(self):
        # (machine, anchor, plate expected): every quarter, a wall face, a box top, off each edge.
        cases = [((1.9, -0.9), (0.975, 0.356), True),
                 ((-3.6, 2.6), (-8.375, 4.2), True),
                 ((2.5, 0.0), (8.375, 0.0), True),
                 ((1.3, -6.8), (2.35, -11.0), True),
                 ((-4.6, 4.0), (-10.6, 4.0), False),
                 ((0.5, -14.6), (0.5, -18.5), False),
                 ((2.0, 15.0), (2.0, 18.5), False)]
        for machine, anchor, plate in cases:
            with self.subTest(machine=machine, anchor=anchor):
                items = mounts.mount(machine, anchor)
                self.assertEqual(items[0][0], "Mounts/Strut")
                start, end = strut_ends(items[0])
                for got, want in ((start, machine), (end, anchor)):
                    self.assertAlmostEqual(got[0], want[0], places=2)
                    self.assertAlmostEqual(got[1], want[1], places=2)
                plates = [it for it in items if it[0] == "Mounts/Plate"]
                self.assertEqual(len(plates), 1 if plate else 0)
                if plate:
                    self.assertEqual(plates[0][1:3], anchor)

    def test_post_edge_is_on_the_rim_towards_the_machine(self):
        post = (0.5, 1.0)
        for machine in ((1.9, -0.9), (-3.0, 1.0), (0.5, 6.0)):
            with self.subTest(machine=machine):
                x, y = mounts.post_edge(machine, post)
                self.assertAlmostEqual(math.hypot(x - post[0], y - post[1]), POST_DIAMETER / 2, places=2)
                # On the machine's side of the post: nearer the machine than the centre is.
                self.assertLess(math.hypot(machine[0] - x, machine[1] - y),
                                math.hypot(machine[0] - post[0], machine[1] - post[1]))

    def test_column_runs_from_the_foot_straight_back_off_the_screen(self):
        # (machine, turn, the column's far end): standing up, sticking out of each side edge.
        cases = [((0.5, -13.9), 0, (0.5, -18.5)),
                 ((-8.9, -1.0), -90, (-10.8, -1.0)),
                 ((8.9, 2.625), 90, (10.8, 2.625)),
                 ((7.5, 8.5), 90, (10.8, 8.5))]
        for machine, degrees, far in cases:
            with self.subTest(machine=machine, degrees=degrees):
                items = mounts.column(machine, degrees)
                start, end = strut_ends(items[0])
                self.assertAlmostEqual(end[0], far[0], places=2)
                self.assertAlmostEqual(end[1], far[1], places=2)
                # The column starts behind the machine, never in front of the way it faces.
                face = (-math.sin(math.radians(degrees)), math.cos(math.radians(degrees)))
                self.assertLess((start[0] - machine[0]) * face[0] + (start[1] - machine[1]) * face[1], 0)
                plates = [it for it in items if it[0] == "Mounts/Plate"]
                self.assertEqual(len(plates), 1)
                px, py = plates[0][1:3]
                self.assertAlmostEqual(math.hypot(px - machine[0], py - machine[1]), 0.55, places=2)
                self.assertEqual(plates[0][3] if len(plates[0]) > 3 else 0, degrees)

    def test_spokes_reach_the_ring_from_a_hub_plate(self):
        centre, radius = (-6.0, -1.0), 2.4
        items = mounts.spokes(centre, radius, (90, 180, 270))
        struts = [it for it in items if it[0] == "Mounts/Strut"]
        plates = [it for it in items if it[0] == "Mounts/Plate"]
        self.assertEqual(len(struts), 3)
        # One plate, at the hub: a spoke's end on the ring is not bolted to a wall.
        self.assertEqual(len(plates), 1)
        self.assertEqual(plates[0][1:3], centre)
        self.assertAlmostEqual(plates[0][4]["scale"] * mounts.PLATE_SIZE, 1.6, places=2)
        for strut, degrees in zip(struts, (90, 180, 270)):
            with self.subTest(degrees=degrees):
                start, end = strut_ends(strut)
                self.assertAlmostEqual(start[0], centre[0], places=2)
                self.assertAlmostEqual(start[1], centre[1], places=2)
                self.assertAlmostEqual(end[0], centre[0] + radius * math.cos(math.radians(degrees)), places=2)
                self.assertAlmostEqual(end[1], centre[1] + radius * math.sin(math.radians(degrees)), places=2)

    def test_mount_pieces_are_only_pictures(self):
        # A collider or a layer here would bend the rope or stop a robber: play must not change.
        for name, template in mounts.templates().items():
            with self.subTest(template=name):
                self.assertNotIn("layer", template)
                self.assertNotIn("children", template)
                self.assertEqual([c["type"] for c in template["components"]], ["SpriteRenderer"])


if __name__ == "__main__":
    unittest.main()

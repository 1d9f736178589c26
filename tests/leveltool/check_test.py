"""tools/leveltool/check.py against a content folder freshly written by gen.py, before and after edits."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "leveltool")


def run(script, *args):
    return subprocess.run([sys.executable, os.path.join(TOOL, script), *args], capture_output=True, text=True)


class CheckTest(unittest.TestCase):
    def setUp(self):
        self.content = tempfile.mkdtemp(prefix="marrowby-check-test-")
        self.addCleanup(shutil.rmtree, self.content)
        self.assertEqual(run("gen.py", "--out", self.content).returncode, 0)

    def path(self, name):
        return os.path.join(self.content, name)

    def test_what_gen_wrote_passes(self):
        checked = run("check.py", "--content", self.content)
        self.assertEqual(checked.returncode, 0, checked.stderr)

    def test_every_difference_is_named(self):
        with open(self.path("catalogues/standard.json"), "a", encoding="utf-8") as f:
            f.write(" ")
        os.remove(self.path("templates/Rope.json"))
        shutil.copy(self.path("templates/Levels/Standard/1-1.json"), self.path("templates/Levels/Standard/9-9.json"))
        checked = run("check.py", "--content", self.content)
        self.assertEqual(checked.returncode, 1)
        for line in ("changed: catalogues/standard.json",
                     "missing (gen.py writes it): templates/Rope.json",
                     "level template gen.py does not write: templates/Levels/Standard/9-9.json"):
            self.assertIn(line, checked.stderr)
        self.assertNotIn("templates/Levels/Standard/1-1.json", checked.stderr)


if __name__ == "__main__":
    unittest.main()

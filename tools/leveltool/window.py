"""Checks that the timed levels forgive a person's timing.

    python3 tools/leveltool/window.py [--game FILE] [--content DIR] [--shift S] [--jobs N] [LEVEL...]

A level with timed machines records its "holds": after fastening the rope, the finger is held
down, lifted, held down again ... for the recorded seconds. Nobody times a finger that well, so
a fair level keeps its three stars when any one of those numbers (a "down" or an "up") is moved
by S seconds (0.2 when not given) either way while the others stay as recorded.

Each level (MODE:W-L, such as standard:5-7; by default every level of both catalogues that has
holds) is solved headless with its holds as recorded and with each shifted variant, and each
run's result is printed. A shifted "down" stays at 0 or more and a shifted "up" at 0.05 or more,
as the catalogue loader asks; a variant that the limit makes equal to the recorded holds is not
played again. Exits with 0 when every run ends with three stars, 1 naming each level, hold and
shift that lost them, 2 when the game, the content or a level asked for is missing.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
GAME = os.path.join(ROOT, "build", "app", "marrowby")
CONTENT = os.path.join(ROOT, "content")
MODES = ("standard", "hard")
MIN_DOWN, MIN_UP = 0.0, 0.05  # the catalogue loader refuses less
RUN_TIMEOUT = 300  # seconds of wall-clock time for one run (a sanitizer build is slow)


class Level:
    """One catalogue entry: where it is, and its recorded holds."""

    def __init__(self, mode, world, number, holds):
        self.mode, self.world, self.number, self.holds = mode, world, number, holds

    @property
    def name(self):
        return "%s:%d-%d" % (self.mode, self.world, self.number)


def read_catalogue(content, mode):
    with open(os.path.join(content, "catalogues", mode + ".json"), encoding="utf-8") as f:
        return json.load(f)


def levels_with_holds(catalogues):
    found = []
    for mode in MODES:
        for w, world in enumerate(catalogues[mode]["worlds"], 1):
            for n, entry in enumerate(world["levels"], 1):
                if entry.get("solutionHolds"):
                    found.append(Level(mode, w, n, entry["solutionHolds"]))
    return found


def find_level(catalogues, name):
    m = re.fullmatch(r"(standard|hard):([1-9][0-9]*)-([1-9][0-9]*)", name)
    if not m:
        raise ValueError("a level is MODE:W-L, such as standard:5-7 or hard:2-4, not '%s'" % name)
    mode, w, n = m.group(1), int(m.group(2)), int(m.group(3))
    worlds = catalogues[mode]["worlds"]
    if w > len(worlds) or n > len(worlds[w - 1]["levels"]):
        raise ValueError("there is no level %s in %s" % (name, "the " + mode + " catalogue"))
    return Level(mode, w, n, worlds[w - 1]["levels"][n - 1].get("solutionHolds", []))


def shifted(holds, shift):
    """(label, holds) for each hold number moved by -shift and +shift, one at a time."""
    variants = []
    for i, pair in enumerate(holds):
        for j, (what, least) in enumerate((("down", MIN_DOWN), ("up", MIN_UP))):
            for s in (-shift, shift):
                moved = [list(p) for p in holds]
                moved[i][j] = round(max(least, pair[j] + s), 3)
                if moved[i][j] != pair[j]:
                    variants.append(("hold %d %s %+.2f s" % (i + 1, what, s), moved))
    return variants


class Runner:
    """Plays one level with given holds, in a content folder of its own: the catalogues are
    copies with the holds written in, everything else is linked to the real content."""

    def __init__(self, game, content, catalogues, scratch):
        self.game, self.content, self.catalogues, self.scratch = game, content, catalogues, scratch

    def run(self, level, holds):
        here = tempfile.mkdtemp(dir=self.scratch)
        try:
            folder = os.path.join(here, "content")
            os.makedirs(os.path.join(folder, "catalogues"))
            for name in os.listdir(self.content):
                if name != "catalogues":
                    os.symlink(os.path.join(self.content, name), os.path.join(folder, name))
            for mode in MODES:
                catalogue = self.catalogues[mode]
                if mode == level.mode:
                    catalogue = json.loads(json.dumps(catalogue))
                    catalogue["worlds"][level.world - 1]["levels"][level.number - 1]["solutionHolds"] = holds
                with open(os.path.join(folder, "catalogues", mode + ".json"), "w", encoding="utf-8") as f:
                    json.dump(catalogue, f)
            try:
                ran = subprocess.run([self.game, "--headless", "--content-dir", folder, "--level", level.name,
                                      "--solve", "--data-dir", os.path.join(here, "data")],
                                     capture_output=True, text=True, timeout=RUN_TIMEOUT)
            except subprocess.TimeoutExpired:
                return {"outcome": "no report (the game ran over %d s)" % RUN_TIMEOUT}
            reports = [line for line in ran.stdout.splitlines() if line.startswith("{")]
            if ran.returncode != 0 or not reports:
                said = [line for line in ran.stderr.splitlines() if line.startswith("marrowby:")]
                return {"outcome": "no report (status %d%s)" % (ran.returncode, "; " + said[-1] if said else "")}
            return json.loads(reports[-1])
        finally:
            shutil.rmtree(here, ignore_errors=True)


def three_stars(report):
    return report.get("outcome") == "completed" and report.get("stars") == 3


def describe(report):
    if "stars" not in report:
        return report.get("outcome", "no report")
    return "%s stars=%s robbers=%s crown=%s" % (report["outcome"], report["stars"], report.get("robbers"),
                                                str(report.get("crown")).lower())


def main(argv=None):
    parser = argparse.ArgumentParser(description="Check that each timed level keeps its three stars when "
                                     "a hold is a little early or late.")
    parser.add_argument("levels", nargs="*", metavar="LEVEL",
                        help="MODE:W-L, such as standard:5-7 (default: every level with holds)")
    parser.add_argument("--game", default=GAME, metavar="FILE", help="the game to play with (default: %(default)s)")
    parser.add_argument("--content", default=CONTENT, metavar="DIR",
                        help="the content folder to read (default: %(default)s)")
    parser.add_argument("--shift", default=0.2, type=float, metavar="S",
                        help="seconds each hold number is moved either way (default: %(default)s)")
    parser.add_argument("--jobs", default=min(6, len(os.sched_getaffinity(0))), type=int, metavar="N",
                        help="games played at once (default: %(default)s)")
    args = parser.parse_args(argv)
    if not (os.path.isfile(args.game) and os.access(args.game, os.X_OK)):
        print("window.py: there is no game at %s; build it first with scripts/build.sh" % args.game, file=sys.stderr)
        return 2
    if not (args.shift > 0 and args.jobs > 0):
        print("window.py: --shift and --jobs take numbers above 0", file=sys.stderr)
        return 2
    content = os.path.abspath(args.content)
    try:
        catalogues = {mode: read_catalogue(content, mode) for mode in MODES}
        levels = [find_level(catalogues, name) for name in args.levels] or levels_with_holds(catalogues)
    except (OSError, ValueError, KeyError, IndexError, TypeError) as e:
        print("window.py: cannot read the levels of %s: %s" % (content, e), file=sys.stderr)
        return 2

    plays = [(level, "as recorded", level.holds) for level in levels]
    plays += [(level, label, holds) for level in levels for label, holds in shifted(level.holds, args.shift)]
    with tempfile.TemporaryDirectory(prefix="marrowby-window-") as scratch:
        runner = Runner(os.path.abspath(args.game), content, catalogues, scratch)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            reports = list(pool.map(lambda play: runner.run(play[0], play[2]), plays))

    results = sorted(zip(plays, reports), key=lambda r: (levels.index(r[0][0]), r[0][1] != "as recorded"))
    lost = []
    for (level, label, holds), report in results:
        ok = three_stars(report)
        print("%-13s %-22s %-30s %s%s" % (level.name, label, json.dumps(holds), describe(report),
                                          "" if ok else "  <- loses its three stars"), flush=True)
        if not ok:
            lost.append("%s %s %s: %s" % (level.name, label, json.dumps(holds), describe(report)))
    without = [level.name for level in levels if not level.holds]
    if without:
        print("window.py: %s record no holds; only their recorded solution was played" % ", ".join(without))
    if lost:
        print("window.py: %d of %d runs lose the three stars (a person's timing is %.2f s out either way):\n  %s"
              % (len(lost), len(plays), args.shift, "\n  ".join(lost)), file=sys.stderr)
        return 1
    print("window.py: %d levels keep their three stars with every hold moved by %.2f s either way (%d runs)"
          % (len(levels), args.shift, len(plays)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

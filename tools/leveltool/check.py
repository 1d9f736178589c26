"""Checks that the content folder holds exactly what gen.py writes.

    python3 tools/leveltool/check.py [--content DIR]

Runs gen.py into a temporary folder and compares every file it writes with the same file
under DIR (the repository's content/ when not given). Level templates under
DIR/templates/Levels that gen.py does not write count as differences too: the generator is
the source of the levels. Exits with 0 when all match, 1 with the list of files otherwise.
"""
import argparse
import difflib
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
LEVELS = os.path.join("templates", "Levels")
DIFF_LINES = 12  # lines of difference shown for each changed file


def files_under(root):
    """Paths of the files below root, relative to it, sorted."""
    found = []
    for dirpath, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(dirpath, n), root) for n in names]
    return sorted(found)


def first_differences(expected_path, actual_path, name):
    with open(expected_path, encoding="utf-8") as f:
        expected = f.readlines()
    with open(actual_path, encoding="utf-8", errors="replace") as f:
        actual = f.readlines()
    diff = list(difflib.unified_diff(expected, actual, "gen.py: " + name, "content: " + name, n=1))
    shown = [line.rstrip("\n") for line in diff[:DIFF_LINES]]
    if len(diff) > DIFF_LINES:
        shown.append("... (%d more lines)" % (len(diff) - DIFF_LINES))
    return shown


def main(argv=None):
    parser = argparse.ArgumentParser(description="Check that the content folder holds what gen.py writes.")
    parser.add_argument("--content", default=CONTENT, metavar="DIR",
                        help="the content folder to check (default: %(default)s)")
    content = parser.parse_args(argv).content
    if not os.path.isdir(content):
        print("check.py: there is no content folder %s" % content, file=sys.stderr)
        return 1

    with tempfile.TemporaryDirectory(prefix="marrowby-leveltool-") as out:
        ran = subprocess.run([sys.executable, os.path.join(HERE, "gen.py"), "--out", out])
        if ran.returncode != 0:
            print("check.py: gen.py failed with status %d (its error is above)" % ran.returncode, file=sys.stderr)
            return 1
        generated = files_under(out)
        missing = [n for n in generated if not os.path.isfile(os.path.join(content, n))]
        changed = [n for n in generated
                   if n not in missing and not filecmp.cmp(os.path.join(out, n), os.path.join(content, n), shallow=False)]
        details = {n: first_differences(os.path.join(out, n), os.path.join(content, n), n) for n in changed}
    not_generated = [n for n in (os.path.join(LEVELS, f) for f in files_under(os.path.join(content, LEVELS)))
                     if n not in generated]

    if not (changed or missing or not_generated):
        print("check.py: %s holds what gen.py writes (%d files)" % (content, len(generated)))
        return 0
    report = ["check.py: %s differs from what tools/leveltool/gen.py writes:" % content]
    for n in changed:
        report.append("  changed: " + n)
        report += ["      " + line for line in details[n]]
    report += ["  missing (gen.py writes it): " + n for n in missing]
    report += ["  level template gen.py does not write: " + n for n in not_generated]
    report.append("Put the change into tools/leveltool (levels.py, shared.py, gen.py) and run "
                  "python3 tools/leveltool/gen.py; it overwrites hand edits of the files it writes.")
    print("\n".join(report), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())

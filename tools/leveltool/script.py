"""script.py x0,y0 x1,y1 ... : a pointer script dragging through the points, then holding."""
import math, sys
pts = [tuple(map(float, a.split(","))) for a in sys.argv[1:]]
out = ["world", "wait 0.1", "press %.4f %.4f" % pts[0], "wait 0.0167"]
for (ax, ay), (bx, by) in zip(pts, pts[1:]):
    n = max(1, math.ceil(math.hypot(bx - ax, by - ay) / 0.25))
    for k in range(1, n + 1):
        t = k / n
        out += ["move %.4f %.4f" % (ax + (bx - ax) * t, ay + (by - ay) * t), "wait 0.0167"]
out += ["wait 0.1", "release", "wait 0.2", "press %.4f %.4f" % pts[0], "hold 60"]
print("\n".join(out))

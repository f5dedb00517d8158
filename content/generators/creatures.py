"""Small creatures lying on the floor, drawn for a pictures.Scene: a salamander (or any lizard-shaped
serpent of the words) seen from above at a slant, as ImageMagick draw primitives.

The animal is laid out in the floor plane first, in units of its length along the spine (forward is
where the head points), then tipped towards the viewer by squashing the depth axis: the three-quarter
view of something lying at one's feet. The spine bends by a curvature that the pose chooses, so a
curled animal turns its head back along its flank and rolls the tail tip into a spiral.
"""

import math

# Half-widths of the silhouette along the spine (0 = snout, 1 = tail tip), in units of its length:
# a rounded snout, a broad flat head, a neck, a trunk, and a tail tapering to a point.
WIDTHS = ((0.0, 0.008), (0.012, 0.032), (0.035, 0.052), (0.07, 0.056), (0.1, 0.04), (0.135, 0.037),
          (0.19, 0.056), (0.3, 0.063), (0.4, 0.057), (0.45, 0.041), (0.55, 0.029), (0.75, 0.015), (1.0, 0.002))
HEAD_END, NECK_END, BODY_END = 0.1, 0.15, 0.45  # where the head, neck and trunk end along the spine
SHOULDER, HIP = 0.17, 0.42
TILT = 0.62  # how much of the floor's depth is seen: 1 straight from above, 0 edge-on


def width_at(u):
    for (u0, w0), (u1, w1) in zip(WIDTHS, WIDTHS[1:]):
        if u <= u1:
            return w0 + (w1 - w0) * (u - u0) / (u1 - u0)
    return WIDTHS[-1][1]


def curvature(pose, u):
    """How fast the spine turns at u, in radians per length: the tail curls harder towards its tip."""
    if pose == "curled":  # head round towards the tail, the tail wrapped back past the flank
        if u < BODY_END:
            return 3.6
        return 3.6 + 24.0 * ((u - BODY_END) / (1 - BODY_END)) ** 2.2
    # walking: an S through the trunk, the tail swinging the other way and curling at its end
    if u < BODY_END:
        return -1.6 * math.cos(math.pi * u / BODY_END)
    return 1.2 + 20.0 * ((u - BODY_END) / (1 - BODY_END)) ** 3


class Salamander:
    """A four-legged lizard shape. `parts` names what is drawn, for the checks of what it shows."""

    STEPS = 120

    def __init__(self, rng, pose="curled", heading=None, facing=1):
        self.pose = pose
        self.facing = facing  # +1: the curl turns counter-clockwise on the floor, -1 clockwise
        self.heading = heading if heading is not None else rng.uniform(-0.5, 0.5) + (0.0 if facing > 0 else math.pi)
        # the blotches of a fire salamander, never two animals alike
        self.blotches = [(rng.uniform(0.17, 0.44), rng.choice((-1, 1)), rng.uniform(0.25, 0.5), rng.uniform(0.5, 0.9))
                         for _ in range(rng.integer(6, 9))]
        self.tail_spots = [(HIP + 0.05 + k * 0.085 + rng.uniform(-0.015, 0.015), 1 if k % 2 else -1)
                           for k in range(5)]
        self.spine = self._spine()
        self.legs = self._legs()
        self.parts = {"head": 1, "eyes": 2, "neck": 1, "body": 1, "legs": len(self.legs),
                      "toes": [len(toes) for _, toes in self.legs], "tail": 1}

    # -- the layout in the floor plane (x right, y towards the viewer), length 1
    def _spine(self):
        points, angle, x, y = [], self.heading, 0.0, 0.0
        for k in range(self.STEPS + 1):
            u = k / self.STEPS
            points.append((x, y, angle))
            turn = curvature(self.pose, u) * self.facing
            angle += turn / self.STEPS
            # walking tailwards: the spine runs opposite to where the head points
            x -= math.cos(angle) / self.STEPS
            y -= math.sin(angle) / self.STEPS
        return points

    def at(self, u):
        k = min(self.STEPS, max(0, int(round(u * self.STEPS))))
        return self.spine[k]

    def side_point(self, u, side, out):
        """A point `out` half-widths to one side of the spine at u (side -1 left, +1 right of the head)."""
        x, y, a = self.at(u)
        w = width_at(u) * out
        return (x - math.sin(a) * w * side, y + math.cos(a) * w * side)

    def outline(self):
        left = [self.side_point(k / self.STEPS, -1, 1.0) for k in range(self.STEPS + 1)]
        right = [self.side_point(k / self.STEPS, 1, 1.0) for k in range(self.STEPS + 1)]
        nose = self.at(0.0)
        tip = (nose[0] + math.cos(nose[2]) * 0.008, nose[1] + math.sin(nose[2]) * 0.008)
        return [tip] + left + right[::-1]

    def _legs(self):
        """Four splayed legs: (joints from the body out to the foot, toe tips); the fore legs reach
        forward, the hind legs back, elbows and knees bent out, toes fanned."""
        legs = []
        for u, forward, toes in ((SHOULDER, 1, 4), (HIP, -1, 5)):
            x, y, a = self.at(u)
            for side in (-1, 1):
                out = a + side * math.pi / 2  # straight out from the flank
                root = self.side_point(u, side, 0.6)
                upper = out - side * forward * 0.55
                knee = (root[0] + math.cos(upper) * 0.075, root[1] + math.sin(upper) * 0.075)
                lower = out - side * forward * 1.25
                foot = (knee[0] + math.cos(lower) * 0.06, knee[1] + math.sin(lower) * 0.06)
                spread = [(k - (toes - 1) / 2) * 0.42 for k in range(toes)]
                tips = [(foot[0] + math.cos(lower + d) * 0.034, foot[1] + math.sin(lower + d) * 0.034) for d in spread]
                legs.append(([root, knee, foot], tips))
        return legs

    # -- onto the picture
    def extent(self):
        xs = [p[0] for p in self.outline()] + [t[0] for _, tips in self.legs for t in tips]
        ys = [p[1] for p in self.outline()] + [t[1] for _, tips in self.legs for t in tips]
        return min(xs), min(ys), max(xs), max(ys)

    def primitives(self, cx, cy, length, body, markings, rim, eye, opacity=1.0):
        """The MVG primitives of the animal, centred on (cx, cy), `length` pixels along its spine.
        `rim` is the firelight caught along the edges that face the fire (behind it, up the picture)."""
        x0, y0, x1, y1 = self.extent()
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2

        def to_px(p):
            return (cx + (p[0] - mx) * length, cy + (p[1] - my) * length * TILT)

        def pts(points, dy=0.0):
            return " ".join(f"{x:.0f},{y + dy:.0f}" for x, y in map(to_px, points))

        def lines(points, width):
            px = [to_px(p) for p in points]
            return f"stroke-width {width:.1f} " + " ".join(
                f"line {a[0]:.0f},{a[1]:.0f} {b[0]:.0f},{b[1]:.0f}" for a, b in zip(px, px[1:]))

        lift = -max(3.0, length * 0.006)  # the rim shows above the body, where the fire is
        leg_w, toe_w = length * 0.03, length * 0.011
        limbs = []
        for colour, dy in ((rim, lift), (body, 0.0)):
            limbs.append(f"stroke {colour} fill none")
            for joints, tips in self.legs:
                moved = [(p[0], p[1] + dy / (length * TILT)) for p in joints]
                limbs.append(lines(moved, leg_w))
                foot = moved[-1]
                for t in tips:
                    limbs.append(lines([foot, (t[0], t[1] + dy / (length * TILT))], toe_w))
        out = [f"fill-opacity {opacity:.2f} stroke-opacity {opacity:.2f} stroke-linecap round stroke-linejoin round"]
        out += limbs
        outline = self.outline()
        out.append(f"stroke none fill {rim} polygon {pts(outline, lift)}")
        out.append(f"fill {body} polygon {pts(outline)}")
        # a fire salamander's markings: the glands behind the eyes, stripes on the head, blotches on
        # the back and rings of spots down the tail
        spots = [(0.088, -1, 0.5, 0.75, 0.35), (0.088, 1, 0.5, 0.75, 0.35), (0.022, -1, 0.3, 0.35, 0.22),
                 (0.022, 1, 0.3, 0.35, 0.22)]
        spots += [(u, side, off, 0.6 * size + 0.25, size * 0.4) for u, side, off, size in self.blotches]
        spots += [(u, side, 0.3, 1.2, 0.6) for u, side in self.tail_spots]
        for u, side, off, along, across in spots:
            out.append(f"fill {markings} polygon {pts(self._blotch(u, side, off, along, across))}")
        # eyes set wide on the head, dark lids around a molten glow
        for side in (-1, 1):
            ex, ey = to_px(self.side_point(0.045, side, 0.72))
            r = length * 0.011
            out.append(f"fill {body} circle {ex:.0f},{ey:.0f} {ex + r * 1.5:.1f},{ey:.0f}")
            out.append(f"fill {eye} circle {ex:.0f},{ey:.0f} {ex + r:.1f},{ey:.0f}")
            out.append(f"fill #fff2c0 circle {ex:.0f},{ey:.0f} {ex + r * 0.4:.1f},{ey:.0f}")
        self.eye_points = [to_px(self.side_point(0.045, side, 0.72)) for side in (-1, 1)]
        self.foot_points = [to_px(joints[-1]) for joints, _ in self.legs]
        self.tail_tip = to_px(self.spine[int(self.STEPS * 0.97)][:2])
        return " ".join(out)

    def _blotch(self, u, side, off, along, across):
        """An irregular oval mark on the back, `off` half-widths from the midline, sized in half-widths."""
        x, y, a = self.at(u)
        w = width_at(u)
        c = self.side_point(u, side, off)
        ax, ay = math.cos(a), math.sin(a)
        points = []
        for k in range(10):
            t = 2 * math.pi * k / 10
            r = 1.0 + 0.18 * math.sin(3 * t + u * 40)
            px, py = math.cos(t) * along * w * r, math.sin(t) * across * w * r
            points.append((c[0] + px * ax - py * ay, c[1] + px * ay + py * ax))
        return points

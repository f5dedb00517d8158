"""People drawn as silhouettes: a jointed figure (head, neck, torso, arms, legs, hands, feet) in a
posture, dressed in its clothing, as ImageMagick draw primitives for a pictures.Scene.

Joints are placed in units of the figure's height from its feet (x to the side it faces, y up), so
one table of postures serves every size; the clothes are polygons hung from those joints.
"""

import math

# posture -> joints (x, y) in figure heights; "f" joints are mirrored to the side the figure faces
_STAND = {
    "head": (0.0, 0.925), "neck": (0.0, 0.85), "shoulder": (0.0, 0.81), "hip": (0.0, 0.52),
    "l_elbow": (-0.13, 0.64), "l_hand": (-0.14, 0.49), "r_elbow": (0.13, 0.64), "r_hand": (0.14, 0.49),
    "l_knee": (-0.05, 0.27), "l_foot": (-0.06, 0.0), "r_knee": (0.05, 0.27), "r_foot": (0.06, 0.0),
}
POSTURES = {
    "standing": {},
    "walking": {"l_knee": (-0.06, 0.27), "l_foot": (-0.13, 0.01), "r_knee": (0.09, 0.28), "r_foot": (0.14, 0.0),
                "l_elbow": (-0.08, 0.65), "l_hand": (-0.15, 0.52), "r_elbow": (0.1, 0.64), "r_hand": (0.17, 0.53)},
    # arms held out ahead, head a little down: who walks asleep
    "sleepwalking": {"head": (0.03, 0.915), "l_elbow": (0.16, 0.75), "l_hand": (0.33, 0.76),
                     "r_elbow": (0.17, 0.73), "r_hand": (0.34, 0.74), "l_knee": (-0.04, 0.27),
                     "l_foot": (-0.09, 0.01), "r_knee": (0.07, 0.28), "r_foot": (0.1, 0.0)},
    "conducting": {"l_elbow": (-0.2, 0.9), "l_hand": (-0.25, 1.06), "r_elbow": (0.2, 0.93), "r_hand": (0.3, 1.04),
                   "head": (0.0, 0.935)},
    # head thrown back, hands clasped before the chest
    "singing": {"head": (-0.02, 0.93), "l_elbow": (-0.1, 0.62), "l_hand": (0.0, 0.68), "r_elbow": (0.1, 0.62),
                "r_hand": (0.01, 0.68)},
    "bowing": {"shoulder": (0.21, 0.74), "neck": (0.25, 0.76), "head": (0.31, 0.75), "l_elbow": (0.22, 0.57),
               "l_hand": (0.2, 0.42), "r_elbow": (0.14, 0.6), "r_hand": (0.02, 0.55)},
    "seated": {"head": (0.0, 0.7), "neck": (0.0, 0.63), "shoulder": (0.0, 0.59), "hip": (0.0, 0.31),
               "l_knee": (0.19, 0.32), "l_foot": (0.2, 0.0), "r_knee": (0.2, 0.31), "r_foot": (0.23, 0.0),
               "l_elbow": (0.06, 0.42), "l_hand": (0.18, 0.35), "r_elbow": (0.08, 0.43), "r_hand": (0.21, 0.34)},
    # both arms up and out ahead, on a rope or offering something
    "reaching": {"l_elbow": (0.14, 0.8), "l_hand": (0.26, 0.92), "r_elbow": (0.16, 0.74), "r_hand": (0.3, 0.8)},
    "holding": {"r_elbow": (0.14, 0.66), "r_hand": (0.3, 0.68)},
}
CLOTHES = ("robe", "dress", "coat", "tunic", "nets")


def joints(posture, facing=1):
    table = dict(_STAND)
    table.update(POSTURES.get(posture, {}))
    return {k: (x * facing, y) for k, (x, y) in table.items()}


class Figure:
    def __init__(self, posture="standing", clothing="tunic", facing=1, child=False, hood=False, shawl=False,
                 ragged=False, mouth=False, eyes=None, hat=False):
        self.posture, self.clothing, self.facing = posture, clothing, facing
        self.child, self.hood, self.shawl, self.ragged = child, hood, shawl, ragged
        self.mouth, self.eyes, self.hat = mouth, eyes, hat

    def primitives(self, x, base, height, colour, opacity=1.0, rng=None):
        """The MVG primitives of the figure standing on (x, base), `height` pixels tall."""
        j = joints(self.posture, self.facing)
        head_r = 0.07 if not self.child else 0.09
        if self.child:  # a child's head is bigger for its height, the limbs shorter
            j = {k: (px, py if py < 0.8 else py) for k, (px, py) in j.items()}

        def at(name, dx=0.0, dy=0.0):
            px, py = j[name]
            return (x + (px + dx) * height, base - (py + dy) * height)
        limb = 0.05 * height
        arm = 0.038 * height
        paint = f"fill-opacity {opacity:.2f} stroke-opacity {opacity:.2f} fill {colour} stroke {colour}"
        out = [paint, "stroke-linecap round stroke-linejoin round"]

        def line(points, width):
            out.append(f"stroke-width {width:.1f} " + " ".join(
                f"line {a[0]:.0f},{a[1]:.0f} {b[0]:.0f},{b[1]:.0f}" for a, b in zip(points, points[1:])))

        def poly(points):
            out.append("stroke-width 1 polygon " + " ".join(f"{px:.0f},{py:.0f}" for px, py in points))
        seated = self.posture == "seated"
        if seated:  # a stool under the hips, behind the legs
            f = self.facing
            stool = [((-0.13, 0.3), (-0.16, 0.0)), ((0.06, 0.3), (0.09, 0.0)), ((-0.04, 0.3), (-0.03, 0.0)),
                     ((-0.14, 0.3), (0.08, 0.3))]
            for (ax, ay), (bx, by) in stool:
                line([(x + ax * f * height, base - ay * height), (x + bx * f * height, base - by * height)], arm * 0.8)
        # legs, with feet pointing the way the figure faces
        for side in ("l", "r"):
            if self.clothing in ("robe", "dress", "nets") and not seated:
                continue
            hip = at("hip", -0.035 if side == "l" else 0.035)
            line([hip, at(f"{side}_knee"), at(f"{side}_foot")], limb)
            fx, fy = at(f"{side}_foot")
            line([(fx, fy - limb * 0.3), (fx + self.facing * 0.05 * height, fy - limb * 0.3)], limb * 0.7)
        # the body and its clothes
        sh_w, hip_w = 0.085, 0.07
        shoulder, hip = at("shoulder"), at("hip")
        lean = (shoulder[0] - hip[0], shoulder[1] - hip[1])
        norm = math.hypot(*lean) or 1.0
        side = (-lean[1] / norm, lean[0] / norm)  # across the torso

        def across(point, w):
            return [(point[0] - side[0] * w * height, point[1] - side[1] * w * height),
                    (point[0] + side[0] * w * height, point[1] + side[1] * w * height)]
        sl, sr = across(shoulder, sh_w)
        hl, hr = across(hip, hip_w)
        poly([sl, sr, hr, hl])
        if self.clothing in ("robe", "dress", "nets"):
            flare = 0.17 if self.clothing != "dress" else 0.15
            if seated:  # the skirt over the lap, falling from the knees to the ankles
                f = self.facing
                poly([(x + px * f * height, base - py * height) for px, py in
                      ((-0.1, 0.37), (0.2, 0.38), (0.24, 0.31), (0.27, 0.015), (0.04, 0.015), (-0.02, 0.22),
                       (-0.1, 0.27))])
            else:
                hem_y = base - 0.015 * height
                hem = []
                steps = 7
                for k in range(steps + 1):
                    u = k / steps
                    hx = hip[0] + (-flare + 2 * flare * u) * height * (1 if self.facing > 0 else -1)
                    jag = (0.025 * height if (self.ragged and k % 2) else 0.0)
                    hem.append((hx, hem_y - jag))
                waist_l, waist_r = across(at("hip", 0, 0.04), hip_w + 0.01)
                poly([sl, sr, waist_r] + hem[::-1 if self.facing > 0 else 1] + [waist_l])
        elif self.clothing == "coat":
            knee_y = base - 0.22 * height
            poly([sl, sr, (hip[0] + 0.12 * height, knee_y), (hip[0] - 0.12 * height, knee_y)])
        if self.shawl:  # over the shoulders, to a point at the waist
            poly([across(shoulder, sh_w + 0.03)[0], across(shoulder, sh_w + 0.03)[1],
                  at("hip", 0.02 * self.facing, 0.1)])
        # arms: upper arm and forearm, a hand at the end
        for s_ in ("l", "r"):
            start = across(shoulder, sh_w * 0.8)[0 if s_ == "l" else 1]
            line([start, at(f"{s_}_elbow"), at(f"{s_}_hand")], arm)
            hx, hy = at(f"{s_}_hand")
            out.append(f"stroke-width 1 circle {hx:.0f},{hy:.0f} {hx + arm * 0.75:.0f},{hy:.0f}")
        # neck and head
        line([at("shoulder"), at("neck")], arm * 1.1)
        hx, hy = at("head")
        r = head_r * height
        out.append(f"stroke-width 1 ellipse {hx:.0f},{hy:.0f} {r * 0.85:.0f},{r:.0f} 0,360")
        if self.hood:
            poly([(hx - r * 1.25, hy + r * 1.1), (hx - r * 1.1, hy - r * 0.6), (hx + r * 0.1 * self.facing, hy - r * 1.6),
                  (hx + r * 1.15, hy - r * 0.5), (hx + r * 1.3, hy + r * 1.1)])
        if self.hat:  # a constable's helmet
            out.append(f"stroke-width 1 ellipse {hx:.0f},{hy - r * 0.55:.0f} {r * 0.95:.0f},{r * 0.8:.0f} 180,360")
            line([(hx - r * 1.2, hy - r * 0.5), (hx + r * 1.2, hy - r * 0.5)], arm * 0.5)
        details = []
        dark = "#050507"
        if self.mouth:
            details.append(f"fill-opacity {opacity:.2f} fill {dark} ellipse {hx + r * 0.3 * self.facing:.0f},"
                           f"{hy + r * 0.45:.0f} {r * 0.18:.0f},{r * 0.3:.0f} 0,360")
        if self.eyes:
            for dx in (0.05, 0.5):
                details.append(f"fill-opacity {opacity:.2f} fill {self.eyes} ellipse "
                               f"{hx + r * dx * self.facing:.0f},{hy - r * 0.15:.0f} {r * 0.13:.0f},{r * 0.09:.0f} 0,360")
        return " ".join(out) + " stroke none stroke-opacity 1 " + " ".join(details)


def from_words(tokens, rng, k=0, count=1):
    """The figure a description asks for; k of count when it asks for several."""
    t = set(tokens)
    posture = "standing"
    if t & {"sitting", "seated", "stool", "knees"}:
        posture = "seated"
    elif t & {"bowing", "bow", "bowed"}:
        posture = "bowing"
    elif t & {"sleepwalking", "walkers"}:
        posture = "sleepwalking"
    elif t & {"singers", "singing", "choir", "chorus"}:
        posture = "singing"
    elif t & {"pulling", "reaching"}:
        posture = "reaching"
    elif t & {"holding", "offering"}:
        posture = "holding"
    elif t & {"walking", "running", "runner"}:
        posture = "walking"
    clothing = "tunic"
    if t & {"robes", "robed", "chaplain", "cassock", "cantor"}:
        clothing = "robe"
    elif t & {"nets"}:
        clothing = "nets"
    elif t & {"woman", "widow", "women", "girl", "keeper", "baker"} and count == 1:
        clothing = "dress"
    elif t & {"coat", "cloak"}:
        clothing = "coat"
    if count > 1:  # a crowd is dressed and posed in turns
        clothing = ("tunic", "dress", "coat", "tunic", "dress")[k % 5] if clothing == "tunic" else clothing
    facing = 1 if rng.random() < 0.5 else -1
    return Figure(posture=posture, clothing=clothing, facing=facing,
                  child=bool(t & {"girl", "boy", "child", "children", "runner"}) and (count == 1 or k % 4 == 3),
                  hood=bool(t & {"hooded", "hood"}), shawl=bool(t & {"shawls", "shawl", "widow"}),
                  ragged=bool(t & {"rotted", "rags", "drowned", "ragged"}),
                  mouth=bool(t & {"mouth", "mouths", "singing", "singers"}),
                  eyes="#f4f4f0" if t & {"white", "blind"} and t & {"eyes"} else None,
                  hat=bool(t & {"constable", "helmet"}) and k == 0)

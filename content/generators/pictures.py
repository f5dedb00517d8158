"""Painted backgrounds (1920x1080) and picture layers (the same size, transparent) with ImageMagick.

The description's words pick the scene: the first mood word (night, dusk, fog, fire, marsh...)
chooses the palette, place words (harbour, tower, flats, tavern, cellar...) choose the shapes, and
the asset's name seeds every placement, so each background is its own picture. Shapes are drawn
as vector primitives in three depths, with fog between them and the far ones faded towards the
fog colour; lights glow through a blurred layer.
"""

import os

from common import Rng, first_match, has_any, hue_shift, mix, run, shade, words

EXT = "png"
W, H = 1920, 1080
LOW = 4  # soft layers (fog, glows) are drawn at a quarter of the size and scaled up

MOODS = (
    ("fire", {"fire", "flames", "flame", "furnace", "forge", "embers", "ember", "burning", "blaze",
              "inferno", "brazier", "hearth", "pyre", "bonfire"}),
    ("marsh", {"marsh", "swamp", "bog", "green", "sickly", "marshlight", "wisps", "wisp", "poison"}),
    ("storm", {"storm", "thunder", "lightning", "tempest", "gale", "rain"}),
    ("dawn", {"dawn", "sunrise", "morning", "daybreak", "hope"}),
    ("dusk", {"dusk", "sunset", "twilight", "evening", "red", "blood"}),
    ("night", {"night", "midnight", "moon", "moonlight", "stars", "starry", "dark", "darkness",
               "shadow", "shadows", "black"}),
    ("pale", {"fog", "mist", "misty", "pale", "haze", "white", "salt", "snow", "frost", "cold"}),
    ("day", {"day", "noon", "daylight", "sun", "sunny", "bright", "grey", "gray", "overcast"}),
)

# sky top, sky bottom (horizon), near silhouettes, fog, lights, ground
PALETTES = {
    "night": ("#04060d", "#1d2b46", "#06070b", "#7d8aa3", "#ffb04a", "#10141c"),
    "dusk": ("#1b1133", "#c4633d", "#0d0709", "#b98a84", "#ffc46b", "#1e1114"),
    "dawn": ("#28345a", "#e9b38e", "#12121a", "#d9c3bb", "#fff0c2", "#2a2628"),
    "storm": ("#0c1014", "#3e4a55", "#060809", "#7b8791", "#d6e4ff", "#141a1e"),
    "pale": ("#7f868e", "#d9dcdc", "#2c3036", "#eef0f0", "#ffd79a", "#a6aaaa"),
    "day": ("#5e7591", "#c9cfd2", "#1c2026", "#d5d9da", "#fff2cc", "#6d6c66"),
    "fire": ("#120503", "#5e1d08", "#090302", "#7a3b22", "#ff8c2b", "#1a0905"),
    "marsh": ("#07110c", "#35563b", "#040806", "#6f8f72", "#a6ff7c", "#0f1a11"),
}

INTERIOR = {"tavern", "inn", "cellar", "vault", "crypt", "hall", "room", "chamber", "library",
            "observatory", "inside", "interior", "kitchen", "chapel", "church", "temple", "attic",
            "workshop", "study", "corridor", "dungeon", "cell", "prison", "shop", "office", "hold",
            "cabin", "stairwell", "archive"}
INTERIOR_PALETTES = (
    ("warm", {"tavern", "inn", "kitchen", "shop", "hearth", "candles", "warm", "workshop"}),
    ("stone", {"cellar", "vault", "crypt", "dungeon", "cell", "prison", "corridor", "stairwell", "hold"}),
    ("study", {"library", "study", "archive", "office", "ledger", "books", "attic", "cabin"}),
    ("sky", {"observatory", "chapel", "church", "temple", "hall"}),
)
# back wall top, back wall bottom, near, dust/fog, lights, floor
ROOM_COLOURS = {
    "warm": ("#1b0f08", "#4d2d17", "#0b0604", "#6b4a30", "#ffb35a", "#24150b"),
    "stone": ("#0b0c10", "#2d2f36", "#050507", "#50545e", "#ffc070", "#16171b"),
    "study": ("#120d0a", "#3a2a1e", "#080605", "#5d4a3a", "#ffcf80", "#1d1510"),
    "sky": ("#0b1222", "#27344f", "#05070c", "#5a6a88", "#ffd38a", "#141a26"),
}


def vocabulary(*groups):
    return set().union(*groups)


SEA = {"sea", "harbour", "harbor", "bay", "water", "waves", "tide", "tides", "shore", "coast", "ocean",
       "lake", "river", "docks", "pier", "beach", "surf", "drowned", "flooded"}
FLATS = {"flats", "plain", "plains", "saltreach", "desert", "mud", "mudflats", "field", "fields",
         "dunes", "wasteland", "salt"}
CLIFFS = {"cliff", "cliffs", "crag", "crags", "rocky", "headland", "bluff"}
HILLS = {"hills", "hill", "mountains", "mountain", "ridge", "moor", "moors", "highlands", "valley"}
CITY = {"city", "town", "houses", "roofs", "rooftops", "street", "streets", "alley", "alleys",
        "market", "square", "ossmouth", "quarter", "village", "slums", "walls"}
TOWER = {"tower", "spire", "keep", "lighthouse", "beacon", "lantern", "belfry", "minaret"}
SHIPS = {"ships", "ship", "hulls", "hull", "boats", "boat", "fleet", "wreck", "wrecks", "masts",
         "stranded", "barge", "galley"}
TREES = {"trees", "tree", "forest", "woods", "wood", "grove", "orchard", "copse"}
REEDS = {"reeds", "reed", "rushes", "grass", "marsh", "swamp", "bog"}
ROCKS = {"rocks", "rock", "stones", "stone", "boulders", "cairn", "cairns", "menhir", "standing"}
BONES = {"bones", "bone", "skulls", "skull", "ribs", "skeleton", "whale", "carcass"}
FIGURES = {"figure", "figures", "man", "woman", "men", "women", "people", "crowd", "stranger",
           "cantor", "choir", "priest", "guard", "guards", "assassin", "warden", "bard", "mage",
           "singer", "widow", "clerk", "body", "corpse", "ghost", "ghosts", "drowned"}
ANIMALS = {"stag", "deer", "hart", "elk"}
BIRDS = {"gulls", "gull", "crows", "crow", "birds", "bird", "ravens", "raven", "heron", "herons"}
LIGHTS = {"lanterns", "lantern", "lights", "lamps", "lamp", "torches", "torch", "candles", "candle",
          "windows", "fireflies", "glow", "glowing", "beacon", "wisps", "marshlight", "embers"}
FIRE = {"fire", "flames", "flame", "bonfire", "brazier", "pyre", "burning", "blaze", "furnace",
        "forge", "hearth", "fireplace", "embers"}
BELL = {"bell", "bells"}
STAIRS = {"stairs", "steps", "staircase", "stair"}
RUINS = {"ruins", "ruin", "ruined", "columns", "pillars", "arch", "arches", "gate", "broken",
         "collapse", "collapsed", "rubble", "temple"}
BRIDGE = {"bridge", "bridges", "causeway"}
FOG = {"fog", "mist", "misty", "pale", "haze", "smoke", "steam", "dust", "clouds", "cloud"}
RAIN = {"rain", "storm", "drizzle", "downpour", "tempest"}
SNOW = {"snow", "snowing", "ash", "ashes", "sparks"}
MOON = {"moon", "moonlight", "moonlit"}
STARS = {"stars", "starry", "night", "constellations"}
LIGHTNING = {"lightning", "thunder"}
SHELVES = {"shelves", "books", "library", "ledger", "archive", "scrolls", "study"}
BARRELS = {"barrels", "barrel", "casks", "cask", "crates", "cellar", "tavern", "hold", "kegs"}
TABLES = {"tables", "table", "benches", "tavern", "inn", "feast", "desk"}
WINDOWS = {"window", "windows", "skylight"}
TELESCOPE = {"observatory", "telescope", "lens", "astrolabe", "orrery"}
DOOR = {"door", "doors", "doorway", "gate", "hatch", "entrance"}


def pts(points):
    return " ".join(f"{int(round(x))},{int(round(y))}" for x, y in points)


class Scene:
    """Collects vector primitives per depth and soft layers, then renders them in one convert call."""

    def __init__(self, name, description, transparent=False):
        self.rng = Rng("picture", name)
        self.tokens = words(description)
        self.transparent = transparent
        self.interior = has_any(self.tokens, INTERIOR)
        if self.interior:
            key = first_match(self.tokens, INTERIOR_PALETTES, "stone")
            colours = ROOM_COLOURS[key]
            mood = first_match(self.tokens, MOODS, None)
            if mood == "fire":
                colours = (colours[0], mix(colours[1], "#7a2a0c", 0.5)) + colours[2:4] + ("#ff9433",
                                                                                          colours[5])
            elif mood == "marsh":
                colours = colours[:4] + ("#9dff86", colours[5])
        else:
            mood = first_match(self.tokens, MOODS, None)
            if mood is None:
                mood = self.rng.choice(("night", "dusk", "pale", "storm", "day"))
            colours = PALETTES[mood]
        # A small per-picture hue drift keeps pictures of the same mood apart.
        drift = self.rng.uniform(-12, 12)
        self.sky_top, self.sky_bottom, self.near, self.fog, self.light, self.ground = (
            hue_shift(c, drift) for c in colours)
        self.mood = mood
        self.depths = {"far": [], "mid": [], "near": []}
        self.glows = []  # (x, y, radius, colour, strength) in full-size units
        self.fog_bands = []  # (centre y, half height, opacity)
        self.sharp_lights = []  # primitives drawn over everything (lit windows, flames)
        self.streaks = []  # rain or snow primitives
        self.horizon = self.rng.uniform(0.52, 0.68) * H

    # -- colours at depth: the far shapes sink into the fog
    def tint(self, depth):
        return {"far": mix(self.near, self.fog, 0.55), "mid": mix(self.near, self.fog, 0.25),
                "near": self.near}[depth]

    def add(self, depth, primitive):
        self.depths[depth].append(primitive)

    def poly(self, depth, points, colour=None, opacity=1.0):
        colour = colour or self.tint(depth)
        self.add(depth, f"fill-opacity {opacity:.2f} fill {colour} polygon {pts(points)}")

    def glow(self, x, y, radius, colour=None, strength=1.0):
        self.glows.append((x, y, radius, colour or self.light, strength))

    # -- rendering
    def command(self, out_path):
        rng = self.rng
        lw, lh = W // LOW, H // LOW
        cmd = ["convert"]
        if self.transparent:
            cmd += ["-size", f"{W}x{H}", "xc:none"]
        else:
            cmd += ["-size", f"{W}x{H}", f"gradient:{self.sky_top}-{self.sky_bottom}"]
            # the ground under the horizon, so that no scene floats in the sky colour
            cmd += ["-fill", self.ground, "-draw",
                    f"rectangle 0,{int(self.horizon + 40)} {W},{H}"]
        for depth in ("far", "mid", "near"):
            if depth == "mid":
                cmd += self._fog_layer(rng, lw, lh, [b for b in self.fog_bands if b[0] < self.horizon + 60])
            if depth == "near":
                cmd += self._glow_layer(lw, lh)
            if self.depths[depth]:
                cmd += ["-stroke", "none", "-draw", " ".join(self.depths[depth])]
        cmd += ["-stroke", "none"]
        if self.sharp_lights:
            cmd += ["-draw", " ".join(self.sharp_lights)]
        cmd += self._fog_layer(rng, lw, lh, [b for b in self.fog_bands if b[0] >= self.horizon + 60])
        if self.streaks:
            cmd += ["-draw", " ".join(self.streaks)]
        if not self.transparent:
            cmd += ["(", "-size", f"{lw}x{lh}", "radial-gradient:white-#6a6a6a", "-resize", f"{W}x{H}!",
                    ")", "-compose", "multiply", "-composite", "-compose", "over"]
            cmd += ["-alpha", "off", "-depth", "8", "-strip", "-define", "png:exclude-chunks=date,time",
                    "+set", "date:create", "+set", "date:modify", "PNG24:" + out_path]
        else:
            cmd += ["-depth", "8", "-strip", "-define", "png:exclude-chunks=date,time",
                    "+set", "date:create", "+set", "date:modify", "PNG32:" + out_path]
        return cmd

    def _fog_layer(self, rng, lw, lh, bands):
        if not bands:
            return []
        # a vertical mask of the bands (a column computed here), times cloudy noise
        column = []
        for y in range(lh):
            value = 0.0
            for centre, half, opacity in bands:
                d = (y * LOW - centre) / max(half, 1)
                value = max(value, opacity * max(0.0, 1.0 - d * d))
            column.append(value)
        gradient_points = " ".join(f"fill gray({int(v * 100)}%) rectangle 0,{y} {lw},{y}"
                                   for y, v in enumerate(column))
        seed = str(rng.integer(1, 2**31 - 1))
        return ["(", "-size", f"{W}x{H}", f"xc:{self.fog}",
                "(", "-size", f"{lw}x{lh}", "-seed", seed, "plasma:grey35-grey100", "-colorspace", "gray",
                "-blur", "0x3",
                "(", "-size", f"{lw}x{lh}", "xc:black", "-draw", gradient_points, ")",
                "-compose", "multiply", "-composite", "-resize", f"{W}x{H}!", ")",
                "-alpha", "off", "-compose", "copy_opacity", "-composite", ")",
                "-compose", "over", "-composite"]

    def _glow_layer(self, lw, lh):
        if not self.glows:
            return []
        draws = []
        for x, y, radius, colour, strength in self.glows:
            r = max(1.0, radius / LOW)
            draws.append(f"fill-opacity {min(1.0, strength):.2f} fill {colour} "
                         f"circle {x / LOW:.1f},{y / LOW:.1f} {x / LOW + r:.1f},{y / LOW:.1f}")
        if self.transparent:
            return ["(", "-size", f"{lw}x{lh}", "xc:none", "-draw", " ".join(draws), "-channel", "RGBA",
                    "-blur", "0x6", "+channel", "-resize", f"{W}x{H}!", ")", "-compose", "over",
                    "-composite"]
        return ["(", "-size", f"{lw}x{lh}", "xc:black", "-draw", " ".join(draws), "-blur", "0x7",
                "-resize", f"{W}x{H}!", ")", "-compose", "screen", "-composite", "-compose", "over"]


# ---------------------------------------------------------------- shapes
def ridge(rng, base, amplitude, steps, jag=0.5, x0=0, x1=W):
    """A skyline from x0 to x1 around `base`, closed down to the bottom edge."""
    heights = [rng.uniform(-1, 1) for _ in range(steps + 1)]
    # smooth it a little so that it reads as land, not noise
    smooth = [(heights[max(0, i - 1)] + 2 * heights[i] + heights[min(steps, i + 1)]) / 4
              for i in range(steps + 1)]
    points = [(x0, H)]
    for i, h in enumerate(smooth):
        mixed = h * (1 - jag) + heights[i] * jag
        points.append((x0 + (x1 - x0) * i / steps, base - amplitude * mixed))
    points.append((x1, H))
    return points


def sky_details(s):
    rng = s.rng
    if s.interior or s.transparent:
        return
    if s.mood in ("night", "storm", "marsh") or has_any(s.tokens, STARS):
        stars = []
        for _ in range(rng.integer(90, 180)):
            x, y = rng.uniform(0, W), rng.uniform(0, s.horizon * 0.8)
            r = rng.uniform(0.8, 2.2)
            stars.append(f"fill-opacity {rng.uniform(0.25, 0.9):.2f} fill #f4f1e6 "
                         f"circle {x:.0f},{y:.0f} {x + r:.1f},{y:.0f}")
        s.add("far", " ".join(stars))
    if has_any(s.tokens, MOON) or (s.mood == "night" and rng.chance(0.5)):
        x, y, r = rng.uniform(0.15, 0.85) * W, rng.uniform(0.1, 0.3) * H, rng.uniform(40, 70)
        s.glow(x, y, r * 4, "#8a97b8", 0.6)
        s.add("far", f"fill-opacity 1 fill #e8e6dc circle {x:.0f},{y:.0f} {x + r:.0f},{y:.0f}")
    if s.mood in ("dawn", "dusk"):
        x = rng.uniform(0.2, 0.8) * W
        s.glow(x, s.horizon, 420, s.light, 0.7)
    if has_any(s.tokens, LIGHTNING):
        x = rng.uniform(0.2, 0.8) * W
        bolt, y = [(x, 0)], 0
        while y < s.horizon:
            y += rng.uniform(40, 110)
            x += rng.uniform(-70, 70)
            bolt.append((x, y))
        s.sharp_lights.append(f"stroke #eef4ff stroke-width 5 fill none polyline {pts(bolt)} stroke none")
        s.glow(x, s.horizon * 0.5, 600, "#c8d6ff", 0.5)


def land(s):
    rng, t = s.rng, s.tokens
    if s.interior:
        return
    h = s.horizon
    if has_any(t, HILLS) or not has_any(t, SEA | FLATS | CLIFFS | CITY):
        s.poly("far", ridge(rng, h - 120, rng.uniform(60, 160), 10, 0.3))
    if has_any(t, CLIFFS):
        left = rng.chance(0.5)
        top = h - rng.uniform(220, 340)
        edge = rng.uniform(0.3, 0.45) * W
        points, x, y = [], 0, top
        points.append((0, H))
        steps = 12
        for i in range(steps + 1):
            x = edge * i / steps
            y = top + rng.uniform(-25, 25) + (i / steps) ** 3 * 60
            points.append((x, y))
        for i in range(1, 8):
            points.append((edge + rng.uniform(-30, 30) * (1 - i / 8), y + (H - y) * i / 7))
        if not left:
            points = [(W - x, y) for x, y in points]
        s.poly("mid", points)
        s.cliff_top = (edge * 0.5 if left else W - edge * 0.5, top)
    if has_any(t, SEA):
        sea_colour = mix(s.sky_bottom, s.near, 0.55)
        s.poly("mid", [(0, h), (W, h), (W, H), (0, H)], sea_colour)
        lines = []
        for _ in range(rng.integer(40, 70)):
            y = rng.uniform(h + 8, H)
            x = rng.uniform(-100, W)
            length = rng.uniform(60, 260) * (0.5 + (y - h) / (H - h))
            lines.append(f"fill-opacity {rng.uniform(0.08, 0.3):.2f} fill {s.sky_bottom} "
                         f"rectangle {x:.0f},{y:.0f} {x + length:.0f},{y + 2 + (y - h) / 120:.0f}")
        s.add("mid", " ".join(lines))
    elif has_any(t, FLATS):
        flat = mix(s.fog, s.ground, 0.35) if s.mood != "night" else mix(s.ground, s.fog, 0.25)
        s.poly("mid", [(0, h), (W, h), (W, H), (0, H)], flat)
        cracks = []
        for _ in range(rng.integer(25, 45)):
            x, y = rng.uniform(0, W), rng.uniform(h + 20, H)
            path = [(x, y)]
            for _ in range(rng.integer(3, 6)):
                x += rng.uniform(-90, 90)
                y += rng.uniform(-6, 16)
                path.append((x, y))
            cracks.append(f"stroke {shade(flat, 0.7)} stroke-width {1 + (y - h) / 200:.1f} "
                          f"fill none polyline {pts(path)}")
        s.add("mid", " ".join(cracks) + " stroke none")
    else:
        s.poly("mid", ridge(rng, h + 30, 30, 8, 0.2), mix(s.ground, s.fog, 0.15))


def city(s):
    rng = s.rng
    if s.interior or not has_any(s.tokens, CITY):
        return
    for depth, base, scale in (("far", s.horizon - 10, 0.6), ("mid", s.horizon + 60, 1.0)):
        x = rng.uniform(-80, 0)
        windows = []
        while x < W:
            w = rng.uniform(60, 150) * scale
            top = base - rng.uniform(80, 260) * scale
            roof = rng.uniform(20, 70) * scale
            body = [(x, H), (x, top), (x + w / 2, top - roof), (x + w, top), (x + w, H)]
            s.poly(depth, body)
            if rng.chance(0.2):  # a chimney or a small tower
                cx = x + rng.uniform(0.2, 0.7) * w
                s.poly(depth, [(cx, top), (cx, top - roof - 40 * scale), (cx + 14 * scale, top - roof - 40 * scale),
                               (cx + 14 * scale, top)])
            if s.mood in ("night", "dusk", "storm", "pale") or has_any(s.tokens, LIGHTS):
                for _ in range(rng.integer(0, 3)):
                    wx, wy = x + rng.uniform(0.15, 0.75) * w, top + rng.uniform(20, 120) * scale
                    windows.append(f"fill-opacity 0.9 fill {s.light} rectangle {wx:.0f},{wy:.0f} "
                                   f"{wx + 9 * scale:.0f},{wy + 14 * scale:.0f}")
                    if depth == "mid":
                        s.glow(wx, wy, 40, s.light, 0.5)
            x += w + rng.uniform(-10, 25)
        if windows:
            s.add(depth, " ".join(windows))


def tower(s):
    rng = s.rng
    if s.interior or not has_any(s.tokens, TOWER):
        return
    base_x, base_y = getattr(s, "cliff_top", (rng.uniform(0.25, 0.75) * W, s.horizon + 40))
    height = rng.uniform(420, 600)
    w0, w1 = rng.uniform(70, 110), rng.uniform(45, 70)
    top = base_y - height
    lean = rng.uniform(-25, 25) if has_any(s.tokens, RUINS | {"drowned", "leaning"}) else 0
    s.poly("mid", [(base_x - w0, base_y + 80), (base_x - w1 + lean, top), (base_x + w1 + lean, top),
                   (base_x + w0, base_y + 80)])
    # lantern room and roof
    s.poly("mid", [(base_x - w1 - 14 + lean, top), (base_x + w1 + 14 + lean, top),
                   (base_x + w1 + 14 + lean, top - 20), (base_x - w1 - 14 + lean, top - 20)])
    room_top = top - 90
    s.poly("mid", [(base_x - w1 * 0.8 + lean, top - 20), (base_x - w1 * 0.8 + lean, room_top),
                   (base_x + w1 * 0.8 + lean, room_top), (base_x + w1 * 0.8 + lean, top - 20)])
    s.poly("mid", [(base_x - w1 + lean, room_top), (base_x + lean, room_top - 80), (base_x + w1 + lean, room_top)])
    dark = has_any(s.tokens, {"dark", "unlit", "dead", "extinguished", "cold"})
    if not dark:
        s.sharp_lights.append(f"fill-opacity 0.95 fill {s.light} rectangle {base_x - w1 * 0.6 + lean:.0f},"
                              f"{room_top + 14:.0f} {base_x + w1 * 0.6 + lean:.0f},{top - 30:.0f}")
        s.glow(base_x + lean, (room_top + top) / 2, 260, s.light, 0.9)
    else:
        s.add("mid", f"fill-opacity 0.6 fill {mix(s.near, s.fog, 0.5)} rectangle "
                     f"{base_x - w1 * 0.6 + lean:.0f},{room_top + 14:.0f} {base_x + w1 * 0.6 + lean:.0f},{top - 30:.0f}")
    for i in range(rng.integer(2, 5)):  # small windows along the shaft
        y = base_y - height * (0.2 + 0.18 * i)
        if not dark and rng.chance(0.6):
            s.sharp_lights.append(f"fill-opacity 0.8 fill {s.light} rectangle {base_x - 6 + lean * 0.5:.0f},"
                                  f"{y:.0f} {base_x + 6 + lean * 0.5:.0f},{y + 20:.0f}")


def ships(s):
    rng = s.rng
    if s.interior or not has_any(s.tokens, SHIPS):
        return
    stranded = has_any(s.tokens, {"stranded", "wreck", "wrecks", "mud", "flats", "tilted"})
    for i in range(rng.integer(2, 5)):
        depth = "far" if i % 3 == 2 else "mid" if i % 2 else "near"
        scale = {"far": 0.5, "mid": 0.8, "near": 1.25}[depth]
        cx = rng.uniform(0.05, 0.95) * W
        cy = s.horizon + {"far": 10, "mid": 70, "near": 260}[depth]
        length, height = rng.uniform(260, 420) * scale, rng.uniform(60, 90) * scale
        tilt = rng.uniform(-0.25, 0.25) if stranded else rng.uniform(-0.04, 0.04)

        def at(dx, dy):
            return (cx + dx - dy * tilt, cy + dy + dx * tilt)
        hull = [at(-length / 2, -height * 0.3), at(-length * 0.42, height * 0.5), at(length * 0.35, height * 0.6),
                at(length / 2, -height * 0.5), at(length * 0.3, -height * 0.15), at(-length * 0.3, -height * 0.15)]
        s.poly(depth, hull)
        colour = s.tint(depth)
        for m in range(rng.integer(1, 3)):
            mx = -length * 0.25 + m * length * 0.28
            foot, top = at(mx, -height * 0.1), at(mx, -height * rng.uniform(2.5, 4.0))
            s.add(depth, f"stroke {colour} stroke-width {max(2, 7 * scale):.0f} line "
                         f"{foot[0]:.0f},{foot[1]:.0f} {top[0]:.0f},{top[1]:.0f} stroke none")
            if rng.chance(0.5):  # a torn sail
                a, b = at(mx, -height * 2.2), at(mx + length * 0.18, -height * 1.2)
                s.poly(depth, [top, a, b], colour, 0.8)
        if has_any(s.tokens, LIGHTS) and rng.chance(0.6):
            lx, ly = at(length * 0.1, -height * 0.35)
            s.sharp_lights.append(f"fill-opacity 0.9 fill {s.light} circle {lx:.0f},{ly:.0f} {lx + 5 * scale:.0f},{ly:.0f}")
            s.glow(lx, ly, 70 * scale, s.light, 0.7)


def vegetation(s):
    rng = s.rng
    if s.interior:
        return
    if has_any(s.tokens, TREES):
        for depth, count, scale in (("far", 14, 0.5), ("mid", 8, 1.0)):
            for _ in range(count):
                x = rng.uniform(0, W)
                base = s.horizon + (20 if depth == "far" else 120)
                hgt = rng.uniform(160, 300) * scale
                wid = rng.uniform(50, 90) * scale
                dead = has_any(s.tokens, {"dead", "bare", "winter", "withered"})
                if dead:
                    colour = s.tint(depth)
                    branches = [f"stroke {colour} stroke-width {6 * scale:.0f} line {x:.0f},{base:.0f} {x:.0f},{base - hgt:.0f}"]
                    for _ in range(5):
                        y = base - hgt * rng.uniform(0.4, 0.95)
                        branches.append(f"line {x:.0f},{y:.0f} {x + rng.uniform(-wid, wid):.0f},{y - rng.uniform(20, 60) * scale:.0f}")
                    s.add(depth, " ".join(branches) + " stroke none")
                else:
                    s.poly(depth, [(x - wid, base), (x, base - hgt), (x + wid, base)])
    if has_any(s.tokens, REEDS):
        reeds = []
        colour = s.tint("near")
        for _ in range(rng.integer(120, 200)):
            x = rng.uniform(0, W)
            base = H - rng.uniform(0, 120)
            top = base - rng.uniform(60, 220)
            reeds.append(f"line {x:.0f},{base:.0f} {x + rng.uniform(-25, 25):.0f},{top:.0f}")
        s.add("near", f"stroke {colour} stroke-width 3 " + " ".join(reeds) + " stroke none")
        if has_any(s.tokens, LIGHTS) or s.mood == "marsh":
            for _ in range(rng.integer(4, 9)):
                x, y = rng.uniform(0, W), rng.uniform(s.horizon, H - 100)
                s.glow(x, y, rng.uniform(20, 45), s.light, 0.9)
                s.sharp_lights.append(f"fill-opacity 0.8 fill {mix(s.light, '#ffffff', 0.5)} "
                                      f"circle {x:.0f},{y:.0f} {x + 4:.0f},{y:.0f}")


def rocks_and_bones(s):
    rng = s.rng
    if has_any(s.tokens, ROCKS):
        cairn = has_any(s.tokens, {"cairn", "cairns"})
        for i in range(rng.integer(3, 7) if not cairn else 1):
            cx = rng.uniform(0.1, 0.9) * W if not cairn else rng.uniform(0.35, 0.65) * W
            base = H - rng.uniform(40, 200)
            if cairn:
                y, width = base, 260
                for _ in range(6):
                    hgt = rng.uniform(50, 80)
                    s.poly("near", [(cx - width / 2, y), (cx - width / 2 + 15, y - hgt), (cx + width / 2 - 12, y - hgt - 6),
                                    (cx + width / 2, y)], mix(s.near, s.fog, 0.12))
                    y -= hgt - 8
                    width *= 0.78
            else:
                r = rng.uniform(60, 160)
                points = [(cx - r, base), (cx - r * 0.7, base - r * rng.uniform(0.5, 0.9)),
                          (cx - r * 0.1, base - r * rng.uniform(0.8, 1.2)), (cx + r * 0.6, base - r * rng.uniform(0.5, 0.8)),
                          (cx + r, base)]
                s.poly("near", points)
    if has_any(s.tokens, BONES):
        bone = mix(s.fog, "#efe9dc", 0.6)
        parts = []
        for _ in range(rng.integer(6, 14)):
            x, y = rng.uniform(0, W), rng.uniform(s.horizon + 80, H - 20)
            if rng.chance(0.5):  # a rib
                r = rng.uniform(30, 90)
                parts.append(f"stroke {bone} stroke-width {rng.uniform(4, 9):.0f} fill none "
                             f"arc {x - r:.0f},{y - r:.0f} {x + r:.0f},{y + r:.0f} 200,340")
            else:  # a skull-like stone
                r = rng.uniform(10, 22)
                parts.append(f"stroke none fill {bone} ellipse {x:.0f},{y:.0f} {r * 1.3:.0f},{r:.0f} 0,360")
        if has_any(s.tokens, {"whale", "carcass", "ribs"}):
            cx, base = rng.uniform(0.3, 0.7) * W, s.horizon + 160
            for k in range(9):
                x = cx - 360 + k * 90
                parts.append(f"stroke {bone} stroke-width 12 fill none arc {x - 60:.0f},{base - 260 + abs(k - 4) * 20:.0f} "
                             f"{x + 60:.0f},{base + 40:.0f} 180,300")
        s.add("near", " ".join(parts) + " stroke none")


def figures(s):
    rng = s.rng
    tokens = s.tokens
    if has_any(tokens, FIGURES):
        crowd = has_any(tokens, {"crowd", "people", "choir", "men", "women", "figures", "guards", "ghosts"})
        for _ in range(rng.integer(4, 8) if crowd else 1):
            x = rng.uniform(0.2, 0.8) * W
            base = H - rng.uniform(60, 220)
            hgt = rng.uniform(260, 380) * (0.7 if crowd else 1.0)
            ghost = has_any(tokens, {"ghost", "ghosts", "drowned", "pale", "cantor"})
            colour = mix(s.fog, "#ffffff", 0.3) if ghost else s.near
            opacity = 0.55 if ghost else 1.0
            s.poly("near", [(x - hgt * 0.16, base), (x - hgt * 0.09, base - hgt * 0.7), (x + hgt * 0.09, base - hgt * 0.7),
                            (x + hgt * 0.16, base)], colour, opacity)
            r = hgt * 0.075
            s.add("near", f"fill-opacity {opacity:.2f} fill {colour} circle {x:.0f},{base - hgt * 0.78:.0f} "
                          f"{x + r:.0f},{base - hgt * 0.78:.0f}")
            if ghost:
                s.glow(x, base - hgt * 0.5, hgt * 0.5, mix(s.fog, "#ffffff", 0.5), 0.35)
    if has_any(tokens, ANIMALS):
        x, base = rng.uniform(0.25, 0.75) * W, H - rng.uniform(120, 240)
        body = mix(s.fog, "#ffffff", 0.45) if has_any(tokens, {"white", "salt", "pale"}) else s.near
        parts = [f"fill {body} ellipse {x:.0f},{base - 150:.0f} 120,50 0,360",
                 f"stroke {body} stroke-width 14 line {x - 90:.0f},{base - 130:.0f} {x - 95:.0f},{base:.0f}",
                 f"line {x - 60:.0f},{base - 130:.0f} {x - 55:.0f},{base:.0f}",
                 f"line {x + 70:.0f},{base - 130:.0f} {x + 75:.0f},{base:.0f}",
                 f"line {x + 95:.0f},{base - 130:.0f} {x + 100:.0f},{base:.0f}",
                 f"line {x + 100:.0f},{base - 170:.0f} {x + 150:.0f},{base - 260:.0f}",
                 f"stroke-width 6 line {x + 150:.0f},{base - 280:.0f} {x + 120:.0f},{base - 380:.0f}",
                 f"line {x + 155:.0f},{base - 280:.0f} {x + 200:.0f},{base - 370:.0f}",
                 f"line {x + 135:.0f},{base - 330:.0f} {x + 95:.0f},{base - 350:.0f}",
                 f"line {x + 180:.0f},{base - 330:.0f} {x + 225:.0f},{base - 340:.0f} stroke none",
                 f"fill {body} ellipse {x + 158:.0f},{base - 270:.0f} 26,18 0,360"]
        s.add("near", " ".join(parts))
    if has_any(tokens, BIRDS):
        birds = []
        for _ in range(rng.integer(5, 12)):
            x, y, r = rng.uniform(0, W), rng.uniform(0.1, 0.45) * H, rng.uniform(8, 20)
            birds.append(f"polyline {x - r:.0f},{y - r * 0.4:.0f} {x:.0f},{y:.0f} {x + r:.0f},{y - r * 0.4:.0f}")
        s.add("mid", f"stroke {s.tint('mid')} stroke-width 3 fill none " + " ".join(birds) + " stroke none")


def structures(s):
    rng, t = s.rng, s.tokens
    if has_any(t, BRIDGE) and not s.interior:
        y = s.horizon + rng.uniform(-20, 40)
        s.poly("mid", [(0, y), (W, y), (W, y + 30), (0, y + 30)])
        for k in range(5):
            x = k * W / 4
            s.add("mid", f"fill {s.tint('mid')} rectangle {x - 25:.0f},{y:.0f} {x + 25:.0f},{H:.0f}")
    if has_any(t, RUINS):
        for _ in range(rng.integer(3, 6)):
            x = rng.uniform(0.05, 0.95) * W
            base = H - rng.uniform(80, 260)
            hgt = rng.uniform(200, 520)
            wid = rng.uniform(35, 60)
            broken = rng.uniform(-30, 30)
            s.poly("near", [(x - wid, base), (x - wid, base - hgt), (x, base - hgt - broken), (x + wid, base - hgt + broken),
                            (x + wid, base)])
        rubble = []
        for _ in range(rng.integer(12, 24)):
            x, y, r = rng.uniform(0, W), H - rng.uniform(10, 140), rng.uniform(10, 40)
            rubble.append(f"polygon {x - r:.0f},{y:.0f} {x - r * 0.3:.0f},{y - r:.0f} {x + r:.0f},{y - r * 0.4:.0f} {x + r * 0.8:.0f},{y:.0f}")
        s.add("near", f"fill {mix(s.near, s.fog, 0.1)} " + " ".join(rubble))
    if has_any(t, STAIRS):
        x0 = rng.uniform(0.1, 0.4) * W
        steps, sx, sy = [(x0, H)], x0, H
        for _ in range(9):
            sy -= 55
            steps += [(sx, sy), (sx + 80, sy)]
            sx += 80
        steps.append((sx, H))
        s.poly("near", steps, mix(s.near, s.fog, 0.08))
    if has_any(t, BELL):
        x, y = rng.uniform(0.3, 0.7) * W, rng.uniform(0.18, 0.32) * H
        colour = mix("#6f5a32", s.near, 0.4)
        s.add("mid", f"stroke {s.tint('mid')} stroke-width 10 line {x - 220:.0f},{y - 60:.0f} {x + 220:.0f},{y - 60:.0f} "
                     f"stroke none fill {colour} path 'M {x - 40:.0f},{y - 50:.0f} Q {x - 50:.0f},{y + 60:.0f} "
                     f"{x - 120:.0f},{y + 150:.0f} L {x + 120:.0f},{y + 150:.0f} Q {x + 50:.0f},{y + 60:.0f} "
                     f"{x + 40:.0f},{y - 50:.0f} Z'")
    if has_any(t, DOOR):
        x = rng.uniform(0.3, 0.7) * W
        base = H - (60 if s.interior else 120)
        s.add("mid", f"fill {shade(s.tint('mid'), 0.6)} path 'M {x - 90:.0f},{base:.0f} L {x - 90:.0f},{base - 260:.0f} "
                     f"Q {x:.0f},{base - 360:.0f} {x + 90:.0f},{base - 260:.0f} L {x + 90:.0f},{base:.0f} Z'")


def fire_and_lights(s):
    rng, t = s.rng, s.tokens
    if has_any(t, FIRE):
        cx = rng.uniform(0.3, 0.7) * W
        base = H - rng.uniform(100, 200)
        if s.interior:
            base = H - 230
        flames = []
        for _ in range(rng.integer(5, 9)):
            x, hgt, wid = cx + rng.uniform(-90, 90), rng.uniform(90, 220), rng.uniform(25, 55)
            colour = mix("#ff5a14", "#ffd35a", rng.random())
            flames.append(f"fill-opacity 0.85 fill {colour} path 'M {x - wid:.0f},{base:.0f} Q {x - wid * 0.6:.0f},"
                          f"{base - hgt * 0.6:.0f} {x:.0f},{base - hgt:.0f} Q {x + wid * 0.6:.0f},{base - hgt * 0.6:.0f} "
                          f"{x + wid:.0f},{base:.0f} Z'")
        s.sharp_lights.extend(flames)
        s.glow(cx, base - 60, 520, "#ff7a22", 1.0)
        s.glow(cx, base - 60, 200, "#ffd27a", 0.8)
        sparks = []
        for _ in range(rng.integer(30, 60)):
            x, y = cx + rng.uniform(-260, 260), base - rng.uniform(100, 700)
            sparks.append(f"fill-opacity {rng.uniform(0.3, 1):.2f} fill #ffc15a circle {x:.0f},{y:.0f} {x + 2.5:.1f},{y:.0f}")
        s.sharp_lights.extend(sparks)
    if has_any(t, LIGHTS - FIRE) and not s.interior:
        # a string of lanterns along the shore or the street
        y0 = s.horizon + rng.uniform(30, 120)
        for _ in range(rng.integer(5, 12)):
            x, y = rng.uniform(0, W), y0 + rng.uniform(-40, 60)
            s.glow(x, y, rng.uniform(35, 70), s.light, 0.8)
            s.sharp_lights.append(f"fill-opacity 0.95 fill {mix(s.light, '#ffffff', 0.35)} "
                                  f"circle {x:.0f},{y:.0f} {x + 6:.0f},{y:.0f}")


def interior(s):
    if not s.interior:
        return
    rng, t = s.rng, s.tokens
    floor_y = H - rng.uniform(240, 320)
    s.horizon = floor_y
    # floor in perspective and the two side walls
    s.poly("far", [(0, H), (W * 0.18, floor_y), (W * 0.82, floor_y), (W, H)], s.ground)
    side = shade(s.sky_bottom, 0.55)
    s.poly("far", [(0, 0), (W * 0.18, H * 0.12), (W * 0.18, floor_y), (0, H)], side)
    s.poly("far", [(W, 0), (W * 0.82, H * 0.12), (W * 0.82, floor_y), (W, H)], side)
    stone = has_any(t, {"cellar", "vault", "crypt", "dungeon", "cell", "prison", "corridor", "stone", "hold",
                        "stairwell", "chapel", "church", "temple", "observatory"})
    if stone:  # courses of masonry on the back wall
        lines = []
        for row in range(12):
            y = H * 0.12 + row * (floor_y - H * 0.12) / 12
            lines.append(f"line {W * 0.18:.0f},{y:.0f} {W * 0.82:.0f},{y:.0f}")
            for _ in range(6):
                x = rng.uniform(W * 0.18, W * 0.82)
                lines.append(f"line {x:.0f},{y:.0f} {x:.0f},{y + (floor_y - H * 0.12) / 12:.0f}")
        s.add("far", f"stroke {shade(s.sky_bottom, 0.75)} stroke-width 2 " + " ".join(lines) + " stroke none")
    if has_any(t, {"vault", "crypt", "chapel", "church", "temple", "hall", "cellar"}):
        for k in range(3):  # arches receding
            inset = 80 + k * 120
            colour = mix(s.near, s.fog, 0.1 + 0.2 * k)
            s.add("mid" if k else "near",
                  f"stroke {colour} stroke-width {60 - k * 15} fill none path 'M {inset:.0f},{H:.0f} L {inset:.0f},"
                  f"{H * 0.45:.0f} Q {W / 2:.0f},{-H * 0.25 + k * 110:.0f} {W - inset:.0f},{H * 0.45:.0f} L {W - inset:.0f},"
                  f"{H:.0f}' stroke none")
    else:  # ceiling beams
        for k in range(rng.integer(3, 5)):
            y = H * 0.04 + k * 55
            s.add("near", f"fill {s.near} polygon 0,{y:.0f} {W},{y + rng.uniform(-10, 10):.0f} {W},{y + 34:.0f} 0,{y + 30:.0f}")
    if has_any(t, WINDOWS | TELESCOPE) or rng.chance(0.4):
        night = "#1a2744" if s.mood != "dawn" else "#e3b08c"
        for k in range(rng.integer(1, 3)):
            x = W * (0.3 + 0.4 * k / 2) + rng.uniform(-60, 60)
            y = H * 0.25
            s.add("far", f"fill {night} path 'M {x - 70:.0f},{y + 260:.0f} L {x - 70:.0f},{y + 60:.0f} Q {x:.0f},{y - 40:.0f} "
                         f"{x + 70:.0f},{y + 60:.0f} L {x + 70:.0f},{y + 260:.0f} Z' "
                         f"stroke {s.near} stroke-width 8 line {x:.0f},{y:.0f} {x:.0f},{y + 260:.0f} "
                         f"line {x - 70:.0f},{y + 150:.0f} {x + 70:.0f},{y + 150:.0f} stroke none")
            if has_any(t, MOON | {"night", "moonlight"}):
                s.glow(x, y + 150, 120, "#7f8fb8", 0.35)
    if has_any(t, TELESCOPE):
        x, y = rng.uniform(0.35, 0.65) * W, floor_y - 40
        angle = rng.uniform(0.5, 0.9)
        s.add("mid", f"stroke {mix('#8a6a3a', s.near, 0.5)} stroke-width 46 line {x - 260:.0f},{y - 260 * angle:.0f} "
                     f"{x + 320:.0f},{y - 560 * angle:.0f} stroke-width 14 line {x:.0f},{y - 380 * angle:.0f} {x - 80:.0f},{y + 40:.0f} "
                     f"line {x:.0f},{y - 380 * angle:.0f} {x + 90:.0f},{y + 40:.0f} stroke none")
        s.glow(x + 320, y - 560 * angle, 80, "#cfe0ff", 0.6)
    if has_any(t, SHELVES):
        left = W * 0.2
        for shelf in range(5):
            y = H * 0.2 + shelf * 120
            books = []
            x = left
            while x < left + 380:
                bw, bh = rng.uniform(14, 30), rng.uniform(60, 100)
                colour = mix(rng.choice(("#6b2a1e", "#2e3f5a", "#4a5a2a", "#7a6030", "#3b2a40")), s.near, 0.45)
                books.append(f"fill {colour} rectangle {x:.0f},{y + 100 - bh:.0f} {x + bw:.0f},{y + 100:.0f}")
                x += bw + 2
            s.add("mid", " ".join(books) + f" fill {s.near} rectangle {left - 10:.0f},{y + 100:.0f} {left + 400:.0f},{y + 112:.0f}")
    if has_any(t, BARRELS):
        for _ in range(rng.integer(3, 6)):
            x, y = rng.uniform(0.05, 0.95) * W, H - rng.uniform(40, 160)
            colour = mix("#5a3a1e", s.near, 0.5)
            s.add("near", f"fill {colour} roundrectangle {x - 70:.0f},{y - 170:.0f} {x + 70:.0f},{y:.0f} 40,40 "
                          f"fill {shade(colour, 0.6)} rectangle {x - 70:.0f},{y - 130:.0f} {x + 70:.0f},{y - 120:.0f} "
                          f"rectangle {x - 70:.0f},{y - 50:.0f} {x + 70:.0f},{y - 40:.0f}")
    if has_any(t, TABLES):
        for _ in range(rng.integer(2, 4)):
            x, y = rng.uniform(0.1, 0.9) * W, H - rng.uniform(60, 200)
            s.add("near", f"fill {s.near} rectangle {x - 180:.0f},{y - 140:.0f} {x + 180:.0f},{y - 110:.0f} "
                          f"rectangle {x - 160:.0f},{y - 110:.0f} {x - 140:.0f},{y:.0f} rectangle {x + 140:.0f},{y - 110:.0f} {x + 160:.0f},{y:.0f}")
            if has_any(t, {"candles", "candle", "tavern", "inn"}):
                s.glow(x, y - 160, 60, s.light, 0.6)
                s.sharp_lights.append(f"fill-opacity 0.9 fill #ffd88a ellipse {x:.0f},{y - 165:.0f} 6,14 0,360")
    # the room always has some light source unless it is said to be dark
    if not has_any(t, {"dark", "darkness", "unlit", "black"}) and not has_any(t, FIRE):
        for _ in range(rng.integer(1, 3)):
            x, y = rng.uniform(0.2, 0.8) * W, rng.uniform(0.3, 0.55) * H
            s.glow(x, y, rng.uniform(90, 160), s.light, 0.4)
            s.sharp_lights.append(f"fill-opacity 0.9 fill #ffe2a0 ellipse {x:.0f},{y:.0f} 7,16 0,360")


def weather(s):
    rng, t = s.rng, s.tokens
    fog_words = has_any(t, FOG)
    if fog_words or s.mood == "pale":
        s.fog_bands.append((s.horizon, rng.uniform(120, 220), rng.uniform(0.55, 0.85)))
        s.fog_bands.append((H - rng.uniform(60, 200), rng.uniform(120, 260), rng.uniform(0.35, 0.6)))
    elif not s.interior:
        s.fog_bands.append((s.horizon, rng.uniform(50, 100), rng.uniform(0.25, 0.45)))
    if s.interior and has_any(t, {"dust", "smoke", "steam"}):
        s.fog_bands.append((H * 0.4, 300, 0.3))
    if has_any(t, RAIN):
        slant = rng.uniform(-0.35, -0.1)
        drops = []
        for _ in range(rng.integer(250, 400)):
            x, y, length = rng.uniform(-100, W + 100), rng.uniform(0, H), rng.uniform(30, 70)
            drops.append(f"line {x:.0f},{y:.0f} {x + length * slant:.0f},{y + length:.0f}")
        s.streaks.append(f"stroke-opacity 0.25 stroke {mix(s.fog, '#ffffff', 0.4)} stroke-width 2 "
                         + " ".join(drops) + " stroke none stroke-opacity 1")
    if has_any(t, SNOW):
        ash = "#d9d4cc" if "snow" in t else "#8a8580"
        flakes = []
        for _ in range(rng.integer(150, 300)):
            x, y, r = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(1.5, 4)
            flakes.append(f"circle {x:.0f},{y:.0f} {x + r:.1f},{y:.0f}")
        s.streaks.append(f"fill-opacity 0.6 fill {ash} " + " ".join(flakes))


def foreground(s):
    """A dark frame of near ground so that the eye has a place to stand."""
    rng = s.rng
    if s.interior:
        return
    left = rng.chance(0.5)
    width = rng.uniform(0.25, 0.45) * W
    top = H - rng.uniform(120, 220)
    points = [(0, H), (0, top)]
    for i in range(1, 7):
        points.append((width * i / 6, top + (H - top) * (i / 6) ** 2 + rng.uniform(-20, 20)))
    points.append((width, H))
    if not left:
        points = [(W - x, y) for x, y in points]
    s.poly("near", points)


BACKGROUND_STEPS = (sky_details, interior, land, city, tower, ships, vegetation, structures,
                    rocks_and_bones, figures, fire_and_lights, weather, foreground)


def background_scene(name, description):
    s = Scene(name, description)
    for step in BACKGROUND_STEPS:
        step(s)
    return s


def layer_scene(name, description):
    """A transparent layer: only the things the words name, in front, over nothing."""
    s = Scene(name, description, transparent=True)
    s.horizon = H * 0.62
    t = s.tokens
    drew_any = False
    for vocabulary_, step in ((SHIPS, ships), (TREES | REEDS, vegetation), (ROCKS | BONES, rocks_and_bones),
                              (FIGURES | ANIMALS | BIRDS, figures), (RUINS | BRIDGE | STAIRS | BELL | DOOR, structures),
                              (FIRE | LIGHTS, fire_and_lights), (CITY, city), (TOWER, tower)):
        if has_any(t, vocabulary_):
            s.interior = False
            step(s)
            drew_any = True
    if has_any(t, FOG | RAIN | SNOW):
        weather(s)
        drew_any = True
    if not drew_any:  # words we do not know: a band of foreground ground
        foreground(s)
        foreground(s)
    return s


def generate(asset, out_path, tmp_dir):
    name, description = asset["name"], asset["description"]
    scene = layer_scene(name, description) if name.startswith("layers/") else background_scene(name, description)
    run(scene.command(out_path), f"picture {name}")
    if not os.path.exists(out_path):
        raise RuntimeError(f"picture {name}: convert wrote nothing")

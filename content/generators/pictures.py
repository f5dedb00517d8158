"""Painted backgrounds (1920x1080) and picture layers (the same size, transparent) with ImageMagick.

The description's words decide the picture:
- a time word (night, dusk, sunrise, storm...) or an element (fire, marsh) chooses the palette, and
  colour words (amber, slate blue, ember red...) tint it;
- place words choose the scene: an interior (tavern, cellar, vault, lamp room...), a still life, or
  an outdoor view (flats, cliffs, sea, city, tower...);
- thing words add shapes (ships, figures, a stag, a bell, a cage, a lute, ropes, candles...), placed
  by hints such as "foreground left", "centre" or "distant".
The asset's name seeds every placement, so each picture is its own. Shapes are vector primitives in
three depths, the far ones faded towards the fog colour, with fog between them and lights glowing
through a blurred layer. A layer draws only the things its words name, over transparency.
"""

import math
import os

import creatures
import silhouettes
from common import Rng, has_any, hue_shift, mix, run, shade, words

EXT = "png"
W, H = 1920, 1080
LOW = 4  # soft layers (fog, glows) are drawn at a quarter of the size and scaled up

# Palettes: sky top, sky bottom (horizon), near silhouettes, fog, lights, ground.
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
# Chosen by priority, not by position: time of day first, then the elements, then weather.
MOOD_WORDS = (
    ("storm", {"storm", "thunder", "lightning", "tempest", "gale"}),
    ("dawn", {"dawn", "sunrise", "morning", "daybreak"}),
    ("dusk", {"dusk", "sunset", "twilight", "evening"}),
    ("night", {"night", "midnight", "moonlight", "moonlit", "starry", "nocturnal"}),
    ("fire", {"fire", "flames", "furnace", "forge", "inferno", "blaze", "burning"}),
    ("marsh", {"marsh", "swamp", "bog", "sickly", "marshlight"}),
    ("pale", {"fog", "mist", "misty", "pale", "haze", "snow", "frost", "white"}),
    ("day", {"day", "noon", "daylight", "sunny", "bright", "overcast"}),
)
# Room colours: back wall top, back wall bottom, near, dust, lights, floor.
ROOM_COLOURS = {
    "warm": ("#1b0f08", "#4d2d17", "#0b0604", "#6b4a30", "#ffb35a", "#24150b"),
    "stone": ("#0b0c10", "#2d2f36", "#050507", "#50545e", "#ffc070", "#16171b"),
    "study": ("#120d0a", "#3a2a1e", "#080605", "#5d4a3a", "#ffcf80", "#1d1510"),
    "sky": ("#0b1222", "#27344f", "#05070c", "#5a6a88", "#ffd38a", "#141a26"),
    "wax": ("#2a2620", "#6b6250", "#120f0b", "#cfc7b0", "#fff0b0", "#3a342a"),
}
ROOM_KINDS = (
    ("wax", {"wax", "candles", "chandlers", "vats"}),
    ("warm", {"tavern", "inn", "kitchen", "shop", "hearth", "warm", "workshop", "shawls", "brazier"}),
    ("stone", {"cellar", "vault", "crypt", "dungeon", "cell", "prison", "corridor", "stairwell", "hold", "kiln",
               "kilns", "tunnel", "tunnels", "cistern", "underground", "stair"}),
    ("study", {"library", "study", "archive", "office", "ledger", "books", "attic", "hull", "desk"}),
    ("sky", {"observatory", "chapel", "church", "temple", "hall", "dome", "lamp", "lantern"}),
)
COLOUR_WORDS = {
    "red": "#9a2a1c", "ember": "#b8431c", "embers": "#b8431c", "rust": "#8a4020", "orange": "#d87428",
    "amber": "#c88a34", "gold": "#d8aa40", "golden": "#e0b448", "yellow": "#ccb44c", "brass": "#a8843c",
    "brown": "#5a3a22", "soot": "#2a2420", "tar": "#141210", "green": "#3a6a40", "blue": "#3a5a8a",
    "slate": "#4a5868", "violet": "#6a4a8a", "purple": "#5a3a6a", "silver": "#aab4bc",
    "quicksilver": "#c0c8d0", "grey": "#80868c", "gray": "#80868c", "white": "#e4e4e0", "bone": "#ddd6c4",
    "black": "#0e0e10", "milk": "#eeeeea",
}
WARM_COLOURS = {"red", "ember", "embers", "orange", "amber", "gold", "golden", "yellow", "brass", "rust"}
NUMBERS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8, "nine": 9,
           "ten": 10, "eleven": 11, "twelve": 12}

# What the words name. A scene is an interior when its first place word is an indoor one.
INDOOR = {"tavern", "inn", "cellar", "vault", "crypt", "hall", "room", "chamber", "library", "observatory",
          "inside", "interior", "kitchen", "chapel", "church", "temple", "attic", "workshop", "study", "corridor",
          "dungeon", "cell", "prison", "shop", "office", "stairwell", "archive", "kiln", "kilns", "tunnel",
          "tunnels", "cistern", "underground", "dome", "indoors"}
OUTDOOR = {"flats", "flat", "plain", "plains", "sea", "harbour", "harbor", "street", "streets", "rooftops",
           "roofs", "cliff", "cliffs", "road", "ruins", "ruin", "hollow", "rise", "field", "shore", "coast",
           "city", "town", "lighthouse", "tower", "aqueduct", "bridge", "hut", "cairn", "outside", "beach",
           "moor", "hills", "valley", "marsh", "swamp", "forest", "fleet", "gate"}
SEA = {"sea", "bay", "waves", "tide", "shore", "coast", "ocean", "lake", "river", "docks", "pier", "beach", "surf",
       "flooded"}
FLATS = {"flats", "flat", "plain", "plains", "saltreach", "desert", "mud", "mudflats", "field", "fields", "dunes",
         "wasteland", "salt", "crust"}
CLIFFS = {"cliff", "cliffs", "crag", "crags", "rocky", "headland", "bluff", "switchback"}
HILLS = {"hills", "hill", "mountains", "mountain", "ridge", "moor", "moors", "highlands", "valley", "hollow",
         "rise"}
CITY = {"city", "town", "houses", "roofs", "rooftops", "street", "streets", "alley", "alleys", "market",
        "square", "ossmouth", "quarter", "village", "slums", "chimneys", "cobbled"}
HUT = {"hut", "cottage", "house", "shack", "hovel"}
TOWER = {"tower", "spire", "keep", "lighthouse", "beacon", "belfry", "minaret"}
SHIPS = {"ships", "ship", "hulls", "hull", "boats", "boat", "fleet", "wreck", "wrecks", "masts", "keel",
         "barge", "galley"}
TREES = {"trees", "tree", "forest", "woods", "grove", "orchard", "copse"}
REEDS = {"reeds", "reed", "rushes", "grass", "marsh", "swamp", "bog"}
ROCKS = {"rocks", "rock", "stones", "boulders", "cairn", "cairns", "menhir", "menhirs", "handhold"}
BONES = {"bones", "skulls", "skull", "skeleton", "carcass"}
FIGURES = {"figure", "figures", "man", "woman", "men", "women", "people", "crowd", "stranger", "cantor",
           "choir", "priest", "guard", "guards", "assassin", "warden", "bard", "mage", "singer", "singers",
           "widow", "clerk", "body", "corpse", "ghost", "ghosts", "townsfolk", "silhouettes", "children",
           "girl", "boy", "constable", "fishers", "chaplain", "shapes", "hooded", "keeper", "runner", "walkers",
           "statue", "saint", "baker", "sleepwalking"}
GHOSTLY = {"ghost", "ghosts", "drowned", "pale", "cantor", "sleepwalking", "faceless", "mercury", "liquid",
           "robed", "chaplain"}
CROWD = {"crowd", "people", "choir", "men", "women", "figures", "guards", "ghosts", "townsfolk", "silhouettes",
         "children", "fishers", "walkers", "shapes", "singers"}
ANIMALS = {"stag", "deer", "hart", "elk"}
DOGS = {"dog", "dogs", "hound"}
BIRDS = {"gulls", "gull", "crows", "crow", "birds", "bird", "ravens", "raven", "heron", "herons", "seabirds"}
LIGHTS = {"lanterns", "lights", "lamps", "lamp", "torches", "torch", "candles", "candle", "fireflies", "glow",
          "glowing", "beacon", "wisps", "marshlight", "lit", "candlelight"}
FIRE = {"fire", "flames", "flame", "bonfire", "brazier", "pyre", "burning", "blaze", "furnace", "forge", "hearth",
        "fireplace", "embers"}
BELL = {"bell", "bells"}
STAIRS = {"stairs", "steps", "staircase", "stair"}
RUINS = {"ruins", "ruin", "ruined", "columns", "pillars", "collapse", "collapsed", "rubble", "fallen"}
ARCHES = {"arch", "arches", "aqueduct", "bridge", "bridges", "causeway", "viaduct"}
FOG = {"fog", "mist", "misty", "pale", "haze", "smoke", "steam", "steamy", "dust", "clouds", "cloud", "skeins"}
RAIN = {"rain", "storm", "drizzle", "downpour", "tempest"}
SNOW = {"snow", "snowing", "ash", "ashes", "sparks", "grains"}
MOON = {"moon", "moonlight", "moonlit"}
STARS = {"stars", "starry", "constellations"}
LIGHTNING = {"lightning", "thunder"}
SHELVES = {"shelves", "shelf", "books", "library", "archive", "scrolls"}
BARRELS = {"barrels", "barrel", "casks", "cask", "crates", "kegs"}
TABLES = {"tables", "table", "benches", "feast", "desk", "bar"}
WINDOWS = {"window", "windows", "skylight", "shutters", "glass"}
TELESCOPE = {"telescope", "spyglass"}
DOOR = {"door", "doors", "doorway", "gate", "hatch", "entrance", "cabinet", "reliquary"}
POOLS = {"puddle", "pool", "pools", "brine", "mirror", "hole", "sinkhole"}
STANDING = {"standing", "menhir", "menhirs", "monoliths"}
STILL_LIFE = {"still"}
BOOKS = {"ledger", "book", "page", "logbook", "letter", "handwriting", "pages"}
LUTE = {"lute", "fiddle", "guitar"}
COINS = {"coins", "coin", "purse", "cups", "cup", "tankard", "mugs"}
NETS = {"nets", "net"}
CAGE = {"cage", "birdcage"}
LENS = {"lens", "fresnel"}
ORRERY = {"orrery", "astrolabe", "planets"}
ROPES = {"rope", "ropes", "hoist", "pulley", "chain", "chains", "crank", "rigging"}
BEAMS = {"rafters", "beams", "beam", "timbers"}
VATS = {"vat", "vats", "cauldron", "kettle", "pot"}
SERPENTS = {"salamander", "lizard", "serpent", "snake", "wyrm"}
RAYS = {"rays", "sunbeams", "pouring"}
PRINTS = {"hoofprints", "footprints", "prints", "tracks"}
STEPPING = {"stepping"}
HANDS = {"hands", "hand", "palm", "claw"}
WALL = {"wall", "walls"}
STAR_SHAPES = {"star", "stars"}


def pts(points):
    return " ".join(f"{int(round(x))},{int(round(y))}" for x, y in points)


def quad(p0, p1, p2, n=24):
    """Points along a quadratic curve, for stroked open curves (see segments)."""
    return [((1 - u) ** 2 * p0[0] + 2 * (1 - u) * u * p1[0] + u * u * p2[0],
             (1 - u) ** 2 * p0[1] + 2 * (1 - u) * u * p1[1] + u * u * p2[1]) for u in (i / n for i in range(n + 1))]


def segments(points):
    """A stroked open line through the points, as separate lines with round caps: this ImageMagick
    closes a stroked polyline or open path back to its second point."""
    return "stroke-linecap round " + " ".join(
        f"line {x0:.0f},{y0:.0f} {x1:.0f},{y1:.0f}" for (x0, y0), (x1, y1) in zip(points, points[1:]))


def circle(x, y, r):
    return f"circle {x:.0f},{y:.0f} {x + max(r, 0.6):.1f},{y:.0f}"


class Scene:
    """Collects vector primitives per depth and soft layers, then renders them in one convert call."""

    def __init__(self, name, description, transparent=False):
        self.rng = Rng("picture", name)
        self.tokens = words(description)
        self.text = " ".join(self.tokens)
        self.transparent = transparent
        self.interior = not transparent and self._indoors()
        self.mood = next((m for m, vocabulary in MOOD_WORDS if has_any(self.tokens, vocabulary)), None)
        if self.interior:
            kind = next((k for t in self.tokens for k, v in ROOM_KINDS if t in v), "stone")
            colours = list(ROOM_COLOURS[kind])
            if self.mood == "fire" or has_any(self.tokens, FIRE):
                colours[1], colours[4] = mix(colours[1], "#7a2a0c", 0.45), "#ff9433"
        else:
            if self.mood is None:
                self.mood = self.rng.choice(("night", "dusk", "pale", "storm", "day"))
            colours = list(PALETTES[self.mood])
            if self.mood == "night" and has_any(self.tokens, FOG):
                colours[3] = mix(colours[3], "#c8ccd4", 0.4)  # white fog in the dark still reads as white
        colours = self._tinted(colours)
        drift = self.rng.uniform(-10, 10)  # keeps pictures of the same words apart
        if "desaturated" in self.tokens:
            colours = [mix(c, "#808080", 0.5) for c in colours]
        self.sky_top, self.sky_bottom, self.near, self.fog, self.light, self.ground = (
            hue_shift(c, drift) for c in colours)
        self.depths = {"far": [], "mid": [], "near": []}
        self.glows = []  # (x, y, radius, colour, strength) in full-size units
        self.fog_bands = []  # (centre y, half height, opacity)
        self.sharp_lights = []  # primitives drawn over the near depth (lit windows, flames)
        self.streaks = []  # rain, snow and rays over everything
        self.front = []  # creatures in front of the flames they lie in
        self.creatures = []  # what those are, for the checks of what a picture shows
        self.horizon = self.rng.uniform(0.52, 0.68) * H
        self.floor = None  # the floor line of an interior
        self.thing = self.colour_of_things()

    def _indoors(self):
        for t in self.tokens:
            if t in INDOOR:
                return True
            if t in OUTDOOR:
                return False
        return has_any(self.tokens, STILL_LIFE)

    def _tinted(self, colours):
        named = [COLOUR_WORDS[t] for t in self.tokens if t in COLOUR_WORDS and t not in ("black", "white")]
        warm = [COLOUR_WORDS[t] for t in self.tokens if t in WARM_COLOURS]
        if named:
            colours[1] = mix(colours[1], named[0], 0.35)
            colours[5] = mix(colours[5], named[0], 0.25)
        if len(named) > 1:
            colours[0] = mix(colours[0], named[1], 0.25)
            colours[3] = mix(colours[3], named[1], 0.25)
        if warm:
            colours[4] = mix(colours[4], warm[0], 0.5)
        return colours

    def colour_of_things(self):
        """Silhouettes take the first colour the words give them (a silver man, a black hull)."""
        for t in self.tokens:
            if t in COLOUR_WORDS and t not in ("grey", "gray"):
                return mix(COLOUR_WORDS[t], self.near, 0.15)
        return None

    # -- placement hints
    def anchor_x(self, default=None):
        t = self.tokens
        if "left" in t:
            return self.rng.uniform(0.15, 0.32) * W
        if "right" in t:
            return self.rng.uniform(0.68, 0.85) * W
        if has_any(t, {"centre", "center", "middle"}):
            return self.rng.uniform(0.45, 0.55) * W
        return default if default is not None else self.rng.uniform(0.25, 0.75) * W

    def size_factor(self):
        t = self.tokens
        if has_any(t, {"distant", "far", "horizon"}):
            return 0.45
        if has_any(t, {"huge", "great", "big", "large", "giant", "tall"}):
            return 1.3
        if has_any(t, {"small", "tiny", "little", "stub"}):
            return 0.75
        return 1.0

    def base_y(self):
        """Where things stand: the floor, the ground in front, or the horizon for distant things."""
        if has_any(self.tokens, {"distant", "far", "horizon"}):
            return self.horizon + 20
        if self.floor is not None:
            return self.rng.uniform(self.floor + 60, H - 60)
        return H - self.rng.uniform(50, 200)

    # -- colours at depth: the far shapes sink into the fog
    def tint(self, depth):
        base = self.thing if (self.transparent and self.thing) else self.near
        return {"far": mix(base, self.fog, 0.55), "mid": mix(base, self.fog, 0.25), "near": base}[depth]

    def add(self, depth, primitive):
        self.depths[depth].append(primitive)

    def poly(self, depth, points, colour=None, opacity=1.0):
        colour = colour or self.tint(depth)
        self.add(depth, f"fill-opacity {opacity:.2f} fill {colour} polygon {pts(points)}")

    def glow(self, x, y, radius, colour=None, strength=1.0):
        self.glows.append((x, y, radius, colour or self.light, strength))

    def light_dot(self, x, y, r, colour=None, opacity=0.95):
        self.sharp_lights.append(f"fill-opacity {opacity:.2f} fill {colour or mix(self.light, '#ffffff', 0.35)} "
                                 + circle(x, y, r))

    # -- rendering
    def command(self, out_path):
        rng = self.rng
        lw, lh = W // LOW, H // LOW
        cmd = ["convert"]
        if self.transparent:
            cmd += ["-size", f"{W}x{H}", "xc:none"]
        else:
            cmd += ["-size", f"{W}x{H}", f"gradient:{self.sky_top}-{self.sky_bottom}"]
            if not self.interior:  # the ground under the horizon, so that no scene floats in the sky
                cmd += ["-fill", self.ground, "-draw", f"rectangle 0,{int(self.horizon + 40)} {W},{H}"]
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
        if self.front:
            cmd += ["-draw", " ".join(self.front)]
        cmd += self._fog_layer(rng, lw, lh, [b for b in self.fog_bands if b[0] >= self.horizon + 60])
        if self.streaks:
            cmd += ["-draw", " ".join(self.streaks)]
        tail = ["-depth", "8", "-strip", "-define", "png:exclude-chunks=date,time", "+set", "date:create",
                "+set", "date:modify"]
        if self.transparent:
            return cmd + tail + ["PNG32:" + out_path]
        vignette = "#4a4a4a" if "vignette" in self.tokens else "#6a6a6a"
        cmd += ["(", "-size", f"{lw}x{lh}", f"radial-gradient:white-{vignette}", "-resize", f"{W}x{H}!",
                ")", "-compose", "multiply", "-composite", "-compose", "over", "-alpha", "off"]
        return cmd + tail + ["PNG24:" + out_path]

    def _fog_layer(self, rng, lw, lh, bands):
        if not bands:
            return []
        # a vertical mask of the bands (one grey row per line), times cloudy noise
        rows = []
        for y in range(lh):
            value = 0.0
            for centre, half, opacity in bands:
                d = (y * LOW - centre) / max(half, 1)
                value = max(value, opacity * max(0.0, 1.0 - d * d))
            rows.append(f"fill gray({int(value * 100)}%) rectangle 0,{y} {lw},{y}")
        seed = str(rng.integer(1, 2**31 - 1))
        return ["(", "-size", f"{W}x{H}", f"xc:{self.fog}",
                "(", "-size", f"{lw}x{lh}", "-seed", seed, "plasma:grey35-grey100", "-colorspace", "gray",
                "-blur", "0x3",
                "(", "-size", f"{lw}x{lh}", "xc:black", "-draw", " ".join(rows), ")",
                "-compose", "multiply", "-composite", "-resize", f"{W}x{H}!", ")",
                "-alpha", "off", "-compose", "copy_opacity", "-composite", ")",
                "-compose", "over", "-composite"]

    def _glow_layer(self, lw, lh):
        if not self.glows:
            return []
        # concentric discs, so that a light fades out instead of ending at an edge
        draws = [f"fill-opacity {min(1.0, strength) * weight:.3f} fill {colour} " + circle(x / LOW, y / LOW, radius / LOW * f)
                 for x, y, radius, colour, strength in self.glows
                 for f, weight in ((1.0, 0.22), (0.7, 0.3), (0.45, 0.4), (0.25, 0.6))]
        if self.transparent:
            return ["(", "-size", f"{lw}x{lh}", "xc:none", "-draw", " ".join(draws), "-channel", "RGBA",
                    "-blur", "0x10", "+channel", "-resize", f"{W}x{H}!", ")", "-compose", "over", "-composite"]
        return ["(", "-size", f"{lw}x{lh}", "xc:black", "-draw", " ".join(draws), "-blur", "0x14",
                "-resize", f"{W}x{H}!", ")", "-compose", "screen", "-composite", "-compose", "over"]


# ---------------------------------------------------------------- landscape
def ridge(rng, base, amplitude, steps, jag=0.5, x0=0, x1=W):
    """A skyline from x0 to x1 around `base`, closed down to the bottom edge."""
    heights = [rng.uniform(-1, 1) for _ in range(steps + 1)]
    smooth = [(heights[max(0, i - 1)] + 2 * heights[i] + heights[min(steps, i + 1)]) / 4
              for i in range(steps + 1)]
    points = [(x0, H)]
    for i, h in enumerate(smooth):
        points.append((x0 + (x1 - x0) * i / steps, base - amplitude * (h * (1 - jag) + heights[i] * jag)))
    points.append((x1, H))
    return points


def sky_details(s):
    rng = s.rng
    if s.interior or s.transparent:
        return
    if s.mood in ("night", "storm", "marsh") or has_any(s.tokens, STARS):
        stars = [f"fill-opacity {rng.uniform(0.25, 0.9):.2f} fill #f4f1e6 "
                 + circle(rng.uniform(0, W), rng.uniform(0, s.horizon * 0.8), rng.uniform(0.8, 2.2))
                 for _ in range(rng.integer(90, 180))]
        s.add("far", " ".join(stars))
    if has_any(s.tokens, MOON) or (s.mood == "night" and rng.chance(0.4)):
        x, y, r = rng.uniform(0.15, 0.85) * W, rng.uniform(0.1, 0.3) * H, rng.uniform(40, 70)
        s.glow(x, y, r * 4, "#8a97b8", 0.6)
        s.add("far", "fill-opacity 1 fill #e8e6dc " + circle(x, y, r))
    if s.mood in ("dawn", "dusk"):
        s.sun = (rng.uniform(0.25, 0.75) * W, s.horizon)
        s.glow(s.sun[0], s.horizon, 460, s.light, 0.75)
    if has_any(s.tokens, LIGHTNING):
        x = rng.uniform(0.2, 0.8) * W
        bolt, y = [(x, 0)], 0
        while y < s.horizon:
            y += rng.uniform(40, 110)
            x += rng.uniform(-70, 70)
            bolt.append((x, y))
        s.sharp_lights.append(f"stroke #eef4ff stroke-width 5 fill none {segments(bolt)} stroke none")
        s.glow(x, s.horizon * 0.5, 600, "#c8d6ff", 0.5)


def land(s):
    rng, t = s.rng, s.tokens
    if s.interior or s.transparent:
        return
    h = s.horizon
    if has_any(t, HILLS) or not has_any(t, SEA | FLATS | CLIFFS | CITY):
        s.poly("far", ridge(rng, h - 100, rng.uniform(50, 150), 10, 0.3))
    if has_any(t, CLIFFS):
        left = rng.chance(0.5)
        top = h - rng.uniform(240, 360)
        edge = rng.uniform(0.32, 0.46) * W
        points, y = [(0, H)], top
        for i in range(13):
            y = top + rng.uniform(-25, 25) + (i / 12) ** 3 * 60
            points.append((edge * i / 12, y))
        for i in range(1, 8):
            points.append((edge + rng.uniform(-30, 30) * (1 - i / 8), y + (H - y) * i / 7))
        if not left:
            points = [(W - x, y) for x, y in points]
        s.poly("mid", points)
        s.cliff_top = (edge * 0.5 if left else W - edge * 0.5, top)
        if has_any(t, {"road", "switchback", "path"}):  # a pale road zigzagging up the cliff face
            road, x, y = [], edge * 0.9, H - 40
            for k in range(6):
                road.append((x if left else W - x, y))
                x = edge * (0.15 if k % 2 == 0 else 0.85)
                y -= (H - 40 - top) / 6
            s.add("mid", f"stroke {mix(s.fog, s.near, 0.4)} stroke-width 10 fill none {segments(road)} stroke none")
    # a salt plain beyond a "sea gate" is still a plain: the flats win
    sea = (has_any(t, SEA) or ("harbour" in t and "without" not in t)) and not has_any(t, FLATS - {"salt", "crust"})
    if sea:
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
        flat = mix(s.fog, s.ground, 0.35) if s.mood not in ("night", "storm") else mix(s.ground, s.fog, 0.3)
        s.poly("mid", [(0, h), (W, h), (W, H), (0, H)], flat)
        cracks = []
        for _ in range(rng.integer(25, 45)):
            x, y = rng.uniform(0, W), rng.uniform(h + 20, H)
            path = [(x, y)]
            for _ in range(rng.integer(3, 6)):
                x += rng.uniform(-90, 90)
                y += rng.uniform(-6, 16)
                path.append((x, y))
            cracks.append(f"stroke {shade(flat, 0.7)} stroke-width {1 + (y - h) / 200:.1f} fill none {segments(path)}")
        s.add("mid", " ".join(cracks) + " stroke none")
    else:
        s.poly("mid", ridge(rng, h + 30, 30, 8, 0.2), mix(s.ground, s.fog, 0.15))


def pools(s):
    rng = s.rng
    if s.interior or not has_any(s.tokens, POOLS):
        return
    dark = has_any(s.tokens, {"dark", "black", "hole", "sinkhole"})
    colour = shade(s.near, 0.8) if dark else mix(mix(s.sky_bottom, s.fog, 0.35), "#ffffff", 0.25 if "mirror" in s.tokens else 0.0)
    for _ in range(rng.integer(2, 5) if not s.transparent else 1):
        x, y = s.anchor_x(rng.uniform(0.1, 0.9) * W), rng.uniform(s.horizon + 60, H - 60)
        rx = rng.uniform(120, 320) * (0.5 + (y - s.horizon) / (H - s.horizon))
        s.add("mid", f"fill-opacity 0.9 fill {colour} ellipse {x:.0f},{y:.0f} {rx:.0f},{rx * 0.18:.0f} 0,360")
        if dark:  # broken crust around a hole
            s.add("mid", f"stroke {mix(s.fog, '#ffffff', 0.3)} stroke-width 5 fill none "
                         f"ellipse {x:.0f},{y:.0f} {rx * 1.08:.0f},{rx * 0.22:.0f} 0,360 stroke none")


def city(s):
    rng = s.rng
    if s.interior or not has_any(s.tokens, CITY):
        return
    lit = not has_any(s.tokens, {"dark", "dead", "unlit"}) and (
        s.mood in ("night", "dusk", "storm", "pale") or has_any(s.tokens, LIGHTS))
    layers = (("near", H - 120, 1.4),) if s.transparent else (("far", s.horizon - 10, 0.6), ("mid", s.horizon + 60, 1.0))
    if not s.transparent and has_any(s.tokens, ARCHES | {"toward", "towards", "distant", "beyond"}):
        layers = layers[:1]  # the city is what lies beyond
    for depth, base, scale in layers:
        x = rng.uniform(-80, 0)
        windows = []
        while x < W:
            w = rng.uniform(60, 150) * scale
            top = base - rng.uniform(80, 260) * scale
            roof = rng.uniform(20, 70) * scale
            s.poly(depth, [(x, H), (x, top), (x + w / 2, top - roof), (x + w, top), (x + w, H)])
            if rng.chance(0.3):  # a chimney
                cx = x + rng.uniform(0.2, 0.7) * w
                s.poly(depth, [(cx, top), (cx, top - roof - 40 * scale), (cx + 14 * scale, top - roof - 40 * scale),
                               (cx + 14 * scale, top)])
            if lit:
                for _ in range(rng.integer(0, 3)):
                    wx, wy = x + rng.uniform(0.15, 0.75) * w, top + rng.uniform(20, 120) * scale
                    windows.append(f"fill-opacity 0.9 fill {s.light} rectangle {wx:.0f},{wy:.0f} "
                                   f"{wx + 9 * scale:.0f},{wy + 14 * scale:.0f}")
                    if depth != "far":
                        s.glow(wx, wy, 40, s.light, 0.5)
            x += w + rng.uniform(-10, 25)
        if windows:
            s.add(depth, " ".join(windows))


def hut(s):
    rng = s.rng
    if s.interior or not has_any(s.tokens, HUT):
        return
    x = s.anchor_x(rng.uniform(0.2, 0.8) * W)
    base = s.horizon + rng.uniform(60, 140)
    w, h = rng.uniform(220, 300), rng.uniform(140, 180)
    s.poly("mid", [(x - w / 2, base), (x - w / 2, base - h), (x - w * 0.6, base - h), (x, base - h - 120),
                   (x + w * 0.6, base - h), (x + w / 2, base - h), (x + w / 2, base)])
    if has_any(s.tokens, LIGHTS | {"window"}):
        s.sharp_lights.append(f"fill-opacity 0.95 fill {s.light} rectangle {x - 60:.0f},{base - h + 40:.0f} "
                              f"{x - 25:.0f},{base - h + 80:.0f}")
        s.glow(x - 42, base - h + 60, 120, s.light, 0.8)


def tower(s):
    rng = s.rng
    if s.interior or not has_any(s.tokens, TOWER):
        return
    if s.transparent and has_any(s.tokens, DOOR | CAGE):
        return  # a layer of the tower's door or lantern shows that, not the whole tower
    distant = has_any(s.tokens, {"distant", "far", "horizon"}) or (s.transparent and "far" in s.tokens)
    scale = 0.45 if distant else 1.0
    depth = "far" if distant and not s.transparent else ("near" if s.transparent else "mid")
    default = getattr(s, "cliff_top", None)
    base_x = default[0] if default else s.anchor_x()
    base_y = default[1] if default else (s.horizon + 30 if distant or not s.transparent else H - 40)
    if has_any(s.tokens, {"wall", "sheer", "vertigo", "looking"}) and not s.transparent:
        # looking up the wall: one huge receding face
        s.poly("mid", [(W * 0.22, H), (W * 0.4, 0), (W * 0.6, 0), (W * 0.78, H)])
        s.add("mid", f"stroke {mix(s.near, s.fog, 0.35)} stroke-width 3 " + " ".join(
            f"line {W * 0.22 + (W * 0.18) * (1 - y / H):.0f},{y:.0f} {W * 0.78 - (W * 0.18) * (1 - y / H):.0f},{y:.0f}"
            for y in range(40, H, 70)) + " stroke none")
        return
    height = rng.uniform(440, 620) * scale
    w0, w1 = rng.uniform(70, 110) * scale, rng.uniform(45, 70) * scale
    top = base_y - height
    lean = rng.uniform(25, 60) * scale * (1 if rng.chance(0.5) else -1) \
        if has_any(s.tokens, RUINS | {"drowned", "leaning"}) else 0
    s.poly(depth, [(base_x - w0, base_y + 80), (base_x - w1 + lean, top), (base_x + w1 + lean, top),
                   (base_x + w0, base_y + 80)])
    s.poly(depth, [(base_x - w1 - 14 * scale + lean, top), (base_x + w1 + 14 * scale + lean, top),
                   (base_x + w1 + 14 * scale + lean, top - 20 * scale), (base_x - w1 - 14 * scale + lean, top - 20 * scale)])
    room_top = top - 90 * scale
    s.poly(depth, [(base_x - w1 * 0.8 + lean, top - 20 * scale), (base_x - w1 * 0.8 + lean, room_top),
                   (base_x + w1 * 0.8 + lean, room_top), (base_x + w1 * 0.8 + lean, top - 20 * scale)])
    s.poly(depth, [(base_x - w1 + lean, room_top), (base_x + lean, room_top - 80 * scale), (base_x + w1 + lean, room_top)])
    dark = has_any(s.tokens, {"dark", "unlit", "dead", "extinguished", "cold"})
    window = (f"rectangle {base_x - w1 * 0.6 + lean:.0f},{room_top + 14 * scale:.0f} "
              f"{base_x + w1 * 0.6 + lean:.0f},{top - 30 * scale:.0f}")
    if dark:
        s.add(depth, f"fill-opacity 0.7 fill {mix(s.near, s.fog, 0.35)} {window}")
        if not s.transparent:  # a pale sky behind the dead tower, so that its shape still reads
            s.glow(base_x + lean, top, 420 * scale, s.fog, 0.3)
    else:
        s.sharp_lights.append(f"fill-opacity 0.95 fill {s.light} {window}")
        s.glow(base_x + lean, (room_top + top) / 2, 280 * scale + 60, s.light, 0.95)
        if has_any(s.tokens, RAYS | {"golden", "pouring"}):
            rays(s, (base_x + lean, (room_top + top) / 2))
    if "door" in s.tokens and not distant:
        s.add(depth, f"fill {shade(s.light, 0.5) if 'open' in s.tokens else shade(s.near, 0.5)} path "
                     f"'M {base_x - 40:.0f},{base_y + 80:.0f} L {base_x - 40:.0f},{base_y - 40:.0f} Q {base_x:.0f},"
                     f"{base_y - 100:.0f} {base_x + 40:.0f},{base_y - 40:.0f} L {base_x + 40:.0f},{base_y + 80:.0f} Z'")


def ships(s):
    rng = s.rng
    if not has_any(s.tokens, SHIPS) or (s.interior and not s.transparent):
        return
    stranded = has_any(s.tokens, {"stranded", "wreck", "wrecks", "mud", "flats", "tilted", "beached", "keel"})
    count = rng.integer(2, 5) if not s.transparent else rng.integer(2, 3)
    for i in range(count):
        depth = "near" if s.transparent else ("far" if i % 3 == 2 else "mid" if i % 2 else "near")
        scale = {"far": 0.5, "mid": 0.8, "near": 1.25}[depth] * (1.2 if s.transparent else 1.0)
        cx = rng.uniform(0.05, 0.95) * W
        cy = (H - rng.uniform(80, 200)) if s.transparent else s.horizon + {"far": 10, "mid": 70, "near": 260}[depth]
        length, height = rng.uniform(260, 420) * scale, rng.uniform(60, 90) * scale
        tilt = rng.uniform(-0.25, 0.25) if stranded else rng.uniform(-0.04, 0.04)

        def at(dx, dy):
            return (cx + dx - dy * tilt, cy + dy + dx * tilt)
        s.poly(depth, [at(-length / 2, -height * 0.3), at(-length * 0.42, height * 0.5), at(length * 0.35, height * 0.6),
                       at(length / 2, -height * 0.5), at(length * 0.3, -height * 0.15), at(-length * 0.3, -height * 0.15)])
        colour = s.tint(depth)
        for m in range(rng.integer(1, 3)):
            mx = -length * 0.25 + m * length * 0.28
            foot, top = at(mx, -height * 0.1), at(mx, -height * rng.uniform(2.5, 4.0))
            s.add(depth, f"stroke {colour} stroke-width {max(2, 7 * scale):.0f} line "
                         f"{foot[0]:.0f},{foot[1]:.0f} {top[0]:.0f},{top[1]:.0f} stroke none")
            if rng.chance(0.5):  # a torn sail
                s.poly(depth, [top, at(mx, -height * 2.2), at(mx + length * 0.18, -height * 1.2)], colour, 0.8)
        if has_any(s.tokens, LIGHTS | {"lanterns"}) and rng.chance(0.6):
            lx, ly = at(length * 0.1, -height * 0.35)
            s.light_dot(lx, ly, 5 * scale)
            s.glow(lx, ly, 70 * scale, s.light, 0.7)


def vegetation(s):
    rng = s.rng
    if s.interior:
        return
    if has_any(s.tokens, TREES):
        for depth, count, scale in (("far", 14, 0.5), ("mid", 8, 1.0)):
            for _ in range(count):
                x, base = rng.uniform(0, W), s.horizon + (20 if depth == "far" else 120)
                hgt, wid = rng.uniform(160, 300) * scale, rng.uniform(50, 90) * scale
                s.poly(depth, [(x - wid, base), (x, base - hgt), (x + wid, base)])
    if has_any(s.tokens, REEDS):
        reeds = []
        for _ in range(rng.integer(120, 200)):
            x, base = rng.uniform(0, W), H - rng.uniform(0, 120)
            reeds.append(f"line {x:.0f},{base:.0f} {x + rng.uniform(-25, 25):.0f},{base - rng.uniform(60, 220):.0f}")
        s.add("near", f"stroke {s.tint('near')} stroke-width 3 " + " ".join(reeds) + " stroke none")
        if s.mood == "marsh" or has_any(s.tokens, LIGHTS):
            for _ in range(rng.integer(4, 9)):
                x, y = rng.uniform(0, W), rng.uniform(s.horizon, H - 100)
                s.glow(x, y, rng.uniform(20, 45), s.light, 0.9)
                s.light_dot(x, y, 4, mix(s.light, "#ffffff", 0.5), 0.8)


def rocks(s):
    rng, t = s.rng, s.tokens
    if has_any(t, STANDING):
        cx, cy = s.anchor_x(W / 2), s.horizon + 40
        for k in range(9):
            a = math.pi * (0.05 + 0.9 * k / 8)
            x, y = cx + math.cos(a) * 620, cy + math.sin(a) * 70 - 40
            hgt, wid = rng.uniform(160, 280), rng.uniform(40, 70)
            depth = "mid" if math.sin(a) < 0.5 else "near"
            s.poly(depth, [(x - wid, y + 40), (x - wid * 0.8, y - hgt), (x + wid * 0.6, y - hgt - rng.uniform(0, 30)),
                           (x + wid, y + 40)])
        return
    if not has_any(t, ROCKS) and not ("stone" in t and s.transparent):
        return
    if "stone" in t and has_any(t, {"claw", "held", "holding"}):
        held_stone(s)
        return
    cairn = has_any(t, {"cairn", "cairns"})
    colour = mix(s.tint("near"), s.fog, 0.12)
    if cairn:
        cx, y, width = s.anchor_x(W / 2), H - rng.uniform(40, 120) if s.transparent else s.horizon + 120, 300
        for _ in range(6):
            hgt = rng.uniform(50, 80)
            s.poly("near", [(cx - width / 2, y), (cx - width / 2 + 15, y - hgt), (cx + width / 2 - 12, y - hgt - 6),
                            (cx + width / 2, y)], colour)
            s.add("near", f"stroke {mix(colour, s.fog, 0.5)} stroke-width 3 line {cx - width * 0.3:.0f},{y - hgt / 2:.0f} "
                          f"{cx + width * 0.3:.0f},{y - hgt / 2:.0f} stroke none")  # carved tide marks
            y -= hgt - 8
            width *= 0.78
        return
    for _ in range(rng.integer(3, 7)):
        cx, base, r = rng.uniform(0.08, 0.92) * W, H - rng.uniform(40, 200), rng.uniform(60, 160)
        s.poly("near", [(cx - r, base), (cx - r * 0.7, base - r * rng.uniform(0.5, 0.9)),
                        (cx - r * 0.1, base - r * rng.uniform(0.8, 1.2)), (cx + r * 0.6, base - r * rng.uniform(0.5, 0.8)),
                        (cx + r, base)], colour)


def lantern(s):
    """A lighthouse lantern, not a cell: a round glazed drum of iron ribs seen a little from below
    (its bands drawn as ellipses), a domed roof with a vent and a ring, a plinth, and the great
    burner inside; lit only when the words say so."""
    t = s.tokens
    # fixed in the frame unless the words move it, so that a room's lantern and the lantern layer
    # laid over that room coincide
    x = W * 0.25 if "left" in t else W * 0.75 if "right" in t else W / 2
    bottom = H * 0.8
    top = H * 0.2
    half = 230 if not has_any(t, {"small"}) else 160
    iron = s.thing if (s.transparent and s.thing) else (s.tint("near") if not s.transparent else "#101012")
    lit = not has_any(t, {"empty", "unlit", "dark", "dead", "cold"})
    glass = "#ffd88a" if lit else mix(s.fog, "#dfe6ea", 0.5)
    drum_top, drum_bottom = top + 150, bottom - 110
    parts = []
    # the glazing, faintly filled, so that the drum reads as a body and not as bars against the wall
    parts.append(f"fill-opacity {0.35 if lit else 0.16:.2f} fill {glass} rectangle {x - half:.0f},{drum_top:.0f} "
                 f"{x + half:.0f},{drum_bottom:.0f} fill-opacity 1")
    # plinth and gallery floor
    parts.append(f"fill {iron} polygon {x - half - 40:.0f},{bottom:.0f} {x - half - 10:.0f},{drum_bottom:.0f} "
                 f"{x + half + 10:.0f},{drum_bottom:.0f} {x + half + 40:.0f},{bottom:.0f}")
    # ribs round the drum: spaced by the cosine, so that they crowd at the sides as on a cylinder
    ribs = " ".join(f"line {x + math.cos(a) * half:.0f},{drum_top:.0f} {x + math.cos(a) * half:.0f},{drum_bottom:.0f}"
                    for a in (math.pi * k / 8 for k in range(9)))
    parts.append(f"stroke {iron} stroke-width 10 {ribs}")
    # bands: the near half of each ellipse, thick
    for y in (drum_top, (drum_top + drum_bottom) / 2, drum_bottom):
        parts.append(f"fill none stroke-width 12 ellipse {x:.0f},{y:.0f} {half:.0f},{half * 0.16:.0f} 0,180")
    # roof: a dome, the vent above it and the ring at the top
    parts.append(f"stroke none fill {iron} ellipse {x:.0f},{drum_top:.0f} {half + 30:.0f},{half * 0.55:.0f} 180,360")
    parts.append(f"polygon {x - 40:.0f},{drum_top - half * 0.5:.0f} {x - 28:.0f},{drum_top - half * 0.78:.0f} "
                 f"{x + 28:.0f},{drum_top - half * 0.78:.0f} {x + 40:.0f},{drum_top - half * 0.5:.0f}")
    parts.append(f"fill none stroke {iron} stroke-width 9 ellipse {x:.0f},{drum_top - half * 0.9:.0f} 22,22 0,360")
    # the burner: a pedestal and a wide dish, with a wick that is cold or burning
    mid = (drum_top + drum_bottom) / 2
    parts.append(f"stroke none fill {iron} polygon {x - 22:.0f},{drum_bottom:.0f} {x - 12:.0f},{mid + 40:.0f} "
                 f"{x + 12:.0f},{mid + 40:.0f} {x + 22:.0f},{drum_bottom:.0f} ellipse {x:.0f},{mid + 40:.0f} 90,24 0,360")
    s.add("mid", " ".join(parts) + " stroke none")
    if lit:
        s.glow(x, mid, half * 1.6, "#ffcf70", 1.0)
    else:
        s.add("mid", f"fill {mix(s.fog, '#ffffff', 0.2)} fill-opacity 0.5 ellipse {x:.0f},{mid + 14:.0f} 8,14 0,360 "
                     "fill-opacity 1")


def held_stone(s):
    """One small stone in a clawed hand, at the size of a hand: three talons closing over it from
    below and a thumb from the side, the stone's glow between them."""
    t = s.tokens
    x, y = s.anchor_x(W / 2), H * 0.6
    r = 62 if has_any(t, {"small", "tiny"}) else 80
    claw = mix("#2a201c", s.near, 0.3)
    red = COLOUR_WORDS.get(next((w for w in t if w in WARM_COLOURS), "ember"), "#b8431c")
    s.glow(x, y, r * 4, red, 0.7)
    # a narrow wrist rising into a cupped palm under the stone
    s.poly("near", [(x - 50, H), (x - 45, y + r * 2.2), (x - r * 1.15, y + r * 0.7), (x - r * 0.6, y + r * 1.25),
                    (x + r * 0.6, y + r * 1.25), (x + r * 1.15, y + r * 0.7), (x + 45, y + r * 2.2), (x + 50, H)], claw)
    s.add("near", f"fill {mix(red, '#ffd08a', 0.25)} ellipse {x:.0f},{y:.0f} {r:.0f},{r * 0.82:.0f} 0,360")
    s.light_dot(x - r * 0.3, y - r * 0.3, r * 0.22, "#ffd9a0", 0.8)

    def polar(angle, radius):
        return x + math.cos(math.radians(angle)) * radius, y + math.sin(math.radians(angle)) * radius
    talons = []
    # four fingers from the palm's rim, round the stone's sides, tips hooked over its face
    for root, tip, width in ((160, 215, 20), (120, 250, 17), (60, 290, 17), (20, 325, 20)):
        bend = (root + tip) / 2 if abs(tip - root) < 180 else (root + tip) / 2 + 180
        path = quad(polar(root, r * 1.05), polar(bend, r * 1.55), polar(tip, r * 0.75), 12)
        talons.append(f"stroke {claw} stroke-width {width} fill none " + segments(path))
        tx, ty = polar(tip, r * 0.75)
        talons.append(f"stroke {mix(claw, '#000000', 0.5)} stroke-width 7 " +
                      segments([(tx, ty), ((tx + x) / 2, (ty + y) / 2 + 6)]))
    s.add("near", " ".join(talons) + " stroke none")


def bones(s):
    rng = s.rng
    if not has_any(s.tokens, BONES) or "ribs" in s.tokens and s.interior:
        return
    bone = mix(s.fog, "#efe9dc", 0.6)
    parts = []
    for _ in range(rng.integer(6, 14)):
        x, y = rng.uniform(0, W), rng.uniform(s.horizon + 80, H - 20)
        r = rng.uniform(30, 90)
        parts.append(f"stroke {bone} stroke-width {rng.uniform(4, 9):.0f} fill none "
                     f"arc {x - r:.0f},{y - r:.0f} {x + r:.0f},{y + r:.0f} 200,340")
    s.add("near", " ".join(parts) + " stroke none")


# ---------------------------------------------------------------- things
def figure(s, x, base, hgt, colour, opacity, depth="near", robed=False, person=None):
    person = person or silhouettes.Figure(posture="standing", clothing="robe" if robed else "tunic")
    s.add(depth, person.primitives(x, base, hgt, colour, opacity))


def figures(s):
    rng, t = s.rng, s.tokens
    if not has_any(t, FIGURES):
        return
    count = next((NUMBERS[w] for w in t if w in NUMBERS and NUMBERS[w] > 1), None)
    if count is None:
        count = rng.integer(5, 9) if has_any(t, CROWD) else (2 if "two" in t else 1)
    ghost = has_any(t, GHOSTLY)
    colour = s.thing or (mix(s.fog, "#ffffff", 0.3) if ghost else s.near)
    opacity = 0.8 if ghost else 1.0
    small = has_any(t, {"girl", "boy", "child", "children", "runner"}) and count == 1
    distant = has_any(t, {"distant", "far", "ahead"}) and not s.interior and not has_any(t, CROWD)
    # seen through brine: the figures stand in a pool of their own, under its surface
    submerged = has_any(t, {"brine", "underwater", "drowned"}) and has_any(t, CROWD) and s.transparent
    if submerged:
        count = rng.integer(12, 16)
    waterline = H * 0.5
    conductor = has_any(t, {"conducting", "conductor"}) or (has_any(t, {"tall"}) and has_any(t, {"chaplain", "cantor"})
                                                             and count > 1)
    centre = s.anchor_x()
    rows = 2 if (submerged or "rows" in t) and count > 4 else 1
    for k in range(count):
        row = k % rows
        in_row = k // rows
        per_row = (count + rows - 1) // rows
        if count == 1:
            x = centre
        else:  # rows across the picture, or around the table
            x = W * (0.14 + 0.72 * (in_row + 0.5 + 0.5 * row) / per_row) + rng.uniform(-30, 30)
        scale = s.size_factor() * (0.6 if small else 1.0) * (0.8 if count > 4 else 1.0) * (0.85 if row else 1.0)
        hgt = rng.uniform(300, 420) * scale
        if submerged:
            hgt = rng.uniform(330, 380) * (0.85 if row else 1.0)
            base = waterline + hgt * 0.95 + (40 if row else 170)
        else:
            base = (s.horizon + 30 + k * 4) if distant else (s.floor + 120 if s.floor else H - rng.uniform(40, 160))
        if distant:
            hgt *= 0.35
        person = silhouettes.from_words(t, rng, k, count)
        tone = mix(colour, s.fog, 0.35) if row else colour
        figure(s, x, base, hgt, tone, opacity, "near", person=person)
        if ghost and count <= 3:
            s.glow(x, base - hgt * 0.5, hgt * 0.5, mix(s.fog, "#ffffff", 0.5), 0.35)
    if conductor:
        hgt = 470 if submerged else 300
        base = (waterline + hgt * 0.97 + 20) if submerged else s.horizon + 10
        leader = silhouettes.Figure(posture="conducting", clothing="robe", ragged=True, mouth=True)
        figure(s, W * 0.5, base, hgt, mix(colour, "#0d1512", 0.35), 0.9, "near", person=leader)
    if submerged:
        # the brine over them, darker with depth, its surface catching a cold light
        # one sheet of brine (bands of it would each draw an edge line); the colour carries its
        # alpha, as this ImageMagick blends fill-opacity over a translucent fill wrongly
        s.add("near", f"fill-opacity 1 fill rgba(14,42,36,0.55) rectangle 0,{waterline:.0f} {W},{H}")
        ripples = " ".join(f"line {x0:.0f},{waterline + dy:.0f} {x0 + rng.uniform(80, 220):.0f},{waterline + dy:.0f}"
                           for x0, dy in ((rng.uniform(0, W), rng.uniform(-4, 30)) for _ in range(18)))
        s.add("near", f"stroke-opacity 0.6 stroke {mix(s.fog, '#ffffff', 0.4)} stroke-width 3 {ripples} "
                      "stroke none stroke-opacity 1 fill-opacity 1")


def animals(s):
    rng, t = s.rng, s.tokens
    if has_any(t, ANIMALS):
        x, base = s.anchor_x(), s.base_y() if s.transparent else H - rng.uniform(120, 240)
        body = mix(s.fog, "#ffffff", 0.5) if has_any(t, {"white", "salt", "pale", "frost"}) else s.near
        s.add("near", f"fill {body} ellipse {x:.0f},{base - 150:.0f} 120,50 0,360 stroke {body} stroke-width 14 "
                      f"line {x - 90:.0f},{base - 130:.0f} {x - 95:.0f},{base:.0f} line {x - 60:.0f},{base - 130:.0f} {x - 55:.0f},{base:.0f} "
                      f"line {x + 70:.0f},{base - 130:.0f} {x + 75:.0f},{base:.0f} line {x + 95:.0f},{base - 130:.0f} {x + 100:.0f},{base:.0f} "
                      f"line {x + 100:.0f},{base - 170:.0f} {x + 150:.0f},{base - 260:.0f} stroke-width 6 "
                      f"line {x + 150:.0f},{base - 280:.0f} {x + 120:.0f},{base - 380:.0f} line {x + 155:.0f},{base - 280:.0f} {x + 200:.0f},{base - 370:.0f} "
                      f"line {x + 135:.0f},{base - 330:.0f} {x + 95:.0f},{base - 350:.0f} line {x + 180:.0f},{base - 330:.0f} {x + 225:.0f},{base - 340:.0f} "
                      f"stroke none fill {body} ellipse {x + 158:.0f},{base - 270:.0f} 26,18 0,360")
        if has_any(t, {"frost", "crystals", "salt"}):
            s.glow(x, base - 200, 260, "#dfe8ff", 0.35)
    if has_any(t, DOGS):
        x, base = rng.uniform(0.3, 0.7) * W, H - rng.uniform(30, 90)
        c = s.near
        s.add("near", f"fill {c} ellipse {x:.0f},{base - 55:.0f} 70,28 0,360 ellipse {x + 75:.0f},{base - 80:.0f} 24,18 0,360 "
                      f"stroke {c} stroke-width 10 line {x - 50:.0f},{base - 40:.0f} {x - 52:.0f},{base:.0f} "
                      f"line {x + 45:.0f},{base - 40:.0f} {x + 47:.0f},{base:.0f} line {x - 65:.0f},{base - 60:.0f} {x - 100:.0f},{base - 90:.0f} stroke none")
    if has_any(t, BIRDS):
        birds = []
        for _ in range(rng.integer(3, 12)):
            x, y, r = rng.uniform(0, W), rng.uniform(0.1, 0.45) * H, rng.uniform(8, 20)
            birds.append(segments([(x - r, y - r * 0.4), (x, y), (x + r, y - r * 0.4)]))
        s.add("mid", f"stroke {s.tint('mid')} stroke-width 3 fill none " + " ".join(birds) + " stroke none")
    if has_any(t, SERPENTS):
        serpent(s)


def serpent(s):
    """A salamander, lizard or serpent lying on the floor: a four-legged fire salamander, dark with
    ember markings, its eyes glowing, caught along its back by the firelight behind it."""
    rng, t = s.rng, s.tokens
    x, y = s.anchor_x(W / 2), (s.floor + 120) if s.floor else H - 220
    pose = "curled" if has_any(t, {"curled", "coiled", "curl", "coil", "sleeping", "asleep"}) else "walking"
    animal = creatures.Salamander(rng, pose, facing=rng.choice((-1, 1)))
    length = 980 * s.size_factor()
    sooty = has_any(t, {"sooty", "soot", "ash", "ashes"})
    glowing = has_any(t, {"glowing", "glow", "flames", "fire", "burning"})
    body = mix("#120c09", s.near, 0.25)
    markings = mix("#d8601c", "#5a3020", 0.2) if sooty and not glowing else "#e8701e"
    rim = mix(body, "#ff8a30", 0.75 if glowing else 0.55)
    s.front.append(animal.primitives(x, y, length, body, markings, rim, "#ffb040"))
    for ex, ey in animal.eye_points:
        s.glow(ex, ey, 40, "#ffb040", 0.7)
    s.glow(x, y, 320, "#ff7a22", 0.3)
    s.creatures.append(animal)


def structures(s):
    rng, t = s.rng, s.tokens
    if has_any(t, ARCHES) and not s.interior:
        span, thick = rng.uniform(180, 240), 60
        pier = span * 0.35
        # standing on the horizon, against the sky, so that fog on the ground does not hide it
        y = (H - 260) if s.transparent else s.horizon - span * 0.9
        bottom = min(H, y + span * 1.3)
        outline = [f"M 0,{y:.0f} L {W},{y:.0f} L {W},{bottom:.0f} L 0,{bottom:.0f} Z"]
        x = rng.uniform(-span, 0)
        while x < W:
            opening = [(x, bottom + 1)] + quad((x, y + thick + span * 0.5), (x + span / 2, y + thick - span * 0.05),
                                               (x + span, y + thick + span * 0.5), 16) + [(x + span, bottom + 1)]
            outline.append("M " + " L ".join(f"{px:.0f},{py:.0f}" for px, py in opening) + " Z")
            x += span + pier
        s.add("mid", f"fill-rule evenodd fill {s.tint('mid')} path '{' '.join(outline)}' fill-rule nonzero")
    if has_any(t, RUINS):
        for _ in range(rng.integer(3, 6)):
            x, base = rng.uniform(0.05, 0.95) * W, H - rng.uniform(80, 260)
            hgt, wid, broken = rng.uniform(200, 520), rng.uniform(35, 60), rng.uniform(-30, 30)
            s.poly("near", [(x - wid, base), (x - wid, base - hgt), (x, base - hgt - broken), (x + wid, base - hgt + broken),
                            (x + wid, base)])
        if has_any(t, {"dome", "ribs", "observatory"}):  # the ribs of a fallen dome
            cx, cy = rng.uniform(0.3, 0.7) * W, H - 160
            s.add("near", f"stroke {mix('#8a6a3a', s.near, 0.5)} stroke-width 16 fill none " + " ".join(
                f"arc {cx - r:.0f},{cy - r * 0.8:.0f} {cx + r:.0f},{cy + r * 0.8:.0f} {190 + k * 9},{330 - k * 7}"
                for k, r in enumerate((380, 320, 260))) + " stroke none")
        rubble = []
        for _ in range(rng.integer(12, 24)):
            x, y, r = rng.uniform(0, W), H - rng.uniform(10, 140), rng.uniform(10, 40)
            rubble.append(f"polygon {x - r:.0f},{y:.0f} {x - r * 0.3:.0f},{y - r:.0f} {x + r:.0f},{y - r * 0.4:.0f} {x + r * 0.8:.0f},{y:.0f}")
        s.add("near", f"fill {mix(s.near, s.fog, 0.1)} " + " ".join(rubble))
    if has_any(t, STAIRS) and not has_any(t, {"spiral"}):
        x0 = s.anchor_x(rng.uniform(0.1, 0.4) * W)
        steps, sx, sy = [(x0, H)], x0, H
        for _ in range(9):
            sy -= 55
            steps += [(sx, sy), (sx + 80, sy)]
            sx += 80
        steps.append((sx, H))
        s.poly("near", steps, mix(s.tint("near"), s.fog, 0.08))
        if has_any(t, {"frost", "frosted", "crystals", "footprints"}):
            s.add("near", f"fill-opacity 0.6 fill {mix(s.fog, '#ffffff', 0.6)} " + " ".join(
                f"rectangle {x0 + k * 80:.0f},{H - (k + 1) * 55:.0f} {x0 + k * 80 + 80:.0f},{H - (k + 1) * 55 + 6:.0f}"
                for k in range(9)))
    if has_any(t, BELL):
        x, y = s.anchor_x(), rng.uniform(0.18, 0.32) * H
        colour = mix("#6f5a32", s.near, 0.4)
        s.add("mid", f"stroke {s.tint('mid')} stroke-width 14 line {x - 220:.0f},{y - 60:.0f} {x + 220:.0f},{y - 60:.0f} "
                     f"line {x - 200:.0f},{y - 60:.0f} {x - 200:.0f},{H:.0f} line {x + 200:.0f},{y - 60:.0f} {x + 200:.0f},{H:.0f} "
                     f"stroke none fill {colour} path 'M {x - 40:.0f},{y - 50:.0f} Q {x - 50:.0f},{y + 60:.0f} "
                     f"{x - 120:.0f},{y + 150:.0f} L {x + 120:.0f},{y + 150:.0f} Q {x + 50:.0f},{y + 60:.0f} {x + 40:.0f},{y - 50:.0f} Z'")
    if has_any(t, DOOR) and (s.transparent or not has_any(t, TOWER)):
        x = s.anchor_x()
        base = (s.floor + 40) if s.floor else H - 120
        tall = "cabinet" in t or "reliquary" in t
        w, h = (110, 420) if tall else (90, 300)
        leaking = has_any(t, {"leaking", "seams", "light", "open"})
        s.add("mid", f"fill {shade(s.tint('mid'), 0.6)} path 'M {x - w:.0f},{base:.0f} L {x - w:.0f},{base - h:.0f} "
                     f"Q {x:.0f},{base - h - (10 if tall else 100):.0f} {x + w:.0f},{base - h:.0f} L {x + w:.0f},{base:.0f} Z'")
        if leaking:
            s.sharp_lights.append(f"stroke {mix(s.light, '#ffffff', 0.4)} stroke-width 4 line {x:.0f},{base - h + 10:.0f} "
                                  f"{x:.0f},{base:.0f} stroke none")
            s.glow(x, base - h / 2, 200, s.light, 0.6)
        if "eye" in t:
            s.add("mid", f"stroke {mix('#a08040', s.near, 0.3)} stroke-width 6 fill none ellipse {x:.0f},{base - h / 2:.0f} 40,16 0,360 stroke none")
    if has_any(t, WALL) and s.transparent and has_any(t, {"sealing", "smooth", "eyelid", "sealed"}):
        colour = mix(s.thing or s.fog, "#ffffff", 0.2)
        s.add("near", f"fill {colour} rectangle {W * 0.25:.0f},0 {W * 0.75:.0f},{H:.0f}")
        if has_any(t, {"eyelid", "closed", "seam", "sealing"}):
            s.add("near", f"stroke {shade(colour, 0.7)} stroke-width 6 fill none arc {W * 0.35:.0f},{H * 0.35:.0f} "
                          f"{W * 0.65:.0f},{H * 0.65:.0f} 20,160 stroke none")


def things(s):
    """Small named objects: books, lutes, coins, nets, cages, lenses, ropes, candles, rays..."""
    rng, t = s.rng, s.tokens
    table_y = (s.floor + 20) if s.floor else H - 260
    if s.transparent and has_any(t, TABLES):  # the table the things of a layer lie on
        x = s.anchor_x(W / 2)
        s.add("near", f"fill {s.tint('near')} rectangle {x - 420:.0f},{table_y + 150:.0f} {x + 420:.0f},{table_y + 190:.0f} "
                      f"rectangle {x - 380:.0f},{table_y + 190:.0f} {x - 350:.0f},{H:.0f} rectangle {x + 350:.0f},{table_y + 190:.0f} {x + 380:.0f},{H:.0f}")
    if has_any(t, BOOKS):
        x, y = s.anchor_x(W / 2), table_y + 120
        paper = mix("#e9dfc4", s.near, 0.25)
        s.add("near", f"fill {paper} polygon {x - 260:.0f},{y:.0f} {x:.0f},{y + 30:.0f} {x:.0f},{y - 130:.0f} {x - 240:.0f},{y - 160:.0f} "
                      f"polygon {x + 260:.0f},{y:.0f} {x:.0f},{y + 30:.0f} {x:.0f},{y - 130:.0f} {x + 240:.0f},{y - 160:.0f}")
        lines = " ".join(f"line {x - 220:.0f},{y - 130 + k * 22:.0f} {x - 30:.0f},{y - 105 + k * 22:.0f}" for k in range(5))
        s.add("near", f"stroke {shade(paper, 0.55)} stroke-width 3 {lines} stroke none")
    if has_any(t, LUTE):
        x, y = s.anchor_x(W * 0.45), H - 220
        wood = mix("#8a5a2a", s.near, 0.3)
        s.add("near", f"fill {wood} ellipse {x:.0f},{y:.0f} 150,120 0,360 stroke {wood} stroke-width 40 line {x + 120:.0f},{y - 60:.0f} "
                      f"{x + 520:.0f},{y - 240:.0f} stroke none fill {shade(wood, 0.4)} " + circle(x + 20, y - 10, 34) +
                      f" stroke {mix('#e8e0c8', s.near, 0.2)} stroke-width 2 " +
                      " ".join(f"line {x - 60:.0f},{y + 10 + k * 8:.0f} {x + 520:.0f},{y - 240 + k * 5:.0f}" for k in range(3)) + " stroke none")
    if has_any(t, COINS):
        coin = mix("#e8e4da" if "salt" in t else "#b8904a", s.near, 0.2)
        for _ in range(rng.integer(6, 14) if "coins" in t else 2):
            x, y = s.anchor_x(W / 2) + rng.uniform(-260, 260), table_y + rng.uniform(40, 140)
            s.add("near", f"fill {coin} ellipse {x:.0f},{y:.0f} 26,12 0,360")
    if has_any(t, NETS):
        x0, y0 = s.anchor_x(W / 2) - 260, H - 700
        mesh = " ".join(f"line {x0 + k * 40:.0f},{y0:.0f} {x0 + k * 40 - 200:.0f},{y0 + 600:.0f}" for k in range(14)) + " " + \
            " ".join(f"line {x0 + k * 40 - 200:.0f},{y0:.0f} {x0 + k * 40:.0f},{y0 + 600:.0f}" for k in range(14))
        s.add("near", f"stroke-opacity 0.7 stroke {mix(s.near, s.fog, 0.3)} stroke-width 3 {mesh} stroke none stroke-opacity 1")
        if "shells" in t:
            for _ in range(12):
                s.add("near", f"fill {mix('#e8dcc8', s.near, 0.3)} " + circle(x0 + rng.uniform(0, 360), y0 + rng.uniform(0, 560), 9))
    if has_any(t, CAGE) and "lantern" in t:
        lantern(s)
    elif has_any(t, CAGE):
        x, top, bottom = s.anchor_x(W / 2), H * 0.18, (s.floor or H * 0.78)
        bars = " ".join(f"line {x + dx:.0f},{top + 60:.0f} {x + dx:.0f},{bottom:.0f}" for dx in range(-180, 181, 45))
        s.add("mid", f"stroke {s.tint('near') if not s.transparent else (s.thing or '#101012')} stroke-width 12 {bars} fill none "
                     f"arc {x - 180:.0f},{top:.0f} {x + 180:.0f},{top + 120:.0f} 180,360 line {x - 180:.0f},{bottom:.0f} {x + 180:.0f},{bottom:.0f} stroke none")
    if has_any(t, LENS):
        x, y = s.anchor_x(W / 2), H * 0.45
        s.add("mid", f"stroke {mix('#c8d8e8', s.near, 0.3)} stroke-width 6 fill none " +
              " ".join(f"ellipse {x:.0f},{y:.0f} {r:.0f},{r * 1.25:.0f} 0,360" for r in (60, 110, 160, 210)) + " stroke none")
        s.glow(x, y, 240, "#cfe0ff" if "cold" in t else s.light, 0.45)
    if has_any(t, ORRERY):
        x, y = s.anchor_x(), H * 0.55
        brass = mix("#b08a40", s.near, 0.25)
        parts = [f"stroke {brass} stroke-width 4 fill none " +
                 " ".join(f"ellipse {x:.0f},{y:.0f} {r:.0f},{r * 0.35:.0f} 0,360" for r in (90, 160, 230))]
        parts.append(f"stroke none fill {brass} " + circle(x, y, 34))
        for r in (90, 160, 230):
            a = rng.uniform(0, 2 * math.pi)
            parts.append(circle(x + math.cos(a) * r, y + math.sin(a) * r * 0.35, rng.uniform(10, 20)))
        parts.append(f"stroke {brass} stroke-width 10 line {x:.0f},{y:.0f} {x:.0f},{H:.0f} stroke none")
        s.add("near", " ".join(parts))
    if has_any(t, TELESCOPE) and (s.transparent or not s.interior):
        x, y = s.anchor_x(W * 0.4), H * 0.7
        s.add("near", f"stroke {mix('#8a6a3a', s.near, 0.5) if not s.thing else s.thing} stroke-width 70 line {x - 300:.0f},{y + 100:.0f} "
                      f"{x + 420:.0f},{y - 420:.0f} stroke-width 18 line {x:.0f},{y - 110:.0f} {x - 120:.0f},{H:.0f} "
                      f"line {x:.0f},{y - 110:.0f} {x + 130:.0f},{H:.0f} stroke none")
    if has_any(t, ROPES):
        x = s.anchor_x()
        rope = mix("#8a7a5a", s.near, 0.4)
        s.add("near", f"stroke {rope} stroke-width 8 line {x:.0f},0 {x + rng.uniform(-40, 40):.0f},{H * 0.8:.0f} stroke none")
        if has_any(t, {"hoist", "pulley", "crank"}):
            s.add("near", f"stroke {rope} stroke-width 10 fill none " + circle(x, 60, 40) + " stroke none")
    if has_any(t, BEAMS):
        for k in range(rng.integer(3, 5)):
            y = H * 0.03 + k * 60
            s.add("near", f"fill {s.tint('near')} polygon 0,{y:.0f} {W},{y + rng.uniform(-20, 20):.0f} {W},{y + 36:.0f} 0,{y + 32:.0f}")
        if has_any(t, {"skeins", "wool", "hung"}):
            for _ in range(9):
                x = rng.uniform(0, W)
                s.add("near", f"fill-opacity 0.55 fill {mix(s.fog, '#ffffff', 0.5)} polygon {x - 20:.0f},{H * 0.1:.0f} "
                              f"{x + 20:.0f},{H * 0.1:.0f} {x + rng.uniform(-30, 30):.0f},{H * rng.uniform(0.5, 0.8):.0f}")
    if has_any(t, VATS):
        x, y = s.anchor_x(), (s.floor + 140) if s.floor else H - 120
        big = "vat" in t or "vats" in t or "cauldron" in t
        r = 260 if big else 90
        metal = mix("#4a4036", s.near, 0.4)
        s.add("near", f"fill {metal} path 'M {x - r:.0f},{y - r * 0.8:.0f} L {x + r:.0f},{y - r * 0.8:.0f} "
                      f"Q {x + r:.0f},{y:.0f} {x:.0f},{y:.0f} Q {x - r:.0f},{y:.0f} {x - r:.0f},{y - r * 0.8:.0f} Z' "
                      f"fill {mix(s.fog, '#ffffff', 0.3) if big else shade(metal, 0.7)} ellipse {x:.0f},{y - r * 0.8:.0f} {r:.0f},{r * 0.18:.0f} 0,360")
        if big or "steam" in t:
            s.fog_bands.append((y - r, 160, 0.35))
    if has_any(t, {"candles", "candle", "candlelight"}):
        rows = has_any(t, {"rows", "row", "congregation"})
        count = rng.integer(18, 30) if rows else 1
        for k in range(count):
            if rows:
                x, y = W * (0.06 + 0.88 * (k % 12) / 11), H - 80 - (k // 12) * 70
            else:
                x, y = s.anchor_x(W / 2) + rng.uniform(-200, 200), table_y
            hgt = rng.uniform(40, 90) if rows else 70
            s.add("near", f"fill {mix('#efe8d4', s.near, 0.15)} rectangle {x - 9:.0f},{y - hgt:.0f} {x + 9:.0f},{y:.0f}")
            s.sharp_lights.append(f"fill-opacity 0.95 fill #ffd88a ellipse {x:.0f},{y - hgt - 14:.0f} 6,13 0,360")
            s.glow(x, y - hgt - 14, 70 if rows else 120, s.light, 0.55)
    if has_any(t, HANDS) and not has_any(t, FIGURES) and not ("stone" in t and has_any(t, {"claw", "held"})):
        for side in (-1, 1):
            x, y = W / 2 + side * 300, H - 140
            skin = mix("#b88a6a", s.near, 0.4)
            s.add("near", f"fill {skin} ellipse {x:.0f},{y:.0f} 80,100 0,360 stroke {skin} stroke-width 26 stroke-linecap round " +
                  " ".join(f"line {x + dx:.0f},{y - 60:.0f} {x + dx * 1.3:.0f},{y - 190:.0f}" for dx in (-54, -18, 18, 54)) + " stroke none")
    if has_any(t, STAR_SHAPES) and has_any(t, {"brass", "scattered"}):
        brass = mix("#c09a48", s.near, 0.2)
        for _ in range(rng.integer(5, 9)):
            x, y, r = rng.uniform(0.1, 0.9) * W, H - rng.uniform(40, 260), rng.uniform(30, 60)
            star = [(x + math.cos(a) * (r if i % 2 == 0 else r * 0.4), y + math.sin(a) * (r if i % 2 == 0 else r * 0.4))
                    for i, a in enumerate(math.pi * (k / 5) - math.pi / 2 for k in range(10))]
            s.poly("near", star, brass)
    if has_any(t, PRINTS):
        prints = []
        for k in range(12):
            depth_t = k / 11
            y = H - 40 - depth_t * (H * 0.45)
            x = W / 2 + math.sin(k * 0.7) * 60 * (1 - depth_t) + (26 if k % 2 else -26) * (1 - depth_t * 0.7)
            r = 22 * (1 - depth_t * 0.75)
            prints.append(f"ellipse {x:.0f},{y:.0f} {r * 0.7:.0f},{r:.0f} 0,360")
        s.add("near", f"fill-opacity 0.75 fill {shade(s.fog, 0.55)} " + " ".join(prints))
    if has_any(t, STEPPING):
        stones = []
        for k in range(9):
            depth_t = k / 8
            y = H - 60 - depth_t * (H * 0.42)
            x = W / 2 + math.sin(k * 1.3) * 180 * (1 - depth_t * 0.6)
            r = 130 * (1 - depth_t * 0.8)
            stones.append(f"fill-opacity {1 - depth_t * 0.8:.2f} fill {mix(s.near, s.fog, 0.2 + depth_t * 0.6)} "
                          f"ellipse {x:.0f},{y:.0f} {r:.0f},{r * 0.3:.0f} 0,360")
        s.add("near", " ".join(stones))
    if has_any(t, RAYS) and not has_any(t, TOWER):
        rays(s, (s.anchor_x(W * 0.3), H * 0.3))


def rays(s, origin):
    x0, y0 = origin
    colour = mix(s.light, "#ffe6a0", 0.5)
    beams = []
    for k in range(7):
        a = -0.9 + k * 0.3 + s.rng.uniform(-0.05, 0.05)
        x1, y1 = x0 + math.cos(a) * 2400, y0 + math.sin(a) * 2400
        x2, y2 = x0 + math.cos(a + 0.07) * 2400, y0 + math.sin(a + 0.07) * 2400
        beams.append(f"polygon {x0:.0f},{y0:.0f} {x1:.0f},{y1:.0f} {x2:.0f},{y2:.0f}")
    s.streaks.append(f"fill-opacity 0.16 fill {colour} " + " ".join(beams))


def fire_and_lights(s):
    rng, t = s.rng, s.tokens
    if has_any(t, FIRE) and not (has_any(t, {"cold", "unlit", "ash"}) and not has_any(t, {"glow", "glowing"})):
        cx = s.anchor_x(rng.uniform(0.3, 0.7) * W)
        base = (s.floor + 60) if s.floor else H - rng.uniform(100, 200)
        small = has_any(t, {"brazier", "kettle", "small", "embers", "dull"})
        for _ in range(rng.integer(3, 5) if small else rng.integer(5, 9)):
            x, hgt, wid = cx + rng.uniform(-90, 90) * (0.5 if small else 1), rng.uniform(90, 220), rng.uniform(25, 55)
            if small:
                hgt *= 0.45
            colour = mix("#ff5a14", "#ffd35a", rng.random())
            s.sharp_lights.append(f"fill-opacity 0.85 fill {colour} path 'M {x - wid:.0f},{base:.0f} Q {x - wid * 0.6:.0f},"
                                  f"{base - hgt * 0.6:.0f} {x:.0f},{base - hgt:.0f} Q {x + wid * 0.6:.0f},{base - hgt * 0.6:.0f} "
                                  f"{x + wid:.0f},{base:.0f} Z'")
        s.glow(cx, base - 60, 300 if small else 520, "#ff7a22", 1.0)
        s.glow(cx, base - 60, 120 if small else 200, "#ffd27a", 0.8)
        if not small:
            for _ in range(rng.integer(30, 60)):
                x, y = cx + rng.uniform(-260, 260), base - rng.uniform(100, 700)
                s.light_dot(x, y, 2.5, "#ffc15a", rng.uniform(0.3, 1))
    elif has_any(t, {"glow", "glowing", "veins"}) and has_any(t, {"red", "ember", "dull"}):
        x, y = s.anchor_x(W / 2), (s.floor + 80) if s.floor else H * 0.6
        s.glow(x, y, 260, "#c0301a", 0.8)
        if "stone" in t:
            s.add("near", f"fill #5a1a10 ellipse {x:.0f},{y:.0f} 60,44 0,360")
            s.light_dot(x, y, 28, "#ff5a2a", 0.9)
    hanging = has_any(t, {"hanging", "lamps"}) and (s.interior or s.transparent)
    if hanging:
        count = rng.integer(3, 5) if "lamps" in t else 1
        for k in range(count):
            x = W * (0.15 + 0.7 * k / 4) + rng.uniform(-40, 40) if count > 1 else s.anchor_x()
            y = rng.uniform(0.25, 0.4) * H
            s.add("near", f"stroke {s.near} stroke-width 4 line {x:.0f},0 {x:.0f},{y - 20:.0f} stroke none")
            s.add("near", f"fill {s.near} rectangle {x - 18:.0f},{y - 24:.0f} {x + 18:.0f},{y + 24:.0f}")
            s.light_dot(x, y, 12)
            s.glow(x, y, 180, s.light, 0.7)
    elif has_any(t, LIGHTS - FIRE - {"candle", "candles", "candlelight"}) and not s.interior:
        if s.transparent and not has_any(t, {"lanterns", "lights", "lamps", "windows", "lit"}):
            return
        y0 = (H * 0.4) if s.transparent else s.horizon + rng.uniform(30, 120)
        for _ in range(rng.integer(5, 12) if not has_any(t, {"lamp", "single", "one"}) else 1):
            x, y = s.anchor_x(rng.uniform(0, W)) if has_any(t, {"lamp", "single"}) else rng.uniform(0, W), y0 + rng.uniform(-40, 60)
            s.glow(x, y, rng.uniform(35, 70), s.light, 0.8)
            s.light_dot(x, y, 6)


def room(s):
    if not s.interior:
        return
    rng, t = s.rng, s.tokens
    still = has_any(t, STILL_LIFE)
    floor_y = H - rng.uniform(240, 320) if not still else H * 0.62
    s.floor = floor_y
    s.horizon = floor_y
    if still:  # a table top filling the lower part, lit from one side
        s.poly("far", [(0, floor_y), (W, floor_y), (W, H), (0, H)], mix(s.ground, s.light, 0.12))
        s.add("far", f"fill {shade(s.ground, 0.6)} rectangle 0,{floor_y:.0f} {W},{floor_y + 14:.0f}")
        s.glow(W * 0.3, floor_y - 120, 520, s.light, 0.35)
        return
    round_room = has_any(t, {"round", "dome", "cistern", "tunnel", "tunnels", "kiln", "kilns"})
    side = shade(s.sky_bottom, 0.55)
    if round_room:  # a vault over the whole picture
        s.add("far", f"stroke {side} stroke-width 140 fill none arc {-W * 0.1:.0f},{-H * 0.1:.0f} {W * 1.1:.0f},"
                     f"{floor_y * 2 - H * 0.1:.0f} 180,360 stroke none")
        s.poly("far", [(0, H), (0, floor_y), (W, floor_y), (W, H)], s.ground)
    else:
        s.poly("far", [(0, H), (W * 0.18, floor_y), (W * 0.82, floor_y), (W, H)], s.ground)
        s.poly("far", [(0, 0), (W * 0.18, H * 0.12), (W * 0.18, floor_y), (0, H)], side)
        s.poly("far", [(W, 0), (W * 0.82, H * 0.12), (W * 0.82, floor_y), (W, H)], side)
    stone = has_any(t, {"cellar", "vault", "crypt", "dungeon", "cell", "prison", "corridor", "stone", "stones", "brick",
                        "stairwell", "chapel", "church", "temple", "observatory", "kiln", "kilns", "cistern", "tunnel",
                        "walls", "tower"})
    if stone:  # courses of masonry on the back wall
        lines = []
        rows = 14
        for row in range(rows):
            y = H * 0.1 + row * (floor_y - H * 0.1) / rows
            lines.append(f"line 0,{y:.0f} {W},{y:.0f}")
            for _ in range(8):
                x = rng.uniform(0, W)
                lines.append(f"line {x:.0f},{y:.0f} {x:.0f},{y + (floor_y - H * 0.1) / rows:.0f}")
        s.add("far", f"stroke-opacity 0.6 stroke {shade(s.sky_bottom, 0.72)} stroke-width 2 " + " ".join(lines)
              + " stroke none stroke-opacity 1")
    if has_any(t, {"veins"}):
        veins = " ".join(segments([(x, rng.uniform(0, H * 0.6)) for x in sorted(rng.uniform(0, W) for _ in range(4))])
                         for _ in range(6))
        s.add("far", f"stroke #6a1a10 stroke-width 3 fill none {veins} stroke none")
    if has_any(t, {"vault", "crypt", "chapel", "church", "temple", "hall", "cellar", "kilns", "tunnels", "tunnel", "cistern"}):
        for k in range(3):  # arches receding
            inset = 80 + k * 150
            colour = mix(s.near, s.fog, 0.1 + 0.2 * k)
            arch = [(inset, H)] + quad((inset, H * 0.45), (W / 2, -H * 0.25 + k * 110), (W - inset, H * 0.45)) + [(W - inset, H)]
            s.add("mid" if k else "near", f"stroke {colour} stroke-width {60 - k * 15} fill none {segments(arch)} stroke none")
    elif has_any(t, {"ribs", "hull", "whale"}):  # inside a ship: curved ribs overhead
        for k in range(7):
            x = W * (0.08 + 0.84 * k / 6)
            rib = quad((x - 260, H), (x - 140, -H * 0.1), (x + 80, -40))
            s.add("near", f"stroke {mix('#3a2616', s.near, 0.4)} stroke-width 46 fill none {segments(rib)} stroke none")
    elif not round_room and not has_any(t, BEAMS):  # ceiling beams
        for k in range(rng.integer(2, 4)):
            y = H * 0.03 + k * 55
            s.add("near", f"fill {s.near} polygon 0,{y:.0f} {W},{y + rng.uniform(-10, 10):.0f} {W},{y + 30:.0f} 0,{y + 26:.0f}")
    if has_any(t, {"spiral", "stair", "stairs", "staircase"}):  # a stair winding up the wall
        steps = []
        for k in range(16):
            a = k * 0.42
            x = W / 2 + math.cos(a) * W * 0.36
            y = floor_y - k * 48
            steps.append(f"polygon {x - 70:.0f},{y:.0f} {x + 70:.0f},{y:.0f} {x + 60:.0f},{y + 24:.0f} {x - 60:.0f},{y + 24:.0f}")
        frost = has_any(t, {"frost", "frosted", "crystals", "salt"})
        s.add("mid", f"fill {mix(s.near, '#dfe6ee', 0.45) if frost else mix(s.near, s.fog, 0.3)} " + " ".join(steps))
    view = has_any(t, WINDOWS | {"dome", "view"})
    if view:
        night = mix(PALETTES["dawn" if s.mood == "dawn" else "night"][1], s.fog, 0.55 if has_any(t, FOG) else 0.1)
        big = has_any(t, {"big", "tall", "great", "dome", "view"})
        count = 1 if "window" in t and not big else rng.integer(2, 3)
        for k in range(count):
            x = W * (0.5 if count == 1 else 0.28 + 0.44 * k / (count - 1)) + rng.uniform(-40, 40)
            y, hw, hh = H * 0.18, (150 if big else 80), (380 if big else 260)
            s.add("far", f"fill {night} path 'M {x - hw:.0f},{y + hh:.0f} L {x - hw:.0f},{y + 60:.0f} Q {x:.0f},{y - 60:.0f} "
                         f"{x + hw:.0f},{y + 60:.0f} L {x + hw:.0f},{y + hh:.0f} Z' "
                         f"stroke {s.near} stroke-width 10 line {x:.0f},{y:.0f} {x:.0f},{y + hh:.0f} "
                         f"line {x - hw:.0f},{y + hh * 0.55:.0f} {x + hw:.0f},{y + hh * 0.55:.0f} stroke none")
            if has_any(t, {"cracked", "broken"}):
                crack = [(x - hw * 0.8, y + 90), (x - hw * 0.2, y + 150), (x + hw * 0.1, y + 120), (x + hw * 0.7, y + 200)]
                s.add("far", f"stroke {mix(night, '#ffffff', 0.4)} stroke-width 2 fill none {segments(crack)} stroke none")
            if has_any(t, {"city", "tower", "cliff"}):  # what the window looks out on
                base = y + hh - 20
                skyline = [(x - hw, base)] + [(x - hw + i * hw / 5, base - rng.uniform(20, 70)) for i in range(11)] + [(x + hw, base)]
                s.poly("far", skyline, mix(night, s.near, 0.5))
                if "tower" in t:
                    tx = x + rng.uniform(-hw * 0.4, hw * 0.4)
                    s.poly("far", [(tx - 14, base), (tx - 9, base - 160), (tx + 9, base - 160), (tx + 14, base)], shade(s.near, 0.7))
            if has_any(t, MOON | {"moonlight"}):
                s.glow(x, y + hh * 0.5, 140, "#7f8fb8", 0.35)
            if has_any(t, FOG):
                s.glow(x, y + hh * 0.5, hw * 1.4, mix(s.fog, "#ffffff", 0.4), 0.25)
    if has_any(t, TELESCOPE):
        x, y = s.anchor_x(W * 0.55), floor_y - 40
        s.add("mid", f"stroke {mix('#a07a3a', s.near, 0.4)} stroke-width 52 line {x - 300:.0f},{y - 170:.0f} "
                     f"{x + 340:.0f},{y - 520:.0f} stroke-width 14 line {x:.0f},{y - 330:.0f} {x - 90:.0f},{y + 40:.0f} "
                     f"line {x:.0f},{y - 330:.0f} {x + 100:.0f},{y + 40:.0f} stroke none")
    if has_any(t, SHELVES | {"instruments", "cluttered"}):
        left = W * 0.04 if rng.chance(0.5) else W * 0.7
        for shelf in range(5):
            y = H * 0.2 + shelf * 120
            books, x = [], left
            while x < left + 380:
                bw, bh = rng.uniform(14, 30), rng.uniform(60, 100)
                colour = mix(rng.choice(("#6b2a1e", "#2e3f5a", "#4a5a2a", "#7a6030", "#3b2a40", "#8a6a3a")), s.near, 0.45)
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
        for _ in range(rng.integer(2, 4) if has_any(t, {"tables", "crowded"}) else 1):
            x, y = rng.uniform(0.15, 0.85) * W, H - rng.uniform(60, 200)
            s.add("near", f"fill {s.near} rectangle {x - 180:.0f},{y - 140:.0f} {x + 180:.0f},{y - 110:.0f} "
                          f"rectangle {x - 160:.0f},{y - 110:.0f} {x - 140:.0f},{y:.0f} rectangle {x + 140:.0f},{y - 110:.0f} {x + 160:.0f},{y:.0f}")
            if has_any(t, {"candles", "candle", "tavern", "inn"}):
                s.glow(x, y - 160, 60, s.light, 0.6)
                s.sharp_lights.append(f"fill-opacity 0.9 fill #ffd88a ellipse {x:.0f},{y - 165:.0f} 6,14 0,360")
    if has_any(t, {"hearth", "fireplace", "furnace"}):
        x, y = s.anchor_x(W / 2), floor_y + 40
        s.add("mid", f"fill {shade(s.near, 0.8)} path 'M {x - 300:.0f},{y:.0f} L {x - 300:.0f},{y - 330:.0f} Q {x:.0f},{y - 460:.0f} "
                     f"{x + 300:.0f},{y - 330:.0f} L {x + 300:.0f},{y:.0f} Z' fill {mix('#3a3430', s.fog, 0.3)} "
                     f"ellipse {x:.0f},{y - 20:.0f} 220,50 0,360")
    lit = has_any(t, LIGHTS | FIRE | {"light", "glow", "warm", "faint"})
    if lit and not has_any(t, {"darkness", "unlit"}) and not has_any(t, FIRE) and not has_any(t, {"candles", "candle", "lamps"}):
        for _ in range(rng.integer(1, 2)):
            x, y = rng.uniform(0.25, 0.75) * W, rng.uniform(0.35, 0.55) * H
            s.glow(x, y, rng.uniform(90, 160), s.light, 0.35)


def weather(s):
    rng, t = s.rng, s.tokens
    foggy = has_any(t, FOG)
    if s.transparent:
        if foggy and not has_any(t, {"steam", "skeins"}):
            s.fog_bands.append((H * rng.uniform(0.55, 0.75), rng.uniform(140, 240), 0.6))
    elif foggy or s.mood == "pale":
        thick = has_any(t, {"thick", "thickest", "drowned", "swallowed", "milk", "pressing", "rushing"})
        s.fog_bands.append((s.horizon, rng.uniform(130, 230), rng.uniform(0.7, 0.9) if thick else rng.uniform(0.5, 0.7)))
        s.fog_bands.append((H - rng.uniform(60, 200), rng.uniform(120, 260), 0.5 if thick else rng.uniform(0.3, 0.45)))
        if s.interior:
            s.fog_bands = [(y, h, o * 0.5) for y, h, o in s.fog_bands]
    elif not s.interior:
        s.fog_bands.append((s.horizon, rng.uniform(50, 100), rng.uniform(0.25, 0.45)))
    if s.interior and has_any(t, {"steam", "steamy", "smoke", "dust"}):
        s.fog_bands.append((H * 0.4, 320, 0.3))
    if has_any(t, RAIN) and not s.interior:
        slant = rng.uniform(-0.35, -0.1)
        drops = " ".join(f"line {x:.0f},{y:.0f} {x + length * slant:.0f},{y + length:.0f}"
                         for x, y, length in ((rng.uniform(-100, W + 100), rng.uniform(0, H), rng.uniform(30, 70))
                                              for _ in range(rng.integer(250, 400))))
        s.streaks.append(f"stroke-opacity 0.25 stroke {mix(s.fog, '#ffffff', 0.4)} stroke-width 2 {drops} stroke none stroke-opacity 1")
    if has_any(t, SNOW) or (has_any(t, {"wind", "driven", "storm"}) and "salt" in t and not s.interior):
        ash = "#8a8580" if "ash" in t else "#e4e2dc"
        flakes = " ".join(circle(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(1.5, 4)) for _ in range(rng.integer(150, 300)))
        s.streaks.append(f"fill-opacity 0.6 fill {ash} {flakes}")


def foreground(s):
    """A dark frame of near ground so that the eye has a place to stand."""
    rng = s.rng
    if s.interior:
        return
    left = rng.chance(0.5)
    width = rng.uniform(0.25, 0.45) * W
    top = H - rng.uniform(120, 220)
    points = [(0, H), (0, top)] + [(width * i / 6, top + (H - top) * (i / 6) ** 2 + rng.uniform(-20, 20)) for i in range(1, 7)]
    points.append((width, H))
    if not left:
        points = [(W - x, y) for x, y in points]
    s.poly("near", points)


BACKGROUND_STEPS = (sky_details, room, land, pools, city, hut, tower, ships, vegetation, structures, rocks, bones,
                    figures, animals, things, fire_and_lights, weather, foreground)
LAYER_STEPS = (city, tower, ships, vegetation, structures, rocks, bones, pools, figures, animals, things,
               fire_and_lights, weather)


def background_scene(name, description):
    s = Scene(name, description)
    for step in BACKGROUND_STEPS:
        step(s)
    return s


def layer_scene(name, description):
    """A transparent layer: only the things the words name, in front, over nothing."""
    s = Scene(name, description, transparent=True)
    s.horizon = H * 0.62
    for step in LAYER_STEPS:
        step(s)
    if not any(s.depths.values()) and not s.front and not s.glows and not s.fog_bands and not s.streaks:
        foreground(s)  # words we do not know: a band of foreground ground
    return s


def generate(asset, out_path, tmp_dir):
    name, description = asset["name"], asset["description"]
    scene = layer_scene(name, description) if name.startswith("layers/") else background_scene(name, description)
    run(scene.command(out_path), f"picture {name}")
    if not os.path.exists(out_path):
        raise RuntimeError(f"picture {name}: convert wrote nothing")

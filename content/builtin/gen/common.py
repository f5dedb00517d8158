"""What every built-in resource generator shares: the job record, seeded randomness, the palette of
Ossmouth and the runner of the external tools.

Everything a job writes must depend only on its arguments, its input files and the generator code,
so that two builds from the same sources give the same bytes: randomness comes from a generator
seeded by the resource's name, and the tools run single-threaded with a fixed locale and time zone.
"""

import hashlib
import os
import random
import subprocess

# Parallel work is spread over jobs, never inside a tool: the results of some of ImageMagick's
# random operators depend on its thread count.
TOOL_ENV = dict(os.environ, MAGICK_THREAD_LIMIT="1", OMP_NUM_THREADS="1", MAGICK_OCL_DEVICE="OFF",
                LC_ALL="C", TZ="UTC", SOURCE_DATE_EPOCH="0")


class GeneratorError(Exception):
    pass


class Job:
    """One resource to write: fn(out_path, ctx, *args) writes the file out_path.

    inputs: source files whose bytes the result depends on (besides the generator code).
    after: catalogue files (relative to the output root) that must be written first, because fn
    reads them (a character icon cut from the portrait).
    """

    def __init__(self, fn, *args, inputs=(), after=()):
        self.fn, self.args = fn, args
        self.inputs, self.after = list(inputs), list(after)

    def describe(self):
        return "%s.%s%r" % (self.fn.__module__, self.fn.__name__, self.args)


class Context:
    """Paths of the tools, fonts and folders a job may use."""

    def __init__(self, out_root, work_dir, source_dir, tools, fonts):
        self.out_root, self.work_dir, self.source_dir = out_root, work_dir, source_dir
        self.tools, self.fonts = tools, fonts

    def output(self, rel):
        return os.path.join(self.out_root, rel)


def seed_of(*parts):
    digest = hashlib.sha256("\x1f".join(str(p) for p in parts).encode()).digest()
    return int.from_bytes(digest[:8], "big")


class Rng:
    """Only random.Random.random() is used: its sequence is the same on every Python 3."""

    def __init__(self, *parts):
        self._r = random.Random(seed_of(*parts))

    def random(self):
        return self._r.random()

    def uniform(self, a, b):
        return a + (b - a) * self._r.random()

    def integer(self, a, b):
        """A whole number from a to b, both included."""
        return a + min(int(self._r.random() * (b - a + 1)), b - a)

    def choice(self, items):
        return items[self.integer(0, len(items) - 1)]

    def chance(self, p):
        return self._r.random() < p

    def seed(self):
        """A seed for a tool's own random generator (ImageMagick's -seed)."""
        return self.integer(1, 2**31 - 2)


def run(cmd, cwd=None):
    done = subprocess.run([str(c) for c in cmd], cwd=cwd, env=TOOL_ENV, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        shown = " ".join(str(c) for c in cmd)
        if len(shown) > 600:
            shown = shown[:600] + " ..."
        raise GeneratorError("%s\nfailed (%d): %s" % (shown, done.returncode, done.stderr.strip()[-2000:]))
    return done.stdout


# The palette of the setting: ash grey, salt white, tar black, rust and ember orange, the sick
# green of marsh light; brass and bronze for frames.
TAR = "#0f0d0c"
TAR_LIGHT = "#1d1a17"
SOOT = "#2a2622"
ASH = "#6e6a64"
ASH_LIGHT = "#a39d94"
SALT = "#ece6d8"
RUST = "#8c3a1c"
BLOOD = "#a0241b"
EMBER = "#e57a2e"
EMBER_LIGHT = "#f4a85a"
MARSH = "#8fa447"
MARSH_DARK = "#3d4a1f"
BRASS = "#b08a4a"
BRONZE = "#7a5a32"
GOLD = "#d9b25f"
FOG = "#c9ccc6"
STEEL = "#5d6b78"

# One look per character, by character index: the main colour of the character's pictures, its
# light, its dark ground and the motif drawn behind its portrait.
CHARACTERS = [
    dict(name="OSTREL", main=STEEL, light="#b8c4cc", dark="#0c0f13", accent=BLOOD, motif="hulls"),
    dict(name="SORYAL", main="#9aa9a6", light=SALT, dark="#10141a", accent="#7fa0b8", motif="flats"),
    dict(name="FERRIK", main=EMBER, light=EMBER_LIGHT, dark="#160b06", accent=GOLD, motif="observatory"),
    dict(name="HEMVAR", main=MARSH, light="#d4e08e", dark="#0d1108", accent=BRASS, motif="bell"),
]


def mix(c1, c2, t):
    """The colour t of the way from c1 to c2 (both "#rrggbb")."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def alpha(c, a):
    """"#rrggbb" with an opacity from 0 to 1, as ImageMagick reads it."""
    return "%s%02x" % (c, round(255 * max(0.0, min(1.0, a))))

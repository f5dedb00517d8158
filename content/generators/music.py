"""Slow minor music loops with sox: chords of a minor key with a sparse melody over them.

The words choose the instrument and the pace (a tavern gets a plucked lute, a hymn a choir-like
pad, danger a pulsing drone); the asset's name chooses the key, the progression and the melody.
"""

import os

from common import Rng, first_match, run, words

EXT = "ogg"
RATE = "44100"
MINOR = (0, 2, 3, 5, 7, 8, 10)
PROGRESSIONS = ((0, 5, 2, 6), (0, 3, 0, 4), (0, 5, 3, 4), (0, 6, 5, 4), (0, 3, 5, 4), (0, 2, 5, 6))
ROOTS = (82.41, 87.31, 98.00, 110.00, 116.54, 123.47, 130.81, 146.83)  # E2 .. D3

STYLES = (
    ("lute", {"tavern", "lute", "song", "bard", "folk", "inn", "dance", "ballad", "hemvar"}),
    ("choir", {"choir", "hymn", "sacred", "cantor", "chant", "chapel", "temple", "prayer", "requiem"}),
    ("tense", {"tense", "danger", "chase", "battle", "fear", "fight", "threat", "urgent", "dread", "hunt"}),
    ("hope", {"hope", "ending", "final", "dawn", "triumph", "peace", "rest", "farewell"}),
    ("eerie", {"eerie", "mystery", "fog", "pale", "ghost", "strange", "haunted", "salt", "cold", "void"}),
    ("ember", {"fire", "forge", "ember", "embers", "furnace", "ferrik", "alchemy"}),
)
# seconds per chord, pad waveform, reverberance, melody notes per chord, octave of the melody
STYLE_SHAPES = {
    "sad": (6.0, "sine", 70, 2, 2),
    "lute": (3.5, None, 40, 4, 2),
    "choir": (7.0, "sine", 95, 1, 3),
    "tense": (3.0, "sawtooth", 50, 3, 1),
    "hope": (6.5, "triangle", 85, 2, 3),
    "eerie": (8.0, "sine", 100, 1, 3),
    "ember": (5.0, "triangle", 60, 2, 2),
}


def freq(root, degree, octave=0):
    octave += degree // 7
    return root * 2 ** ((MINOR[degree % 7] + 12 * octave) / 12)


def generate(asset, out_path, tmp_dir):
    name = asset["name"]
    tokens = words(asset["description"])
    style = first_match(tokens, STYLES, "sad")
    rng = Rng("music", name)
    chord_len, pad_wave, reverb, notes_per_chord, melody_octave = STYLE_SHAPES[style]
    if "slow" in tokens:
        chord_len *= 1.25
    root = rng.choice(ROOTS)
    progression = rng.choice(PROGRESSIONS)
    chords = list(progression) * 2
    overlap = 1.5
    parts = []

    def part(index, start, args):
        path = os.path.join(tmp_dir, f"part{index:03d}.wav")
        run(["sox", "-R", "-r", RATE, "-c", "4", "-n", "-c", "1", path] + args + ["pad", f"{start:.3f}"],
            f"music {name}")
        parts.append(path)

    for i, degree in enumerate(chords):
        start = i * chord_len
        tones = [freq(root, degree), freq(root, degree + 2), freq(root, degree + 4), freq(root, degree, -1)]
        if pad_wave:
            length = chord_len + overlap
            synth = ["synth", f"{length:.3f}"]
            for k, f in enumerate(tones):
                wave = pad_wave if k < 3 else "sine"
                synth += [wave, f"{f * (1 + 0.002 * (k - 1)):.3f}"]
            effects = ["remix", "-", "lowpass", "1800" if pad_wave != "sawtooth" else "900",
                       "fade", "q", f"{overlap:.3f}", f"{length:.3f}", f"{overlap:.3f}", "gain", "-12"]
            if style == "tense":
                effects += ["tremolo", "3.2", "60"]
            part(len(parts), start, synth + effects)
        if style in ("lute", "sad", "ember", "tense"):
            # a plucked arpeggio under or instead of the pad
            step = chord_len / 4
            for k in range(4):
                f = tones[(k if k < 3 else 1)] * (2 if style == "lute" else 1)
                part(len(parts), start + k * step + rng.uniform(0, 0.04),
                     ["synth", f"{step * 2.5:.3f}", "pluck", f"{f:.3f}", "fade", "0", f"{step * 2.5:.3f}",
                      f"{step * 2:.3f}", "gain", "-8" if style == "lute" else "-14"])
        # the melody: a few notes of the scale over the chord, never on every beat
        for k in range(notes_per_chord):
            if rng.chance(0.3):
                continue
            degree_m = degree + rng.choice((0, 2, 4, 4, 6, 7)) - (1 if rng.chance(0.2) else 0)
            f = freq(root, degree_m, melody_octave)
            at = start + k * chord_len / notes_per_chord + rng.uniform(0, 0.2)
            length = chord_len / notes_per_chord * 1.8
            wave = "pluck" if style in ("lute", "sad", "ember") else "sine"
            part(len(parts), at, ["synth", f"{length:.3f}", wave, f"{f:.3f}", "fade", "q", "0.05",
                                  f"{length:.3f}", f"{length * 0.7:.3f}", "gain", "-15"])

    total = len(chords) * chord_len + overlap
    mixed = os.path.join(tmp_dir, "mix.wav")
    run(["sox", "-R", "-m"] + parts + [mixed, "trim", "0", f"{total:.3f}"], f"music {name}")
    effects = ["channels", "2"]
    if style == "choir":
        effects += ["chorus", "0.6", "0.9", "55", "0.4", "0.25", "2", "-t", "60", "0.32", "0.4", "2.3", "-s"]
    effects += ["reverb", str(reverb), "50", "100", "100", "20", "gain", "-n", "-3",
                "fade", "q", "0.6", f"{total:.3f}", "1.5"]
    run(["sox", "-R", mixed, "-C", "3", out_path] + effects, f"music {name}")

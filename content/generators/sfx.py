"""Ambience and effect sounds with sox: filtered noise beds and scattered events, as Ogg Vorbis.

Every sound word of the description adds one layer (waves, wind, rain, fire, bells, drips,
footsteps, crowd, heartbeat, creaks...); words it does not know give a low, dark drone. The
asset's name places the events in time, so two effects with the same words still differ.
"""

import os

from common import Rng, has_any, run, words

EXT = "ogg"
RATE = "44100"
LENGTH = 16.0  # seconds; the soundscape loops it

BEDS = (
    ({"waves", "sea", "surf", "tide", "shore", "ocean", "harbour", "water", "lapping"},
     ["synth", "{L}", "brownnoise", "lowpass", "700", "tremolo", "0.13", "85", "gain", "-3"]),
    ({"wind", "gale", "breeze", "draft", "draught", "howling", "gust", "gusts"},
     ["synth", "{L}", "pinknoise", "sinc", "250-1400", "tremolo", "0.21", "70", "phaser", "0.6", "0.66", "3", "0.6",
      "0.5", "-t", "gain", "-4"]),
    ({"rain", "drizzle", "downpour", "storm", "shower"},
     ["synth", "{L}", "whitenoise", "sinc", "1500-7000", "tremolo", "0.4", "20", "gain", "-10"]),
    ({"fire", "flames", "hearth", "furnace", "forge", "brazier", "bonfire", "embers", "burning"},
     ["synth", "{L}", "brownnoise", "lowpass", "300", "tremolo", "1.7", "40", "gain", "-6"]),
    ({"crowd", "tavern", "murmur", "voices", "people", "market", "chatter", "inn"},
     ["synth", "{L}", "pinknoise", "sinc", "300-2500", "tremolo", "5.3", "45", "tremolo", "0.7", "40", "gain", "-9"]),
    ({"hum", "drone", "choir", "singing", "chant", "song", "cantor"},
     ["synth", "{L}", "sine", "110", "sine", "164.8", "sine", "220.4", "sine", "261.6", "remix", "-",
      "tremolo", "0.3", "30", "gain", "-14"]),
    ({"rumble", "earthquake", "collapse", "collapsing", "falling", "thunder", "avalanche", "quake"},
     ["synth", "{L}", "brownnoise", "lowpass", "120", "tremolo", "0.9", "90", "gain", "0"]),
    ({"river", "stream", "brook", "fountain", "flowing"},
     ["synth", "{L}", "pinknoise", "sinc", "400-3000", "tremolo", "3.1", "25", "gain", "-8"]),
    ({"night", "crickets", "insects", "marsh", "swamp", "bog"},
     ["synth", "{L}", "sine", "4200", "tremolo", "23", "90", "tremolo", "0.35", "80", "gain", "-24"]),
)

# (words, event maker name, how many per loop)
EVENTS = (
    ({"bell", "bells", "toll", "tolling", "chime"}, "bell", (2, 3)),
    ({"drip", "drips", "dripping", "drops", "cave", "cellar", "vault", "crypt", "well"}, "drip", (8, 14)),
    ({"steps", "footsteps", "walking", "boots", "stairs", "running"}, "step", (10, 16)),
    ({"heart", "heartbeat", "pulse", "heartbeats"}, "heart", (12, 12)),
    ({"creak", "creaking", "wood", "ship", "ships", "hull", "hulls", "ropes", "mast", "door", "boats"}, "creak", (3, 6)),
    ({"chains", "chain", "metal", "anvil", "clink", "coins", "glass", "glasses", "tavern"}, "clink", (4, 8)),
    ({"gulls", "gull", "birds", "crows", "crow", "ravens", "heron"}, "bird", (3, 6)),
    ({"fire", "crackle", "crackling", "hearth", "embers", "bonfire", "brazier"}, "crackle", (25, 40)),
    ({"thunder", "storm", "lightning"}, "thunder", (1, 2)),
    ({"stones", "rocks", "falling", "collapse", "rubble", "debris"}, "stone", (5, 9)),
    ({"knock", "knocking", "hammer", "hammering"}, "knock", (4, 8)),
)


def _event(kind, rng, path):
    """One event sound; returns the sox arguments after the output file."""
    if kind == "bell":
        f = rng.uniform(180, 320)
        return ["synth", "4.5", "sine", f"{f:.1f}", "sine", f"{f * 2.76:.1f}", "sine", f"{f * 5.4:.1f}", "sine",
                f"{f * 0.5:.1f}", "remix", "-", "fade", "l", "0.005", "4.5", "4.3", "gain", "-2"]
    if kind == "drip":
        f = rng.uniform(900, 1600)
        return ["synth", "0.09", "sine", f"{f:.0f}-{f * 0.45:.0f}", "fade", "0.002", "0.09", "0.07", "gain", "-6"]
    if kind == "step":
        return ["synth", "0.12", "brownnoise", "lowpass", f"{rng.uniform(400, 800):.0f}", "fade", "0.003", "0.12",
                "0.1", "gain", "-2"]
    if kind == "heart":
        return ["synth", "0.16", "sine", "55", "fade", "0.01", "0.16", "0.12", "pad", "0", "0.12", "repeat", "1",
                "gain", "0"]
    if kind == "creak":
        f = rng.uniform(60, 140)
        return ["synth", f"{rng.uniform(0.5, 1.1):.2f}", "sawtooth", f"{f:.0f}-{f * 1.35:.0f}", "lowpass", "1200",
                "tremolo", "38", "70", "fade", "0.1", "0", "0.3", "gain", "-12"]
    if kind == "clink":
        f = rng.uniform(2500, 4200)
        return ["synth", "0.25", "sine", f"{f:.0f}", "sine", f"{f * 1.52:.0f}", "remix", "-", "fade", "0.001",
                "0.25", "0.24", "gain", "-14"]
    if kind == "bird":
        f = rng.uniform(1400, 2600)
        return ["synth", "0.35", "sine", f"{f:.0f}-{f * 0.7:.0f}", "tremolo", "14", "60", "fade", "0.02", "0.35",
                "0.2", "gain", "-14"]
    if kind == "crackle":
        return ["synth", "0.02", "whitenoise", "highpass", "1500", "fade", "0.001", "0.02", "0.018",
                "gain", f"{rng.uniform(-16, -4):.1f}"]
    if kind == "thunder":
        return ["synth", "5", "brownnoise", "lowpass", "180", "fade", "l", "0.05", "5", "4.6", "gain", "3"]
    if kind == "stone":
        return ["synth", "0.3", "brownnoise", "lowpass", f"{rng.uniform(500, 1100):.0f}", "fade", "0.002", "0.3",
                "0.25", "gain", "-4"]
    if kind == "knock":
        return ["synth", "0.08", "sine", "180-90", "fade", "0.001", "0.08", "0.06", "gain", "0"]
    raise ValueError(kind)


def generate(asset, out_path, tmp_dir):
    name = asset["name"]
    tokens = words(asset["description"])
    rng = Rng("sfx", name)
    layers = []
    seconds = float(asset.get("seconds", LENGTH))
    length = f"{seconds:.3f}"
    for vocabulary, args in BEDS:
        if has_any(tokens, vocabulary):
            path = os.path.join(tmp_dir, f"bed{len(layers)}.wav")
            run(["sox", "-R", "-r", RATE, "-c", "4", "-n", "-c", "1", path] +
                [a.replace("{L}", length) for a in args], f"sfx {name}")
            layers.append(path)
    for vocabulary, kind, (low, high) in EVENTS:
        if not has_any(tokens, vocabulary):
            continue
        count = rng.integer(low, high)
        for k in range(count):
            if kind == "heart":
                at = k * seconds / count
            elif kind == "step":
                at = (1.0 + k * 0.55 + rng.uniform(-0.04, 0.04)) % seconds
            else:
                at = rng.uniform(0, max(0.5, seconds - 1.0))
            path = os.path.join(tmp_dir, f"ev{len(layers)}.wav")
            run(["sox", "-R", "-r", RATE, "-c", "4", "-n", "-c", "1", path] + _event(kind, rng, path) +
                ["pad", f"{at:.3f}"], f"sfx {name}")
            layers.append(path)
    if not layers:  # words we do not know: a dark, slow drone
        path = os.path.join(tmp_dir, "drone.wav")
        f = rng.uniform(45, 70)
        run(["sox", "-R", "-r", RATE, "-c", "4", "-n", "-c", "1", path, "synth", length, "brownnoise", "sine",
             f"{f:.1f}", "sine", f"{f * 1.5:.1f}", "sine", f"{f * 2.01:.1f}", "remix", "-", "lowpass", "400",
             "tremolo", "0.2", "50"], f"sfx {name}")
        layers.append(path)
    mixed = os.path.join(tmp_dir, "mix.wav")
    if len(layers) == 1:
        run(["sox", "-R", layers[0], mixed, "pad", "0", length, "trim", "0", length], f"sfx {name}")
    else:
        run(["sox", "-R", "-m"] + layers + [mixed, "trim", "0", length], f"sfx {name}")
    encoding = ["-C", "2"] if out_path.endswith(".ogg") else []
    run(["sox", "-R", mixed] + encoding + [out_path, "reverb", "30", "50", "60", "gain", "-n", "-3",
         "fade", "q", "0.3", length, "0.5"], f"sfx {name}")

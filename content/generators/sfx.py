"""Ambience and effect sounds with sox: filtered noise beds and scattered events, as Ogg Vorbis.

Every sound word of the description adds one layer (waves, wind, rain, fire, bells, drips,
footsteps, crowd, heartbeat, creaks...); words it does not know give a low, dark drone. The
asset's name places the events in time, so two effects with the same words still differ.
"""

import os

from common import Rng, check_seam, cut_loop, has_any, normalise, run, words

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
    ({"crowd", "tavern", "murmur", "people", "market", "chatter", "inn", "laughter"},
     ["synth", "{L}", "pinknoise", "sinc", "200-1200", "tremolo", "0.7", "30", "gain", "-24"]),
    ({"hum", "drone", "choir", "singing", "chant", "song", "cantor"},
     ["synth", "{L}", "sine", "110", "sine", "164.8", "sine", "220.4", "sine", "261.6", "remix", "-",
      "tremolo", "0.3", "30", "gain", "-14"]),
    ({"rumble", "earthquake", "collapse", "collapsing", "falling", "thunder", "avalanche", "quake"},
     ["synth", "{L}", "brownnoise", "lowpass", "120", "tremolo", "0.9", "90", "gain", "0"]),
    ({"river", "stream", "brook", "fountain", "flowing"},
     ["synth", "{L}", "pinknoise", "sinc", "400-3000", "tremolo", "3.1", "25", "gain", "-8"]),
    ({"night", "crickets", "insects", "marsh", "swamp", "bog"},
     ["synth", "{L}", "sine", "4200", "tremolo", "23", "90", "tremolo", "0.35", "80", "gain", "-24"]),
    ({"hiss", "hissing", "grains", "sand", "simmering", "steam"},
     ["synth", "{L}", "whitenoise", "highpass", "3000", "tremolo", "0.5", "30", "gain", "-16"]),
    ({"whisper", "whispering", "whispers", "breathy"},
     ["synth", "{L}", "pinknoise", "sinc", "1800-6000", "tremolo", "7.1", "70", "tremolo", "0.4", "60", "gain", "-10"]),
    ({"shuffling", "shuffle", "dragging"},
     ["synth", "{L}", "brownnoise", "sinc", "200-900", "tremolo", "1.8", "80", "gain", "-12"]),
)

# (words, event maker name, how many per loop)
EVENTS = (
    ({"bell", "bells", "toll", "tolling", "chime", "clang"}, "bell", (2, 3)),
    ({"drip", "drips", "dripping", "drops", "cave", "cellar", "vault", "crypt", "well"}, "drip", (8, 14)),
    ({"steps", "footsteps", "walking", "boots", "stairs", "running", "crunching", "crunch"}, "step", (10, 16)),
    ({"tavern", "inn"}, "step", (4, 6)),
    ({"heart", "heartbeat", "heartbeats"}, "heart", (12, 12)),
    ({"creak", "creaking", "ship", "ships", "hull", "hulls", "ropes", "rope", "mast", "door", "boats", "beams",
      "timbers", "groaning", "groan", "pulley"}, "creak", (3, 6)),
    ({"chains", "chain", "metal", "anvil", "clink", "clinking", "coins", "glasses", "mugs", "pewter", "tapping",
      "tavern", "inn", "cups"}, "clink", (4, 8)),
    ({"tavern", "inn", "mugs", "cups", "tables"}, "cup", (3, 6)),
    ({"gulls", "gull", "birds", "crows", "crow", "ravens", "heron", "seabirds", "calling"}, "bird", (3, 6)),
    ({"fire", "crackle", "crackling", "hearth", "embers", "bonfire", "brazier", "pops"}, "crackle", (25, 40)),
    ({"thunder", "storm", "lightning"}, "thunder", (1, 2)),
    ({"stones", "rocks", "falling", "collapse", "rubble", "debris", "crumbling", "pebbles", "masonry"}, "stone", (5, 9)),
    ({"knock", "knocking", "hammer", "hammering"}, "knock", (4, 8)),
    ({"ticking", "tick", "clock", "clockwork", "gears"}, "tick", (32, 32)),
    ({"bubbling", "bubble", "bubbles", "simmering", "boiling"}, "bubble", (14, 24)),
    ({"breathing", "snort", "snorting", "panting"}, "breath", (4, 5)),
    ({"roaring", "roar", "whoosh", "sudden"}, "whoosh", (1, 2)),
    ({"howling", "howl"}, "howl", (1, 2)),
    ({"bark", "barking", "barks"}, "bark", (1, 3)),
    ({"lute", "strings", "plucked", "chord", "harp"}, "pluck", (4, 8)),
    ({"croak", "croaking", "caw"}, "croak", (2, 4)),
)


def _event(kind, rng, path, glassy=False, dog=False):
    """One event sound; returns the sox arguments after the output file."""
    if kind == "bell":
        f = rng.uniform(1400, 2200) if glassy else rng.uniform(180, 320)
        return ["synth", "4.5", "sine", f"{f:.1f}", "sine", f"{f * 2.76:.1f}", "sine", f"{f * 5.4:.1f}", "sine",
                f"{f * 0.5:.1f}", "remix", "-", "fade", "l", "0.005", "4.5", "4.3", "gain", "-2"]
    if kind == "cup":  # a pewter mug set down on wood: a dull knock with a short ring
        f = rng.uniform(700, 1100)
        return ["synth", "0.3", "brownnoise", "sine", f"{f:.0f}", "remix", "-", "lowpass", "2500", "fade", "0.001",
                "0.3", "0.27", "gain", "-6"]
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
    if kind == "tick":
        return ["synth", "0.015", "square", f"{rng.uniform(2800, 3200):.0f}", "highpass", "1500", "fade", "0.001",
                "0.015", "0.012", "gain", "-8"]
    if kind == "bubble":
        f = rng.uniform(180, 320) if glassy else rng.uniform(400, 900)
        return ["synth", "0.06", "sine", f"{f:.0f}-{f * 2:.0f}", "fade", "0.005", "0.06", "0.04", "gain", "-8"]
    if kind == "breath":
        return ["synth", "1.6", "pinknoise", "sinc", "300-2400", "fade", "q", "0.6", "1.6", "0.8", "gain", "-6"]
    if kind == "whoosh":
        return ["synth", "3", "brownnoise", "lowpass", "900", "fade", "q", "0.4", "3", "2.2", "gain", "2"]
    if kind == "howl":
        return ["synth", "2.2", "sine", "520-760", "tremolo", "6", "25", "fade", "q", "0.3", "2.2", "0.9",
                "gain", "-6"]
    if kind == "bark":
        return ["synth", "0.18", "sawtooth", "420-250", "lowpass", "1800", "fade", "0.005", "0.18", "0.12", "gain", "-2"]
    if kind == "pluck":
        f = rng.choice((196.0, 220.0, 246.9, 261.6, 293.7, 329.6))
        return ["synth", "2.5", "pluck", f"{f:.1f}", "pluck", f"{f * 1.5:.1f}", "pluck", f"{f * 2.01:.1f}",
                "remix", "-", "fade", "0", "2.5", "2.2", "gain", "-4"]
    if kind == "croak":
        return ["synth", "0.35", "sawtooth", f"{rng.uniform(280, 360):.0f}-200", "lowpass", "1400", "tremolo", "32",
                "80", "fade", "0.01", "0.35", "0.15", "gain", "-6"]
    raise ValueError(kind)


CROWD = {"crowd", "tavern", "murmur", "chatter", "inn", "market"}
LAUGHTER = {"laughter", "laughing", "laugh", "laughs"}
# what the drinkers say; pitched down, muffled and overlapping, it is heard as talk, not as words
TALK = (
    "Another round here, and put it on the slate.",
    "I told him, I said, the tide will never come back, not in our time.",
    "She sold the boat for salt and a barrel of bad beer.",
    "Did you hear the bell last night? Nobody rang it.",
    "Sit down, sit down, the singer is starting.",
    "My brother walked out on the flats and never came home.",
    "Three coppers for the stew, and it was mostly water.",
    "Who lit the lamp on the hill? Nobody goes up there now.",
    "Keep your voice down, the Guild drinks here too.",
)
SPEAKERS = ("kal_diphone", "ked_diphone", "cmu_us_slt_arctic_hts")


def _speech(text, speaker, pitch, tempo, path, tmp_dir, what):
    """A line said by a festival voice, pitched and paced, as a mono wav at RATE."""
    text_path = os.path.join(tmp_dir, "talk.txt")
    raw = os.path.join(tmp_dir, "talk_raw.wav")
    with open(text_path, "w", encoding="ascii") as f:
        f.write(text + "\n")
    run(["text2wave", "-scale", "0.5", "-eval", f"(voice_{speaker})", text_path, "-o", raw], what)
    run(["sox", "-R", raw, "-b", "16", path, "channels", "1", "rate", RATE, "pitch", str(pitch), "tempo", "-s",
         f"{tempo:.2f}"], what)


def _crowd(tokens, rng, seconds, tmp_dir, what):
    """Voices at the tables: lines said by the synthesiser at lowered pitches, far and muffled, over
    one another; and, if the words ask for it, bursts of laughter. Returns the wav layers."""
    layers = []
    talkers = 8 if "low" in tokens or "murmur" in tokens else 6
    for k in range(talkers):
        path = os.path.join(tmp_dir, f"talk{k}.wav")
        speaker = rng.choice(SPEAKERS)
        pitch = rng.integer(-650, -250) if speaker != "cmu_us_slt_arctic_hts" else rng.integer(-450, -150)
        _speech(rng.choice(TALK), speaker, pitch, rng.uniform(0.95, 1.15), path, tmp_dir, what)
        placed = os.path.join(tmp_dir, f"talkp{k}.wav")
        at = k * seconds / talkers + rng.uniform(0, seconds / talkers * 0.6)
        run(["sox", "-R", path, placed, "lowpass", f"{rng.integer(900, 1600)}", "reverb", "40", "gain",
             f"{rng.uniform(-14, -8):.1f}", "pad", f"{at:.3f}"], what)
        layers.append(placed)
    if has_any(tokens, LAUGHTER):
        for k in range(rng.integer(2, 3)):
            path = os.path.join(tmp_dir, f"laugh{k}.wav")
            speaker = rng.choice(SPEAKERS[:2])
            _speech(rng.choice(("ha ha ha ha", "ha ha ha, ha ha", "hah ha ha ha ha")), speaker,
                    rng.integer(100, 500), rng.uniform(1.3, 1.7), path, tmp_dir, what)
            placed = os.path.join(tmp_dir, f"laughp{k}.wav")
            at = rng.uniform(0.5, seconds - 2.5)
            run(["sox", "-R", path, placed, "lowpass", "2500", "tremolo", "9", "40", "reverb", "50", "gain",
                 f"{rng.uniform(-9, -5):.1f}", "pad", f"{at:.3f}"], what)
            layers.append(placed)
    return layers


def loudness_kind(tokens):
    """A sound with a bed (wind, surf, a crowd...) is an ambience; one made only of events (a heron,
    a chime, a bark) is an effect. They have their own loudness targets."""
    return "ambience" if any(has_any(tokens, vocabulary) for vocabulary, _ in BEDS) else "effect"


def generate(asset, out_path, tmp_dir):
    name = asset["name"]
    tokens = words(asset["description"])
    rng = Rng("sfx", name)
    layers = []
    seconds = float(asset.get("seconds", LENGTH))
    looping = asset.get("loop", True)
    # a loop is rendered past its end, and that tail crossfaded over its start
    fade = 1.5 if looping else 0.0
    length = f"{seconds + fade:.3f}"
    for vocabulary, args in BEDS:
        if has_any(tokens, vocabulary):
            path = os.path.join(tmp_dir, f"bed{len(layers)}.wav")
            bed = [a.replace("{L}", length) for a in args]
            for i in range(len(bed) - 1):  # every effect breathes at its own rate
                if bed[i] == "tremolo":
                    bed[i + 1] = f"{float(bed[i + 1]) * rng.uniform(0.8, 1.25):.3f}"
            run(["sox", "-R", "-r", RATE, "-c", "4", "-n", "-c", "1", path] + bed, f"sfx {name}")
            layers.append(path)
    if has_any(tokens, CROWD):
        layers += _crowd(tokens, rng, seconds, tmp_dir, f"sfx {name}")
    glassy = has_any(tokens, {"glass", "glassy", "chime", "thick", "viscous"})
    many = has_any(tokens, {"many", "together", "crowd"})
    for vocabulary, kind, (low, high) in EVENTS:
        if not has_any(tokens, vocabulary):
            continue
        if kind == "bell" and "single" in tokens:
            count = 1 if "strokes" not in tokens else rng.integer(2, 3)
        else:
            count = rng.integer(low, high) * (2 if many and kind in ("bell", "step", "bird") else 1)
        for k in range(count):
            if kind == "heart":
                at = k * seconds / count
            elif kind == "step":
                at = (1.0 + k * (0.9 if "slow" in tokens else 0.55) / (2 if many else 1)
                      + rng.uniform(-0.04, 0.04)) % seconds
            elif kind == "tick":
                at = k * 0.5
            else:
                at = rng.uniform(0, max(0.5, seconds - 1.0))
            path = os.path.join(tmp_dir, f"ev{len(layers)}.wav")
            run(["sox", "-R", "-r", RATE, "-c", "4", "-n", "-c", "1", path] + _event(kind, rng, path, glassy) +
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
    # far, muffled or dreamlike sounds lose their highs and gain room
    colour = []
    if has_any(tokens, {"muffled", "underwater", "water"} & set(tokens)) and has_any(tokens, {"muffled", "under"}):
        colour = ["lowpass", "600"]
    elif has_any(tokens, {"distant", "faint", "far", "dreamlike", "memory"}):
        colour = ["lowpass", "2000"]
    reverb = "80" if has_any(tokens, {"reverberant", "echo", "distant", "chamber", "dreamlike"}) else "30"
    wet = os.path.join(tmp_dir, "wet.wav")
    run(["sox", "-R", mixed, "-b", "16", wet] + colour + ["reverb", reverb, "50", "60", "gain", "-n", "-3"],
        f"sfx {name}")
    if looping:
        looped = os.path.join(tmp_dir, "loop.wav")
        cut_loop(wet, looped, seconds, f"sfx {name}", crossfade=fade)
    else:
        looped = os.path.join(tmp_dir, "once.wav")
        run(["sox", "-R", wet, looped, "fade", "q", "0.3", f"{seconds:.3f}", "0.5"], f"sfx {name}")
    encoding = ("-C", "2") if out_path.endswith(".ogg") else ()
    kind = asset.get("loudness") or loudness_kind(tokens)
    normalise(looped, out_path, kind, f"sfx {name}", encoding=encoding, tmp_dir=tmp_dir)
    if looping and kind == "ambience":  # an effect is events with room between them; a bed never stops
        check_seam(out_path, f"sfx {name}")

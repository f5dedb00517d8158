"""The musics: short loops (about half a minute) for the menus, the trophies and credits panels,
the four difficulties and the seven fallback soundscapes of nodes without sound of their own.

A track is a key, a mode, a tempo, a number of bars, a chord progression and a list of layers.
Layers are rendered one by one with sox and mixed. A loop must come back round without a click:
drones use frequencies and tremolo rates that repeat exactly over the loop, wind is cross-faded
into itself, and whatever rings on past the last bar (reverb, the last notes) is added onto the
first bars, which is what follows the last bar when the loop plays again.
"""

from .audio import (RATE, Scratch, effect, finish, fmt, hz, mix, note, partials, render, wrap_add,
                    wrap_crossfade)
from .common import GeneratorError, Job, Rng

MODES = {
    "aeolian": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "ionian": [0, 2, 4, 5, 7, 9, 11],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "locrian": [0, 1, 3, 5, 6, 8, 10],
}
TAIL = 4.0  # seconds rendered past the loop for reverb and ringing notes


class Track:
    def __init__(self, name, root, mode, bpm, bars, progression, layers, reverb=(50, 50, 80), gain=-4):
        self.name, self.root, self.mode, self.bpm, self.bars = name, root, MODES[mode], bpm, bars
        self.progression, self.layers, self.reverb, self.gain = progression, layers, reverb, gain
        self.beat = 60.0 / bpm
        self.length = bars * 4 * self.beat
        if abs(self.length * RATE - round(self.length * RATE)) > 1e-6:
            raise GeneratorError("%s: a loop of %g s is not a whole number of samples" % (name, self.length))

    def pitch(self, degree, octave=0):
        """The MIDI note of a scale degree (0 is the root), any number of octaves up or down."""
        octave += degree // 7
        return self.root + 12 * octave + self.mode[degree % 7]

    def chord(self, bar):
        d = self.progression[bar % len(self.progression)]
        return [d, d + 2, d + 4]

    def periodic(self, freq):
        """The nearest frequency that fits a whole number of cycles into the loop."""
        return max(1, round(freq * self.length)) / self.length


# --- layers: each returns a mono float WAV --------------------------------------------------

def steps_to_segments(hits, step, make_hit, ring):
    """hits: one entry per step, a hit's strength or 0. A hit sounds for at most ring seconds (less
    when the next hit comes sooner), then silence until the next one."""
    segs, i = [], 0
    while i < len(hits) and not hits[i]:
        i += 1
    if i:
        segs.append(note(None, i * step))
    while i < len(hits):
        j = i + 1
        while j < len(hits) and not hits[j]:
            j += 1
        span = (j - i) * step
        sound = min(span, ring)
        segs.append(make_hit(hits[i], sound))
        if span - sound > 1e-6:
            segs.append(note(None, span - sound))
        i = j
    return segs


def layer_drone(ctx, tmp, t, p):
    f = tmp.file("drone")
    freqs = [t.periodic(hz(t.pitch(d, p.get("octave", -2)))) for d in p.get("degrees", [0, 4])]
    if p.get("beat_hz"):
        # A slow beating against a slightly detuned copy of the root.
        freqs.append(freqs[0] + max(1, round(p["beat_hz"] * t.length)) / t.length)
    weights = p.get("weights", [1.0] * len(freqs))
    # One second more is rendered and cut from the start: filters need a moment to settle, and
    # what follows repeats exactly every loop length.
    args = ["synth", fmt(t.length + 1.0)]
    for fr in freqs:
        args += [p.get("wave", "sine"), fmt(fr)]
    total = float(sum(weights))
    args += ["remix", ",".join("%dv%.4f" % (i + 1, w / total) for i, w in enumerate(weights))]
    if p.get("lowpass"):
        args += ["lowpass", str(p["lowpass"])]
    cycles, depth = p.get("tremolo", (4, 30))
    args += ["tremolo", fmt(cycles / t.length), str(depth), "trim", "1", fmt(t.length)]
    render(ctx, f, [args], channels_in=len(freqs))
    return f


def layer_pad(ctx, tmp, t, p):
    f = tmp.file("pad")
    bar = 4 * t.beat
    segs = []
    for b in range(t.bars):
        notes = [hz(t.pitch(d, p.get("octave", 0))) for d in t.chord(b)]
        segs.append(partials(notes[0], [n / notes[0] for n in notes], [1.0, 0.8, 0.7], bar,
                             wave=p.get("wave", "triangle"), fade="h", attack=min(0.8, bar / 3)))
    render(ctx, f, segs, channels_in=3)
    return f


def layer_arp(ctx, tmp, t, p):
    f = tmp.file("arp")
    per_beat = p.get("per_beat", 2)
    step = t.beat / per_beat
    pattern = p.get("pattern", [0, 1, 2, 1])
    segs = []
    for b in range(t.bars):
        chord = t.chord(b)
        for s in range(4 * per_beat):
            idx = pattern[s % len(pattern)]
            if idx is None:
                segs.append(note(None, step))
                continue
            degree = chord[idx % 3] + 7 * (idx // 3)
            segs.append(note(hz(t.pitch(degree, p.get("octave", 1))), step, p.get("wave", "pluck"),
                             p.get("level", 0.6), 0.003, step * 0.95))
    render(ctx, f, segs)
    return f


def layer_melody(ctx, tmp, t, p, rng):
    """A wandering line on the scale: steps more often than leaps, chord notes on the downbeat,
    and a rest before the loop comes round."""
    f = tmp.file("melody")
    lengths = p.get("lengths", [1, 1, 2, 0.5])
    lo, hi = p.get("span", (0, 9))
    degree = (lo + hi) // 2
    segs = []
    for b in range(t.bars):
        beat = 0.0
        chord = t.chord(b)
        while beat < 4 - 1e-9:
            length = min(rng.choice(lengths), 4 - beat)
            last_bar = b == t.bars - 1 and beat + length > 2
            if last_bar or rng.chance(p.get("rest", 0.25)):
                segs.append(note(None, length * t.beat))
            else:
                tones = [d for d in range(lo, hi + 1) if d % 7 in {c % 7 for c in chord}]
                if beat == 0 and tones and rng.chance(0.7):
                    degree = min(tones, key=lambda d: abs(d - degree))
                else:
                    move = rng.choice([-1, -1, 1, 1, -2, 2, 0, 3, -3])
                    degree = max(lo, min(hi, degree + move))
                dur = length * t.beat
                segs.append(note(hz(t.pitch(degree, p.get("octave", 1))), dur, p.get("wave", "pluck"),
                                 p.get("level", 0.6), p.get("attack", 0.004), dur * 0.95))
            beat += length
    render(ctx, f, segs)
    return f


def layer_bass(ctx, tmp, t, p):
    f = tmp.file("bass")
    beats = p.get("beats", [0, 2])
    step = t.beat
    hits = []
    for b in range(t.bars):
        for s in range(4):
            hits.append((t.chord(b)[0] if s in beats else None))
    segs, i = [], 0
    while i < len(hits):
        j = i + 1
        while j < len(hits) and hits[j] is None:
            j += 1
        if hits[i] is None:
            segs.append(note(None, (j - i) * step))
        else:
            dur = (j - i) * step
            segs.append(note(hz(t.pitch(hits[i], p.get("octave", -1))), dur, p.get("wave", "pluck"),
                             p.get("level", 0.7), 0.004, dur * 0.9))
        i = j
    render(ctx, f, segs)
    return f


# Drum sounds by kind: how to make a hit of strength v lasting d seconds, and how long it rings.
DRUMS = {
    "thump": (lambda v, d: note("75:40", d, "sine", 0.9 * v, 0.002, d), 0.45),
    "snare": (lambda v, d: ["synth", fmt(d), "whitenoise", "band", "1800", "1400",
                            "fade", "q", "0.001", fmt(d), fmt(d), "vol", fmt(0.5 * v)], 0.18),
    "tick": (lambda v, d: ["synth", fmt(d), "whitenoise", "highpass", "6000",
                           "fade", "q", "0.001", fmt(d), fmt(d), "vol", fmt(0.4 * v)], 0.05),
    "anvil": (lambda v, d: note(1318.5, d, "pluck", 0.7 * v, 0.001, d, extra=["highpass", "500"]), 0.7),
}


def layer_drums(ctx, tmp, t, p):
    f = tmp.file("drums")
    pattern = p["pattern"]
    per_beat = p.get("per_beat", 4)
    steps_per_bar = 4 * per_beat
    if len(pattern) % steps_per_bar:
        raise GeneratorError("%s: drum pattern %r is not whole bars" % (t.name, pattern))
    hits = []
    for b in range(t.bars):
        bar = pattern[(b * steps_per_bar) % len(pattern):][:steps_per_bar]
        hits += [{"x": 1.0, "o": 0.55}.get(c, 0) for c in bar]
    make_hit, ring = DRUMS[p["kind"]]
    render(ctx, f, steps_to_segments(hits, t.beat / per_beat, make_hit, ring))
    return f


def layer_chirps(ctx, tmp, t, p, rng):
    """Now and then a short call high up: birds, or something pretending to be."""
    f = tmp.file("chirps")
    segs, time = [], 0.0
    while True:
        gap = rng.uniform(*p.get("gap", (1.5, 5.0)))
        dur = rng.uniform(0.08, 0.22)
        if time + gap + dur > t.length - 1.0:
            break
        lo = rng.uniform(*p.get("range", (2000, 3200)))
        segs.append(note(None, gap))
        segs.append(note("%d:%d" % (lo, lo * rng.uniform(1.1, 1.4)), dur, "sine", p.get("level", 0.3), 0.01, dur * 0.8))
        time += gap + dur
    segs.append(note(None, t.length - time))
    render(ctx, f, segs)
    return f


def layer_bells(ctx, tmp, t, p):
    f = tmp.file("bells")
    every = p.get("every", 2)
    bar = 4 * t.beat
    segs = []
    for b in range(t.bars):
        if b % every == 0:
            root = hz(t.pitch(t.chord(b)[p.get("tone", 0)], p.get("octave", 1)))
            segs.append(partials(root, [1.0, 2.0, 2.76, 5.4], [1.0, 0.5, 0.4, 0.15], bar,
                                 vol=p.get("level", 0.5)))
        else:
            segs.append(["synth", fmt(bar), "sine", "0", "sine", "0", "sine", "0", "sine", "0",
                         "remix", "1,2,3,4", "vol", "0"])
    render(ctx, f, segs, channels_in=4)
    return f


def layer_noise(ctx, tmp, t, p):
    f = tmp.file("noise")
    args = ["synth", fmt(t.length + TAIL), p.get("color", "pinknoise")]
    if p.get("highpass"):
        args += ["highpass", str(p["highpass"])]
    if p.get("lowpass"):
        args += ["lowpass", str(p["lowpass"])]
    cycles, depth = p.get("tremolo", (3, 40))
    args += ["tremolo", fmt(cycles / t.length), str(depth)]
    render(ctx, f, [args])
    return f


NOTE_LAYERS = {"pad": layer_pad, "arp": layer_arp, "bass": layer_bass, "drums": layer_drums,
               "bells": layer_bells}
RANDOM_LAYERS = {"melody": layer_melody, "chirps": layer_chirps}


def render_track(out, ctx, name):
    t = TRACKS[name]
    rng = Rng("music", name)
    with Scratch(ctx) as tmp:
        notes, winds, drones = [], [], []
        for kind, p in t.layers:
            vol = p.get("vol", 0.5)
            if kind == "drone":
                drones.append((layer_drone(ctx, tmp, t, p), vol))
            elif kind == "noise":
                winds.append((layer_noise(ctx, tmp, t, p), vol))
            else:
                if kind in NOTE_LAYERS:
                    f = NOTE_LAYERS[kind](ctx, tmp, t, p)
                else:
                    f = RANDOM_LAYERS[kind](ctx, tmp, t, p, rng)
                if kind in ("melody", "arp", "bass") or p.get("lowpass"):
                    # Plucked strings start with a burst of bright noise: keep the strings warm.
                    soft = tmp.file("soft")
                    effect(ctx, f, soft, ["lowpass", str(p.get("lowpass", 3200))])
                    f = soft
                notes.append((f, vol))
        parts = []
        if notes:
            # Long enough for the reverb to die out, then folded back onto the start.
            full = tmp.file("notes")
            mix(ctx, full, notes, ["pad", "0", fmt(TAIL + 0.5), "trim", "0", fmt(t.length + TAIL),
                                   "reverb"] + [str(x) for x in t.reverb])
            parts.append((wrap_add(ctx, tmp, full, t.length), 1.0))
        if winds:
            wind = tmp.file("winds")
            mix(ctx, wind, winds)
            parts.append((wrap_crossfade(ctx, tmp, wind, t.length, TAIL), 1.0))
        parts += drones
        final = tmp.file("final")
        # Mono: every layer is, and the mixer plays one channel on both sides.
        mix(ctx, final, parts, ["trim", "0", fmt(t.length), "gain", "-n", str(t.gain)])
        finish(ctx, final, out, "ogg")


def T(*a, **k):
    return Track(*a, **k)


# Roots as MIDI notes: 38 D2, 40 E2, 43 G2, 45 A2, 48 C3, 41 F2.
TRACKS = {t.name: t for t in [
    T("Entrata_tana_drago", 38, "phrygian", 60, 8, [0, 1, 0, 5], [
        ("drone", dict(degrees=[0, 4], octave=-2, wave="sawtooth", lowpass=260, tremolo=(4, 40), vol=0.7)),
        ("pad", dict(octave=-1, wave="sawtooth", lowpass=500, vol=0.25)),
        ("drums", dict(kind="thump", pattern="x...o...........x...o...........", vol=0.8)),
        ("bells", dict(every=4, octave=0, tone=1, level=0.5, vol=0.35)),
    ], reverb=(70, 60, 100)),
    T("007_Wasteland", 40, "aeolian", 60, 8, [0, 5, 3, 4], [
        ("noise", dict(color="pinknoise", lowpass=900, highpass=120, tremolo=(5, 60), vol=0.55)),
        ("drone", dict(degrees=[0], octave=-2, tremolo=(2, 30), vol=0.35)),
        ("melody", dict(octave=1, lengths=[2, 2, 1, 4], rest=0.5, span=(0, 7), vol=0.45)),
    ], reverb=(80, 40, 100)),
    T("Foresta", 45, "dorian", 75, 10, [0, 3, 6, 4], [
        ("arp", dict(pattern=[0, 1, 2, 3, 2, 1, None, 1], per_beat=2, octave=0, level=0.55, vol=0.5)),
        ("pad", dict(octave=-1, wave="triangle", lowpass=900, vol=0.3)),
        ("chirps", dict(gap=(1.2, 4.0), range=(2200, 3400), level=0.25, vol=0.35)),
        ("noise", dict(color="pinknoise", lowpass=2500, highpass=800, tremolo=(3, 50), vol=0.12)),
    ], reverb=(60, 50, 90)),
    T("Capanna", 43, "aeolian", 72, 9, [0, 5, 2, 6], [
        ("melody", dict(octave=1, lengths=[1, 1, 0.5, 0.5, 2], rest=0.2, span=(0, 9), vol=0.5)),
        ("bass", dict(octave=-1, beats=[0], vol=0.45)),
        ("drone", dict(degrees=[0, 4], octave=-2, tremolo=(3, 20), vol=0.3)),
        ("noise", dict(color="brownnoise", lowpass=600, tremolo=(9, 70), vol=0.22)),
    ], reverb=(35, 60, 40)),
    T("Grosso_Albero", 48, "dorian", 48, 6, [0, 4, 5, 3], [
        ("pad", dict(octave=-1, wave="sine", vol=0.5)),
        ("bells", dict(every=1, octave=1, tone=2, level=0.45, vol=0.4)),
        ("drone", dict(degrees=[0, 4], octave=-2, tremolo=(3, 25), beat_hz=0.5, vol=0.4)),
    ], reverb=(85, 40, 100)),
    T("Esterno_edi_Generico", 41, "aeolian", 80, 10, [0, 3, 5, 4], [
        ("pad", dict(octave=0, wave="triangle", lowpass=1400, vol=0.35)),
        ("melody", dict(octave=1, lengths=[2, 1, 1, 3], rest=0.35, span=(2, 9), vol=0.4)),
        ("noise", dict(color="pinknoise", lowpass=1200, highpass=200, tremolo=(4, 55), vol=0.3)),
    ], reverb=(70, 50, 90)),
    T("Taverna_tavoli", 45, "dorian", 120, 16, [0, 3, 0, 4], [
        ("melody", dict(octave=1, lengths=[0.5, 0.5, 0.5, 1, 1], rest=0.12, span=(0, 9), vol=0.55)),
        ("bass", dict(octave=-1, beats=[0, 2], vol=0.5)),
        ("arp", dict(pattern=[None, 0, None, 2], per_beat=2, octave=0, level=0.45, vol=0.35)),
        ("drums", dict(kind="thump", pattern="x.......x.......", vol=0.6)),
        ("drums", dict(kind="tick", pattern="..x...x...x...xx", vol=0.4)),
    ], reverb=(30, 50, 40)),
    T("MenuTheme", 38, "aeolian", 60, 8, [0, 5, 3, 4], [
        ("pad", dict(octave=0, wave="triangle", lowpass=1100, vol=0.4)),
        ("arp", dict(pattern=[0, 2, 3, 2], per_beat=1, octave=1, level=0.5, vol=0.35)),
        ("melody", dict(octave=1, lengths=[2, 1, 1, 4], rest=0.3, span=(2, 9), vol=0.4)),
        ("drone", dict(degrees=[0], octave=-2, tremolo=(4, 25), vol=0.35)),
        ("noise", dict(color="pinknoise", lowpass=700, highpass=100, tremolo=(3, 50), vol=0.18)),
    ], reverb=(70, 50, 90)),
    T("Credits", 40, "dorian", 72, 9, [0, 3, 5, 4], [
        ("arp", dict(pattern=[0, 1, 2, 3], per_beat=2, octave=0, level=0.5, vol=0.4)),
        ("melody", dict(octave=1, lengths=[1, 1, 2], rest=0.2, span=(0, 9), vol=0.45)),
        ("pad", dict(octave=-1, wave="triangle", lowpass=1000, vol=0.35)),
        ("bass", dict(octave=-1, beats=[0, 2], vol=0.35)),
    ], reverb=(55, 50, 80)),
    T("Trophies", 41, "mixolydian", 80, 10, [0, 3, 4, 0], [
        ("bells", dict(every=1, octave=1, tone=0, level=0.4, vol=0.35)),
        ("arp", dict(pattern=[0, 1, 2, 1], per_beat=2, octave=1, level=0.45, vol=0.35)),
        ("pad", dict(octave=0, wave="triangle", lowpass=1500, vol=0.35)),
    ], reverb=(60, 50, 90)),
    T("Forgia", 43, "aeolian", 90, 12, [0, 0, 5, 4], [
        ("drums", dict(kind="anvil", pattern="x...x...x.o.x...", vol=0.4)),
        ("drums", dict(kind="thump", pattern="x.......x.......", vol=0.7)),
        ("drone", dict(degrees=[0, 4], octave=-2, wave="sawtooth", lowpass=300, tremolo=(6, 30), vol=0.45)),
        ("noise", dict(color="brownnoise", lowpass=400, tremolo=(12, 60), vol=0.25)),
    ], reverb=(40, 50, 60)),
    T("Bastioni", 40, "harmonic", 96, 12, [0, 5, 3, 4], [
        ("drums", dict(kind="snare", pattern="x..ox..oxoxox...", vol=0.45)),
        ("drums", dict(kind="thump", pattern="x...x...x...x...", vol=0.55)),
        ("pad", dict(octave=-1, wave="sawtooth", lowpass=700, vol=0.3)),
        ("bass", dict(octave=-1, beats=[0, 1, 2, 3], vol=0.35)),
    ], reverb=(45, 50, 70)),
    T("Phoenix_wolf", 45, "aeolian", 105, 14, [0, 5, 2, 6], [
        ("arp", dict(pattern=[0, 1, 2, 3, 4, 3, 2, 1], per_beat=2, octave=0, level=0.5, vol=0.4)),
        ("melody", dict(octave=1, lengths=[1, 1, 2, 0.5, 0.5], rest=0.15, span=(2, 11), vol=0.45)),
        ("drums", dict(kind="thump", pattern="x.....x.x.......", vol=0.6)),
        ("drums", dict(kind="snare", pattern="....x.......x...", vol=0.35)),
        ("pad", dict(octave=-1, wave="sawtooth", lowpass=900, vol=0.25)),
    ], reverb=(50, 50, 80)),
    T("Abomination", 38, "locrian", 70, 7, [0, 1, 4, 1], [
        ("drone", dict(degrees=[0, 4], octave=-2, wave="sawtooth", lowpass=350, tremolo=(7, 50),
                       beat_hz=1.3, vol=0.6)),
        ("drums", dict(kind="thump", pattern="x..x......x.....x.....x..x......", vol=0.75)),
        ("pad", dict(octave=-1, wave="sawtooth", lowpass=600, vol=0.3)),
        ("noise", dict(color="brownnoise", lowpass=500, tremolo=(5, 70), vol=0.3)),
        ("bells", dict(every=3, octave=0, tone=1, level=0.4, vol=0.3)),
    ], reverb=(80, 60, 100)),
]}

FOLDERS = {"Forgia": "undesidered", "Bastioni": "undesidered", "Phoenix_wolf": "undesidered",
           "Abomination": "undesidered"}


def jobs():
    return {"%s/%s.ogg" % (FOLDERS.get(n, "musics"), n): Job(render_track, n) for n in TRACKS}

"""Music loops with sox: slow chords of a minor key (major or modal when the words say so), a sparse
melody over them, and the colours the description names.

Words choose the instruments (strings, horns, choir, lute, harpsichord, flute, music box), extra
layers (a drone, bell strokes, a pulse or stamping beat, wind) and the pace (slow, lively, short);
the asset's name chooses the key, the progression and the melody.
"""

import os

from common import Rng, check_seam, cut_loop, has_any, normalise, run, words

EXT = "ogg"
RATE = "44100"
SCALES = {"minor": (0, 2, 3, 5, 7, 8, 10), "major": (0, 2, 4, 5, 7, 9, 11), "dorian": (0, 2, 3, 5, 7, 9, 10)}
PROGRESSIONS = ((0, 5, 2, 6), (0, 3, 0, 4), (0, 5, 3, 4), (0, 6, 5, 4), (0, 3, 5, 4), (0, 2, 5, 6))
MAJOR_PROGRESSIONS = ((0, 4, 5, 3), (0, 3, 4, 0), (0, 5, 3, 4))
ROOTS = (82.41, 87.31, 98.00, 110.00, 116.54, 123.47, 130.81, 146.83)  # E2 .. D3

STRINGS = {"strings", "cello", "cellos", "violin", "viola", "orchestral", "orchestra", "chamber", "fiddle"}
HORNS = {"horns", "horn", "brass", "organ"}
CHOIR = {"choir", "choral", "hymn", "chant", "voices", "wordless", "sacred", "requiem"}
PLUCKED = {"lute", "harpsichord", "harp", "pluck", "plucked", "guitar", "ballad", "folk", "reel"}
FLUTE = {"flute", "whistle", "pipe", "pipes", "recorder"}
MUSIC_BOX = {"box", "celesta", "chimes", "glockenspiel"}
BELL = {"bell", "bells", "toll", "tolls", "tolling"}
DRONE = {"drone", "fifths", "bagpipe", "hum"}
PULSE = {"pulse", "stamping", "rhythm", "drum", "drums", "heartbeat", "march"}
FAST = {"lively", "reel", "dance", "jig", "quick", "fast", "stamping"}
TENSE = {"tense", "danger", "chase", "battle", "fear", "threat", "urgent", "dread", "hunt"}


class Piece:
    def __init__(self, name, description, tmp_dir):
        self.name = name
        self.tokens = words(description)
        self.rng = Rng("music", name)
        self.tmp_dir = tmp_dir
        self.parts = []
        t = self.tokens
        self.scale = SCALES["major" if "major" in t else "dorian" if has_any(t, {"modal", "dorian"}) else "minor"]
        self.root = self.rng.choice(ROOTS)
        self.progression = self.rng.choice(MAJOR_PROGRESSIONS if "major" in t else PROGRESSIONS)
        self.chord_len = 6.0
        if has_any(t, FAST):
            self.chord_len = 2.4
        elif has_any(t, TENSE):
            self.chord_len = 3.2
        elif has_any(t, {"ballad", "lilting"}):
            self.chord_len = 3.6
        elif "slow" in t or has_any(t, CHOIR | DRONE):
            self.chord_len = 7.0
        self.chords = list(self.progression) * (1 if "short" in t else 2)
        self.overlap = min(1.5, self.chord_len * 0.4)
        # the loop's length; what rings on past it (the last chord's release, the reverb) is laid
        # over the start when the loop is cut, so the music never stops to come round
        self.loop = len(self.chords) * self.chord_len
        self.total = self.loop + self.overlap
        self.tail = 4.0

    def freq(self, degree, octave=0):
        octave += degree // 7
        return self.root * 2 ** ((self.scale[degree % 7] + 12 * octave) / 12)

    def part(self, start, args):
        path = os.path.join(self.tmp_dir, f"part{len(self.parts):03d}.wav")
        run(["sox", "-R", "-r", RATE, "-c", "4", "-n", "-c", "1", path] + args + ["pad", f"{start:.3f}"],
            f"music {self.name}")
        self.parts.append(path)

    def pads(self):
        t = self.tokens
        if has_any(t, PLUCKED) and not has_any(t, STRINGS | HORNS | CHOIR):
            return
        wave, cutoff, gain = "sine", "1800", "-12"
        if has_any(t, MUSIC_BOX) and not has_any(t, STRINGS | HORNS | CHOIR):
            gain = "-24"  # a faint bed under the box, so that its motif never rings out into silence
        if has_any(t, STRINGS):
            wave, cutoff, gain = "sawtooth", "1100", "-17"
        elif has_any(t, HORNS):
            wave, cutoff, gain = "square", "800", "-19"
        elif not has_any(t, CHOIR):
            wave = "triangle"
        for i, degree in enumerate(self.chords):
            length = self.chord_len + self.overlap
            tones = [self.freq(degree), self.freq(degree + 2), self.freq(degree + 4), self.freq(degree, -1)]
            if has_any(t, CHOIR):
                tones[3] = self.freq(degree, 1)  # voices sit higher than a bass
            synth = ["synth", f"{length:.3f}"]
            for k, f in enumerate(tones):
                synth += [wave if k < 3 else "sine", f"{f * (1 + 0.002 * (k - 1)):.3f}"]
            effects = ["remix", "-", "lowpass", cutoff, "fade", "q", f"{self.overlap:.3f}", f"{length:.3f}",
                       f"{self.overlap:.3f}", "gain", gain]
            if has_any(t, TENSE) and not has_any(t, {"muted"}):
                effects += ["tremolo", "3.2", "50"]
            self.part(i * self.chord_len, synth + effects)

    def arpeggios(self):
        t = self.tokens
        if not has_any(t, PLUCKED | TENSE) and has_any(t, CHOIR | HORNS | FLUTE | MUSIC_BOX):
            return
        if not has_any(t, PLUCKED) and has_any(t, STRINGS | DRONE):
            return
        beats = 4 if self.chord_len > 3 else 3
        step = self.chord_len / beats
        octave = 2 if has_any(t, {"lute", "harpsichord", "harp", "reel", "folk"}) else 1
        for i, degree in enumerate(self.chords):
            tones = [self.freq(degree, octave - 1), self.freq(degree + 2, octave - 1), self.freq(degree + 4, octave - 1)]
            for k in range(beats):
                f = tones[k % 3] if k < 3 else tones[1]
                at = i * self.chord_len + k * step + self.rng.uniform(0, 0.03)
                ring = step * 2.5
                self.part(at, ["synth", f"{ring:.3f}", "pluck", f"{f:.3f}", "fade", "0", f"{ring:.3f}",
                               f"{ring * 0.8:.3f}", "gain", "-9" if octave == 2 else "-13"])

    def melody(self):
        t = self.tokens
        box = has_any(t, MUSIC_BOX)
        notes = 2 if self.chord_len >= 5 else 3
        if box or has_any(t, FLUTE):
            notes += 1
        octave = 3 if box else 2 if not has_any(t, {"low", "cello"}) else 1
        for i, degree in enumerate(self.chords):
            for k in range(notes):
                if self.rng.chance(0.3 if not has_any(t, {"sparse", "minimal"}) else 0.6) and k > 0:
                    continue
                degree_m = degree + self.rng.choice((0, 2, 4, 4, 6, 7)) - (1 if self.rng.chance(0.2) else 0)
                f = self.freq(degree_m, octave)
                at = i * self.chord_len + k * self.chord_len / notes + self.rng.uniform(0, 0.15)
                length = self.chord_len / notes * (0.9 if box else 1.8)
                if has_any(t, FLUTE):
                    args = ["synth", f"{length:.3f}", "sine", f"{f:.3f}", "tremolo", "5.5", "18",
                            "fade", "q", "0.15", f"{length:.3f}", f"{length * 0.5:.3f}", "gain", "-13"]
                elif box:
                    args = ["synth", f"{length:.3f}", "sine", f"{f:.3f}", "sine", f"{f * 4:.3f}", "remix", "-",
                            "fade", "l", "0.005", f"{length:.3f}", f"{length * 0.95:.3f}", "gain", "-12"]
                else:
                    wave = "pluck" if has_any(t, PLUCKED) or not has_any(t, CHOIR | STRINGS | HORNS) else "sine"
                    args = ["synth", f"{length:.3f}", wave, f"{f:.3f}", "fade", "q", "0.05", f"{length:.3f}",
                            f"{length * 0.7:.3f}", "gain", "-15"]
                self.part(at, args)

    def extras(self):
        t = self.tokens
        if has_any(t, DRONE) or "dark" in t:
            self.part(0, ["synth", f"{self.loop + 2:.3f}", "sine", f"{self.root / 2:.3f}", "sine",
                          f"{self.root * 0.75:.3f}", "sine", f"{self.root:.3f}", "remix", "-", "tremolo",
                          f"{4 / self.loop:.4f}", "25", "fade", "h", "2", f"{self.loop + 2:.3f}", "2", "gain", "-14"])
        if has_any(t, BELL):
            strokes = 1 if "single" in t else 2
            for i in range(len(self.chords)):
                for k in range(strokes):
                    f = self.root * 2
                    self.part(i * self.chord_len + k * self.chord_len / strokes,
                              ["synth", "5", "sine", f"{f:.2f}", "sine", f"{f * 2.76:.2f}", "sine", f"{f * 5.4:.2f}",
                               "sine", f"{f * 0.5:.2f}", "remix", "-", "fade", "l", "0.005", "5", "4.8", "gain", "-6"])
        if has_any(t, PULSE):
            beat = self.chord_len / (4 if has_any(t, FAST) else 2)
            at = 0.0
            while at < self.loop - 0.01:
                self.part(at, ["synth", "0.22", "sine", "62", "fade", "0.005", "0.22", "0.18",
                               "gain", "-4" if "muted" not in t else "-12"])
                at += beat
        if has_any(t, {"wind", "windy", "desolate"}):
            self.part(0, ["synth", f"{self.loop + 2:.3f}", "pinknoise", "sinc", "300-1500", "tremolo",
                          f"{6 / self.loop:.4f}", "70", "fade", "h", "2", f"{self.loop + 2:.3f}", "2", "gain", "-22"])

    def render(self, out_path):
        self.pads()
        if has_any(self.tokens, {"ballad", "lute"}) and not has_any(self.tokens, STRINGS | FAST):
            self.ballad()
        else:
            self.arpeggios()
            self.melody()
        self.extras()
        mixed = os.path.join(self.tmp_dir, "mix.wav")
        length = self.loop + self.tail
        run(["sox", "-R", "-m"] + self.parts + [mixed, "pad", "0", f"{length:.3f}", "trim", "0", f"{length:.3f}"],
            f"music {self.name}")
        t = self.tokens
        reverb = "95" if has_any(t, CHOIR | {"reverb", "eerie", "hollow", "wide"}) else "60"
        effects = ["channels", "2"]
        if has_any(t, CHOIR):
            effects += ["chorus", "0.6", "0.9", "55", "0.4", "0.25", "2", "-t", "60", "0.32", "0.4", "2.3", "-s"]
        effects += ["reverb", reverb, "50", "100", "100", "20", "gain", "-n", "-3"]
        wet = os.path.join(self.tmp_dir, "wet.wav")
        run(["sox", "-R", mixed, "-b", "16", wet] + effects, f"music {self.name}")
        looped = os.path.join(self.tmp_dir, "loop.wav")
        cut_loop(wet, looped, self.loop, f"music {self.name}")
        normalise(looped, out_path, "music", f"music {self.name}", encoding=("-C", "3"), tmp_dir=self.tmp_dir)
        check_seam(out_path, f"music {self.name}")

    def ballad(self):
        """A singer's lute: a bass on the first beat, the chord broken in one of a few patterns that
        change from bar to bar, and a tune in two-bar phrases, the first rising and the second
        falling home, with long and short notes."""
        patterns = ((0, 2, 1, 2, 0, 2, 1, 2), (0, 1, 2, 1, 2, 1), (0, 2, 2, 1, 0, 1, 2, 2), (0, 1, 2, 0, 2, 1))
        for i, degree in enumerate(self.chords):
            bar = i * self.chord_len
            self.part(bar, ["synth", "3.5", "pluck", f"{self.freq(degree, -1):.3f}", "fade", "0", "3.5", "3",
                            "gain", "-8"])
            pattern = self.rng.choice(patterns)
            step = self.chord_len / len(pattern)
            tones = [self.freq(degree), self.freq(degree + 2), self.freq(degree + 4)]
            for k, which in enumerate(pattern[1:], 1):
                at = bar + k * step + self.rng.uniform(-0.02, 0.03)
                ring = step * self.rng.uniform(1.8, 3.0)
                accent = -10 if k % 2 == 0 else -14
                self.part(at, ["synth", f"{ring:.3f}", "pluck", f"{tones[which]:.3f}", "fade", "0", f"{ring:.3f}",
                               f"{ring * 0.8:.3f}", "gain", f"{accent + self.rng.uniform(-2, 1):.1f}"])
            # the tune: rhythm cells in beats, the phrase rising in odd bars and falling in even ones
            cells = ((2, 1, 1), (1, 1, 2), (1.5, 0.5, 2), (3, 1), (1, 1, 1, 1))
            beats = self.rng.choice(cells)
            beat = self.chord_len / sum(beats)
            rising = i % 2 == 0
            at = bar
            for n, b in enumerate(beats):
                if rising:
                    d = degree + (0, 2, 4, 5, 7)[min(n + self.rng.integer(0, 1), 4)]
                else:
                    d = degree + (4, 3, 2, 1, 0)[min(n + self.rng.integer(0, 1), 4)]
                length = b * beat * 1.6
                self.part(at, ["synth", f"{length:.3f}", "pluck", f"{self.freq(d, 1):.3f}", "pluck",
                               f"{self.freq(d, 1) * 1.003:.3f}", "remix", "-", "fade", "0", f"{length:.3f}",
                               f"{length * 0.7:.3f}", "gain", "-9"])
                at += b * beat

def generate(asset, out_path, tmp_dir):
    Piece(asset["name"], asset["description"], tmp_dir).render(out_path)

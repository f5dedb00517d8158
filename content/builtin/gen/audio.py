"""Sound building with sox: notes and chords as synth chains, mixing, loops that wrap without a seam.

sox always runs with -R (its own random generator starts from a fixed seed: plucked strings and
noise come out the same every time) and -D (no dither noise when samples become 16-bit).
Intermediate files are 32-bit float WAV; finished clips are 16-bit WAV or Ogg Vorbis.
"""

import os
import shutil
import tempfile

from .common import run

RATE = 44100
FLOAT = ["-e", "floating-point", "-b", "32"]


def sox(ctx, args):
    run([ctx.tools["sox"], "-R", "-D", "-V1"] + [str(a) for a in args])


class Scratch:
    """A private folder for one job's intermediate files, removed when the job ends."""

    def __init__(self, ctx):
        self.dir = tempfile.mkdtemp(prefix="snd-", dir=ctx.work_dir)
        self.n = 0

    def file(self, name="part"):
        self.n += 1
        return os.path.join(self.dir, "%s-%03d.wav" % (name, self.n))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.dir, ignore_errors=True)


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def fmt(x):
    return "%.6g" % x


def note(freq, dur, wave="pluck", vol=0.7, attack=0.004, release=None, extra=()):
    """One synth chain segment: a note of dur seconds, or silence when freq is None. freq may be a
    sweep in sox's own words ("190:90" falls from 190 Hz to 90 Hz)."""
    if freq is None:
        return ["synth", fmt(dur), "sine", "0", "vol", "0"]
    release = dur * 0.9 if release is None else min(release, dur)
    return (["synth", fmt(dur), wave, freq if isinstance(freq, str) else fmt(freq)] + list(extra)
            + ["fade", "q", fmt(min(attack, dur / 2)), fmt(dur), fmt(release), "vol", fmt(vol)])


def chain(segments):
    """sox effect chains run one after the other: their outputs follow each other in the file."""
    out = []
    for i, seg in enumerate(segments):
        if i:
            out.append(":")
        out += seg
    return out


def render(ctx, out, segments, channels_in=1):
    """Writes the chains of segments (each mixed down to one channel) to a float WAV."""
    sox(ctx, ["-r", RATE, "-c", channels_in, "-n"] + FLOAT + ["-c", "1", out] + chain(segments))


def partials(freq, ratios, weights, dur, wave="sine", fade="l", attack=0.002, vol=1.0):
    """A tone made of several partials (bells, chords): one command with one channel per partial,
    mixed down with explicit weights."""
    args = ["synth", fmt(dur)]
    for r in ratios:
        args += [wave, fmt(freq * r)]
    total = float(sum(weights))
    args += ["remix", ",".join("%dv%.4f" % (i + 1, w / total) for i, w in enumerate(weights)),
             "fade", fade, fmt(attack), fmt(dur), fmt(dur - attack), "vol", fmt(vol)]
    return args


def mix(ctx, out, parts, effects=(), out_format=FLOAT, channels=1):
    """parts: (file, volume) pairs, summed (not averaged) and then sent through effects."""
    if len(parts) == 1:
        f, v = parts[0]
        args = ["-v", fmt(v), f]
    else:
        args = ["-m"]
        for f, v in parts:
            args += ["-v", fmt(v), f]
    sox(ctx, args + list(out_format) + ["-c", str(channels), out] + list(effects))


def effect(ctx, src, out, effects, out_format=FLOAT, channels=None):
    sox(ctx, [src] + list(out_format) + (["-c", str(channels)] if channels else []) + [out] + list(effects))


def at(ctx, tmp, src, offset):
    """src delayed by offset seconds."""
    out = tmp.file("at")
    effect(ctx, src, out, ["pad", fmt(offset)])
    return out


def wrap_add(ctx, tmp, src, length):
    """A loop of length seconds from a longer render: what rings on past the end (reverb, the last
    notes) is added onto the start, where the loop comes back round to."""
    head, tail, out = tmp.file("head"), tmp.file("tail"), tmp.file("loop")
    effect(ctx, src, head, ["trim", "0", fmt(length)])
    effect(ctx, src, tail, ["trim", fmt(length)])
    mix(ctx, out, [(head, 1.0), (tail, 1.0)], ["trim", "0", fmt(length)])
    return out


def wrap_crossfade(ctx, tmp, src, length, overlap):
    """A loop of length seconds from a render of length + overlap whose sound never stops (wind):
    the last overlap seconds fade out while the first fade in."""
    start, end, middle = tmp.file("start"), tmp.file("end"), tmp.file("middle")
    joined, out = tmp.file("joined"), tmp.file("loop")
    effect(ctx, src, start, ["trim", "0", fmt(overlap), "fade", "h", fmt(overlap)])
    effect(ctx, src, end, ["trim", fmt(length), fmt(overlap), "fade", "h", "0", fmt(overlap), fmt(overlap)])
    effect(ctx, src, middle, ["trim", fmt(overlap), fmt(length - overlap)])
    mix(ctx, joined, [(start, 1.0), (end, 1.0)])
    sox(ctx, [joined, middle] + FLOAT + [out])
    return out


def finish(ctx, src, out, kind, effects=()):
    """The clip as shipped: 16-bit WAV for short interface sounds, Ogg Vorbis for music."""
    if kind == "wav":
        fmt_args = ["-e", "signed-integer", "-b", "16"]
    else:
        fmt_args = ["-C", "3"]
    sox(ctx, [src] + fmt_args + [out] + list(effects))

"""The interface clips: clicks, the strike of a relevant choice, the toll of death, the four
characters' calls on the selection screen and the trophy chime. Short 16-bit WAV files (they are
decoded whole when loaded).
"""

from .audio import Scratch, at, effect, finish, fmt, hz, mix, note, partials, render
from .common import Job, Rng

BELL = ([1.0, 2.0, 2.76, 5.4, 8.93], [1.0, 0.55, 0.45, 0.2, 0.08])


def click_choice(out, ctx):
    """A soft knock of wood: a falling thump under a short, bright tap."""
    with Scratch(ctx) as tmp:
        thump, tap = tmp.file(), tmp.file()
        render(ctx, thump, [note("190:90", 0.22, "sine", 0.8, 0.001, 0.2)])
        render(ctx, tap, [note(None, 0.004), ["synth", "0.05", "pinknoise", "band", "2600", "900",
                                              "fade", "q", "0.001", "0.05", "0.045", "vol", "0.9"]])
        full = tmp.file()
        mix(ctx, full, [(thump, 0.8), (tap, 0.6)], ["gain", "-n", "-4"])
        finish(ctx, full, out, "wav")


def click_menu(out, ctx):
    """A dry tick, shorter and higher than the choice click."""
    with Scratch(ctx) as tmp:
        tick, body = tmp.file(), tmp.file()
        render(ctx, tick, [["synth", "0.03", "whitenoise", "highpass", "3500",
                            "fade", "q", "0.001", "0.03", "0.028"]])
        render(ctx, body, [note("900:500", 0.07, "sine", 0.6, 0.001, 0.065)])
        full = tmp.file()
        mix(ctx, full, [(tick, 0.5), (body, 0.6)], ["gain", "-n", "-6"])
        finish(ctx, full, out, "wav")


def bell(ctx, tmp, root, dur, vol=1.0):
    f = tmp.file("bell")
    render(ctx, f, [partials(root, BELL[0], BELL[1], dur, vol=vol)], channels_in=len(BELL[0]))
    return f


def relevant_click(out, ctx):
    """A low bell struck once, with a little hall around it."""
    with Scratch(ctx) as tmp:
        b1, b2 = bell(ctx, tmp, hz(57), 2.4), bell(ctx, tmp, hz(64), 2.0, 0.5)
        knock = tmp.file()
        render(ctx, knock, [note("120:60", 0.3, "sine", 0.9, 0.001, 0.28)])
        full = tmp.file()
        mix(ctx, full, [(b1, 0.7), (at(ctx, tmp, b2, 0.02), 0.35), (knock, 0.5)],
            ["pad", "0", "0.4", "reverb", "45", "50", "60", "gain", "-n", "-3", "trim", "0", "2.8"])
        finish(ctx, full, out, "wav")


def death_toll(out, ctx):
    """A deep toll over a swelling, dark drone."""
    with Scratch(ctx) as tmp:
        b = bell(ctx, tmp, hz(38), 4.2)
        drone = tmp.file()
        render(ctx, drone, [partials(hz(26), [1, 1.5, 2.01], [1, 0.5, 0.3], 4.2, wave="sawtooth",
                                     fade="h", attack=1.5)], channels_in=3)
        dark = tmp.file()
        effect(ctx, drone, dark, ["lowpass", "300"])
        full = tmp.file()
        mix(ctx, full, [(b, 0.8), (dark, 0.5)], ["reverb", "60", "50", "80", "gain", "-n", "-3",
                                                  "trim", "0", "4.5", "fade", "q", "0", "4.5", "0.6"])
        finish(ctx, full, out, "wav")


def ostrel_call(out, ctx):
    """A knife drawn: a quick swish and a thin ring of steel."""
    with Scratch(ctx) as tmp:
        swish, ring = tmp.file(), tmp.file()
        render(ctx, swish, [["synth", "0.32", "whitenoise", "highpass", "2500", "lowpass", "9000",
                             "fade", "h", "0.2", "0.32", "0.12", "vol", "0.8"]])
        render(ctx, ring, [note(None, 0.2), partials(2637, [1, 1.41, 2.2], [1, 0.6, 0.3], 0.9, vol=0.6)],
               channels_in=3)
        full = tmp.file()
        mix(ctx, full, [(swish, 0.7), (ring, 0.35)], ["reverb", "25", "50", "40", "gain", "-n", "-5",
                                                       "trim", "0", "1.2"])
        finish(ctx, full, out, "wav")


def soryal_call(out, ctx):
    """Wind over the flats and a warden's whistle rising through it."""
    with Scratch(ctx) as tmp:
        wind, whistle = tmp.file(), tmp.file()
        render(ctx, wind, [["synth", "1.3", "pinknoise", "lowpass", "1400", "highpass", "200",
                            "fade", "h", "0.5", "1.3", "0.7", "vol", "0.8"]])
        render(ctx, whistle, [note(None, 0.25), note("1318:1760", 0.7, "sine", 0.4, 0.15, 0.4)])
        full = tmp.file()
        mix(ctx, full, [(wind, 0.8), (whistle, 0.3)], ["reverb", "40", "50", "60", "gain", "-n", "-5",
                                                        "trim", "0", "1.5"])
        finish(ctx, full, out, "wav")


def ferrik_call(out, ctx):
    """Fire catching: a low whoosh and a few crackles."""
    rng = Rng("ferrik_call")
    with Scratch(ctx) as tmp:
        whoosh = tmp.file()
        render(ctx, whoosh, [["synth", "1.1", "brownnoise", "lowpass", "900",
                              "fade", "q", "0.15", "1.1", "0.8", "vol", "0.9"]])
        parts = [(whoosh, 0.9)]
        for k in range(7):
            c = tmp.file("crackle")
            render(ctx, c, [note(None, rng.uniform(0.05, 0.9)),
                            ["synth", fmt(rng.uniform(0.006, 0.02)), "whitenoise", "highpass", "1500",
                             "vol", fmt(rng.uniform(0.4, 0.9))]])
            parts.append((c, 0.6))
        full = tmp.file()
        mix(ctx, full, parts, ["reverb", "20", "50", "30", "gain", "-n", "-5", "trim", "0", "1.3"])
        finish(ctx, full, out, "wav")


def hemvar_call(out, ctx):
    """A strum on a lute: A minor, string after string."""
    with Scratch(ctx) as tmp:
        parts = []
        for k, m in enumerate([45, 52, 57, 60, 64]):
            s = tmp.file("string")
            render(ctx, s, [note(None, 0.001 + 0.035 * k), note(hz(m), 1.4, "pluck", 0.6, 0.002, 1.2)])
            parts.append((s, 0.45))
        full = tmp.file()
        mix(ctx, full, parts, ["reverb", "30", "50", "50", "gain", "-n", "-4", "trim", "0", "1.6"])
        finish(ctx, full, out, "wav")


def trophy_chime(out, ctx):
    """A rising chime, E minor up to the octave."""
    with Scratch(ctx) as tmp:
        parts = []
        for k, m in enumerate([76, 79, 83, 88]):
            b = tmp.file("chime")
            render(ctx, b, [note(None, 0.001 + 0.11 * k),
                            partials(hz(m), [1, 2.0, 3.01], [1, 0.3, 0.1], 1.2, vol=0.8)], channels_in=3)
            parts.append((b, 0.5))
        full = tmp.file()
        mix(ctx, full, parts, ["reverb", "40", "50", "60", "gain", "-n", "-4", "trim", "0", "1.9"])
        finish(ctx, full, out, "wav")


def jobs():
    j = {
        "sfx/Interface/1_1_click_choice.wav": Job(click_choice),
        "sfx/Interface/2_relevant_choice_click.wav": Job(relevant_click),
        "sfx/Interface/7_death_choice.wav": Job(death_toll),
        "sfx/Interface/1_click_menu_v1.wav": Job(click_menu),
        "sfx/Interface/9_1_soryal_mouse_over.wav": Job(soryal_call),
        "sfx/Interface/9_2_hemvar_mouse_over.wav": Job(hemvar_call),
        "sfx/Interface/9_3_ferrik_mouse_over.wav": Job(ferrik_call),
        "sfx/Interface/9_4_ostrel_mouse_over.wav": Job(ostrel_call),
        "sfx/Interface/trophy_unlocked.wav": Job(trophy_chime),
    }
    return j

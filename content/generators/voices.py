"""Narration and choice voices read by festival from the node's own text, as Ogg Vorbis.

Each character has a voice of its own in each language, chosen to suit the character: the women
(Ostrel, Soryal) read with festival's female voices, the men (Ferrik, Hemvar) with its male ones, and
a small shift of pitch and pace sets apart two characters who share a voice. Nodes of no character
(trophy pages, the ending) get the narrator's. A choice is read by the voice of the character who
makes it, a little under the narration (see common.LOUDNESS_TARGETS).

Debian's festival voices are far easier to understand than espeak-ng's (intelligibility.py measures
it); espeak-ng stays only as the fallback for a language festival has no voice for.
"""

import os
import re
import unicodedata

from common import GeneratorError, normalise, run

EXT = "ogg"
RATE = "22050"


class Voice:
    def __init__(self, engine, name, pitch=0, tempo=1.0):
        self.engine = engine  # "festival" or "espeak-ng"
        self.name = name  # festival voice, or espeak-ng voice+variant
        self.pitch = pitch  # cents
        self.tempo = tempo

    def key(self):
        return f"{self.engine}:{self.name}:{self.pitch}:{self.tempo}"


# festival voices of Debian: cmu_us_slt_arctic_hts (festvox-us-slt-hts, female), kal_diphone
# (festvox-kallpc16k, male), ked_diphone (festvox-kdlpc16k, male), lp_diphone (festvox-italp16k,
# Italian female), pc_diphone (festvox-itapc16k, Italian male).
VOICES = {
    "eng": {
        "OSTREL": Voice("festival", "cmu_us_slt_arctic_hts", 0, 1.06),  # clipped, quick, level
        "SORYAL": Voice("festival", "cmu_us_slt_arctic_hts", -170, 0.95),  # lower, unhurried
        "FERRIK": Voice("festival", "kal_diphone", -80, 0.96),  # old, deliberate
        "HEMVAR": Voice("festival", "ked_diphone", 60, 1.0),  # warm, a little lighter
        "": Voice("festival", "kal_diphone", 60, 1.0),
    },
    "ita": {
        "OSTREL": Voice("festival", "lp_diphone", 0, 1.05),
        "SORYAL": Voice("festival", "lp_diphone", -170, 0.95),
        "FERRIK": Voice("festival", "pc_diphone", -80, 0.96),
        "HEMVAR": Voice("festival", "pc_diphone", 130, 1.04),
        "": Voice("festival", "pc_diphone", 40, 1.0),
    },
}
# the language codes of espeak-ng, for a language festival cannot read
ESPEAK_LANG = {"eng": "en", "ita": "it"}
FESTIVAL_ENCODING = {"eng": "ascii", "ita": "latin-1"}
TYPOGRAPHY = {"\u2018": "'", "\u2019": "'", "\u201c": '"', "\u201d": '"', "\u2014": ", ", "\u2013": ", ",
              "\u2026": "...", "\u00ab": '"', "\u00bb": '"'}


def voice_for(lang, character):
    table = VOICES.get(lang)
    if table is None:
        return Voice("espeak-ng", f"{ESPEAK_LANG.get(lang, 'en')}+m2")
    return table.get(character or "", table[""])


def spoken_text(text):
    """The book's text as it is read: "**" is a paragraph break, which reads as a pause."""
    pieces = []
    for word in text.split():
        if word == "**":
            if pieces and not re.search(r"[.!?:;]$", pieces[-1]):
                pieces[-1] += "."
            pieces.append("\n\n")
        else:
            pieces.append(word)
    return " ".join(pieces).strip()


def festival_text(text, lang):
    """festival reads bytes in its voice's own encoding: typographic marks become plain ones, and an
    accented letter the encoding lacks loses its accent rather than the word."""
    for mark, plain in TYPOGRAPHY.items():
        text = text.replace(mark, plain)
    encoding = FESTIVAL_ENCODING.get(lang, "ascii")
    out = []
    for ch in text:
        try:
            ch.encode(encoding)
            out.append(ch)
        except UnicodeEncodeError:
            out.append(unicodedata.normalize("NFKD", ch).encode("ascii", "ignore").decode() or " ")
    return "".join(out).encode(encoding)


def synthesise(text, lang, voice, wav_path, tmp_dir, what):
    """The text read by the voice into a mono wav at RATE, before loudness."""
    raw = os.path.join(tmp_dir, "raw.wav")
    text_path = os.path.join(tmp_dir, "text.txt")
    if voice.engine == "festival":
        with open(text_path, "wb") as f:
            f.write(festival_text(spoken_text(text), lang) + b"\n")
        # at half scale: the diphone voices reach full scale themselves, and pitch and tempo
        # would clip them on the way to the loudness stage, which puts the level right again
        run(["text2wave", "-scale", "0.5", "-eval", f"(voice_{voice.name})", text_path, "-o", raw], what)
    elif voice.engine == "espeak-ng":
        with open(text_path, "w", encoding="utf-8") as f:
            f.write(spoken_text(text) + "\n")
        run(["espeak-ng", "-v", voice.name, "-g", "4", "-b", "1", "-f", text_path, "-w", raw], what)
    else:
        raise GeneratorError(f"{what}: unknown speech engine {voice.engine}")
    # a speaker's compression (the syllables' peaks come down, the words stay), so that the voice
    # reaches its loudness without the peaks of the diphones' buzz going over the ceiling
    effects = ["highpass", "70", "lowpass", "7800", "compand", "0.008,0.2", "6:-50,-50,-30,-27,-12,-19,0,-14",
               "gain", "-n", "-3"]
    if voice.pitch:
        effects += ["pitch", str(voice.pitch)]
    if voice.tempo != 1.0:
        effects += ["tempo", "-s", f"{voice.tempo:.3f}"]
    # a short silence at both ends, so that the start is not clipped by the player's fade
    run(["sox", "-R", raw, "-b", "16", wav_path, "channels", "1", "rate", RATE] + effects + ["pad", "0.25", "0.4"],
        what)


def generate(asset, out_path, tmp_dir):
    name = asset["name"]
    what = f"voice {name}"
    voice = voice_for(asset["lang"], asset.get("character", ""))
    wav = os.path.join(tmp_dir, "voice.wav")
    synthesise(asset["text"], asset["lang"], voice, wav, tmp_dir, what)
    kind = "choice" if re.search(r"_c\d+$", name) else "narration"
    normalise(wav, out_path, kind, what, tmp_dir=tmp_dir)

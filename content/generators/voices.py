"""Narration and choice voices read by espeak-ng from the node's own text, as Ogg Vorbis.

Each character has a voice of its own, the same in both languages, so that a player hears who is
telling the story; nodes of no character get the narrator's.
"""

import os
import re

from common import run

EXT = "ogg"
ESPEAK_LANG = {"eng": "en", "ita": "it"}

# espeak variant, pitch (0-99), words per minute
CHARACTER_VOICES = {
    "OSTREL": ("f4", 38, 150),
    "SORYAL": ("f2", 48, 148),
    "FERRIK": ("m7", 28, 138),
    "HEMVAR": ("m1", 58, 160),
    "": ("m2", 42, 145),
}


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


def generate(asset, out_path, tmp_dir):
    lang = asset["lang"]
    variant, pitch, speed = CHARACTER_VOICES.get(asset.get("character", ""), CHARACTER_VOICES[""])
    text_path = os.path.join(tmp_dir, "text.txt")
    wav_path = os.path.join(tmp_dir, "voice.wav")
    with open(text_path, "w", encoding="utf-8") as f:
        f.write(spoken_text(asset["text"]) + "\n")
    run(["espeak-ng", "-v", f"{ESPEAK_LANG[lang]}+{variant}", "-p", str(pitch), "-s", str(speed),
         "-g", "4", "-b", "1", "-f", text_path, "-w", wav_path], f"voice {asset['name']}")
    # a short silence at both ends, so that the start is not clipped by the player's fade
    run(["sox", "-R", wav_path, "-C", "2", out_path, "pad", "0.25", "0.4", "gain", "-n", "-1"],
        f"voice {asset['name']}")

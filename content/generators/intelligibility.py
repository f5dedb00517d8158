#!/usr/bin/env python3
"""How well a listener understands the story's voices, measured by a speech recogniser.

pocketsphinx (Debian's pocketsphinx and pocketsphinx-en-us) transcribes a clip and the word error
rate against the text it was made from is the score: 0 is every word heard right, 1 is none. A
recogniser is a harsher listener than a person, so the figures matter relative to each other and
against the floor, not as absolutes. Debian has no Italian model for pocketsphinx, so the Italian
voices are not scored; they share engine and settings with the English ones.

    intelligibility.py              every English voice of the story and espeak-ng's, on SAMPLES
    intelligibility.py --text FILE  the same on a text of your own
"""

import argparse
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import GeneratorError, run  # noqa: E402
import voices  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
# Above this word error rate a voice fails the check (see the figures in the module's output).
FLOOR = {"festival": 0.5, "espeak-ng": 1.0}
# one short line of each character's own narration (words the recogniser's dictionary knows)
SAMPLES = {
    "OSTREL": "You count the steps to the harbour wall. The water is black and the ships lean in the mud.",
    "SORYAL": "I went out at first light. The wind was from the north and the salt was hard under my boots.",
    "FERRIK": "Ferrik lit the lamp himself, because no one else in the tower could be trusted with fire.",
    "HEMVAR": "I play the old song for them tonight, and they sing the chorus back to me.",
    "": "The light of the lantern came back over the city, and the fog went out to sea.",
}
# espeak-ng as the story read before, for comparison
ESPEAK = {
    "OSTREL": voices.Voice("espeak-ng", "en+f4"),
    "SORYAL": voices.Voice("espeak-ng", "en+f2"),
    "FERRIK": voices.Voice("espeak-ng", "en+m7"),
    "HEMVAR": voices.Voice("espeak-ng", "en+m1"),
    "": voices.Voice("espeak-ng", "en+m2"),
}


def available():
    return os.path.isdir(os.path.join(MODEL, "en-us")) and any(
        os.access(os.path.join(d, "pocketsphinx_batch"), os.X_OK) for d in os.environ.get("PATH", "").split(":"))


def normal_words(text):
    text = text.lower().replace("'", "")
    return re.findall(r"[a-z]+", text)


def word_error_rate(reference, hypothesis):
    """Edit distance in words (substitutions, insertions, deletions) over the reference's length."""
    ref, hyp = normal_words(reference), normal_words(hypothesis)
    if not ref:
        return 0.0 if not hyp else 1.0
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            cur = min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
            prev, row[j] = row[j], cur
    return row[len(hyp)] / len(ref)


def transcribe(wavs, tmp_dir):
    """{wav: what pocketsphinx heard}, all clips in one run of the recogniser (its model loads once)."""
    cep = os.path.join(tmp_dir, "asr")
    os.makedirs(cep, exist_ok=True)
    ids = []
    for k, wav in enumerate(wavs):
        ident = f"clip{k:03d}"
        run(["sox", "-R", wav, "-b", "16", "-c", "1", "-r", "16000", "-t", "raw", os.path.join(cep, ident + ".raw")],
            "intelligibility")
        ids.append(ident)
    ctl = os.path.join(tmp_dir, "asr.ctl")
    hyp = os.path.join(tmp_dir, "asr.hyp")
    with open(ctl, "w") as f:
        f.write("\n".join(ids) + "\n")
    run(["pocketsphinx_batch", "-ctl", ctl, "-cepdir", cep, "-cepext", ".raw", "-adcin", "yes", "-hyp", hyp,
         "-logfn", os.devnull, "-hmm", os.path.join(MODEL, "en-us"), "-lm", os.path.join(MODEL, "en-us.lm.bin"),
         "-dict", os.path.join(MODEL, "cmudict-en-us.dict"), "-fwdflat", "no", "-maxhmmpf", "10000"],
        "intelligibility")
    heard = {}
    with open(hyp) as f:
        for line in f:
            m = re.match(r"(.*)\((clip\d+)[^)]*\)\s*$", line)
            if m:
                heard[m.group(2)] = m.group(1).strip()
    return {wav: heard.get(ident, "") for wav, ident in zip(wavs, ids)}


def score(items, tmp_dir):
    """items: [(label, voice, text)] -> [(label, voice, text, heard, word error rate)]"""
    wavs = []
    for k, (label, voice, text) in enumerate(items):
        sub = os.path.join(tmp_dir, f"v{k}")
        os.makedirs(sub, exist_ok=True)
        wav = os.path.join(sub, "clip.wav")
        voices.synthesise(text, "eng", voice, wav, sub, f"intelligibility {label}")
        wavs.append(wav)
    heard = transcribe(wavs, tmp_dir)
    return [(label, voice, text, heard[w], word_error_rate(text, heard[w])) for (label, voice, text), w in
            zip(items, wavs)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--text", help="a text file to read with every voice instead of the samples")
    args = parser.parse_args()
    if not available():
        print("pocketsphinx or its English model is not installed (see tools/debian-packages.txt)")
        return 2
    own = open(args.text, encoding="utf-8").read() if args.text else None
    items = []
    for character, text in SAMPLES.items():
        items.append((character or "narrator", voices.voice_for("eng", character), own or text))
        items.append(((character or "narrator") + " (espeak-ng)", ESPEAK[character], own or text))
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for label, voice, text, heard, wer in score(items, tmp):
            bad = wer > FLOOR[voice.engine]
            failed |= bad
            print(f"{label:24} {voice.name:24} WER {wer * 100:5.1f} %{'  OVER THE FLOOR' if bad else ''}")
            print(f"{'':24} heard: {heard}")
    return 1 if failed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except GeneratorError as e:
        print(e, file=sys.stderr)
        sys.exit(1)

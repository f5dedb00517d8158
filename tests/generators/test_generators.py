#!/usr/bin/env python3
"""The sound generators keep their promises on a few real clips of the demo story: each voice is
understood (the English ones by a speech recogniser, under intelligibility.FLOOR), every clip sits
at the loudness target of its kind in both languages, and music and ambience loops come round with
no silence at the seam. The packs are not built here: one short clip per voice and a few loops
stand for the rest, and every clip of a pack build goes through the same checks in its generator.
Usage: test_generators.py [REPO]"""

import concurrent.futures
import os
import sys
import tempfile
import unittest

TOP = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "content", "generators"))

import common  # noqa: E402
import intelligibility  # noqa: E402
import music  # noqa: E402
import sfx  # noqa: E402
import voices  # noqa: E402

ITALIAN = {
    "OSTREL": "Conti i passi fino al muro del porto. L'acqua è nera e le navi pendono nel fango.",
    "SORYAL": "Uscii alla prima luce. Il vento veniva da nord e il sale era duro sotto gli stivali.",
    "FERRIK": "Ferrik accese la lampada da sé, perché nessun altro nella torre sapeva trattare il fuoco.",
    "HEMVAR": "Stasera suono per loro la vecchia canzone, e loro mi rispondono col ritornello.",
    "": "La luce della lanterna tornò sulla città, e la nebbia se ne andò verso il mare.",
}
# a few loops of each kind from the story's own declarations, the tavern's crowd among them
LOOPS = {
    "music/trophy_theme": "short gentle music box motif, wistful, bright",
    "music/death_toll": "single slow bell tolls over a low dark drone, grief, short",
    "sfx/tavern/chatter": "tavern crowd murmur, low voices, laughter",
    "sfx/weather/wind": "steady cold wind over open ground",
}
EFFECT = ("sfx/animals/heron", "distant heron croak over open flats")


def make(job):
    module, asset, out = job
    with tempfile.TemporaryDirectory() as tmp:
        module.generate(asset, out, tmp)
    return out


class Generators(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        d = cls.tmp.name
        jobs = []
        for lang, texts in (("eng", intelligibility.SAMPLES), ("ita", ITALIAN)):
            for character, text in texts.items():
                label = character or "narrator"
                jobs.append((voices, {"name": f"voices/{lang}/{label}", "lang": lang, "character": character,
                                      "text": text}, os.path.join(d, f"{lang}_{label}.ogg")))
        jobs.append((voices, {"name": "voices/eng/n0001_c0", "lang": "eng", "character": "FERRIK",
                              "text": "Go down to the vault."}, os.path.join(d, "eng_choice.ogg")))
        jobs.append((voices, {"name": "voices/ita/n0001_c0", "lang": "ita", "character": "FERRIK",
                              "text": "Scendi nella cripta."}, os.path.join(d, "ita_choice.ogg")))
        for name, description in list(LOOPS.items()) + [EFFECT]:
            module = music if name.startswith("music/") else sfx
            jobs.append((module, {"name": name, "description": description},
                         os.path.join(d, name.replace("/", "_") + ".ogg")))
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            cls.made = list(pool.map(make, jobs))
        cls.files = {os.path.basename(p)[:-4]: p for p in cls.made}

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def loudness(self, key):
        return common.measure_loudness(self.files[key])

    def test_english_voices_are_understood(self):
        self.assertTrue(intelligibility.available(), "pocketsphinx and pocketsphinx-en-us must be installed")
        keys = [f"eng_{c or 'narrator'}" for c in intelligibility.SAMPLES]
        with tempfile.TemporaryDirectory() as tmp:
            heard = intelligibility.transcribe([self.files[k] for k in keys], tmp)
        for key, (character, text) in zip(keys, intelligibility.SAMPLES.items()):
            wer = intelligibility.word_error_rate(text, heard[self.files[key]])
            with self.subTest(voice=key):
                self.assertLessEqual(wer, intelligibility.FLOOR["festival"], f"heard: {heard[self.files[key]]}")

    def test_word_error_rate(self):
        cases = [("the fog went out", "the fog went out", 0.0), ("the fog went out", "the frog went", 0.5),
                 ("It's the Pale.", "its the pale", 0.0), ("one two", "", 1.0), ("one", "one two three", 2.0)]
        for ref, hyp, want in cases:
            self.assertAlmostEqual(intelligibility.word_error_rate(ref, hyp), want, msg=(ref, hyp))

    def test_every_clip_is_at_the_target_of_its_kind(self):
        kinds = {}
        for key in self.files:
            if key.endswith("_choice"):
                kinds[key] = "choice"
            elif key.startswith(("eng_", "ita_")):
                kinds[key] = "narration"
            elif key.startswith("music_"):
                kinds[key] = "music"
            else:
                kinds[key] = "effect" if key == "sfx_animals_heron" else "ambience"
        for key, kind in kinds.items():
            level, peak = self.loudness(key)
            with self.subTest(clip=key):
                self.assertLessEqual(abs(level - common.LOUDNESS_TARGETS[kind]), common.LOUDNESS_TOLERANCE)
                self.assertLessEqual(peak, common.TRUE_PEAK_CEILING + 0.5)

    def test_both_languages_read_at_one_loudness(self):
        for character in ITALIAN:
            label = character or "narrator"
            eng, _ = self.loudness(f"eng_{label}")
            ita, _ = self.loudness(f"ita_{label}")
            self.assertLessEqual(abs(eng - ita), 1.0, label)

    def test_loops_have_no_silent_seam(self):
        for name in LOOPS:
            with self.subTest(loop=name):
                self.assertEqual(common.seam_silence(self.files[name.replace("/", "_")]), 0.0)

    def test_the_seam_check_finds_a_hole(self):
        path = os.path.join(self.tmp.name, "holed.wav")
        common.run(["sox", "-n", "-r", "22050", "-b", "16", "-c", "1", path, "synth", "2", "sine", "220",
                    "pad", "0", "0.5"], "holed")
        self.assertAlmostEqual(common.seam_silence(path), 0.5, delta=0.02)
        with self.assertRaises(common.GeneratorError):
            common.check_seam(path, "holed")

    def test_a_loop_is_cut_on_zero_crossings_without_a_click(self):
        path = self.files["sfx_weather_wind"]
        wav = os.path.join(self.tmp.name, "wind.wav")
        common.run(["sox", path, "-b", "16", "-c", "1", wav], "wind")
        _, _, data = common.read_wav(wav)
        # the step across the seam is no bigger than the steps inside the loop
        steps = sorted(abs(data[i + 1] - data[i]) for i in range(0, len(data) - 1, 7))
        self.assertLessEqual(abs(data[0] - data[-1]), steps[int(len(steps) * 0.99)])

    def test_a_clip_that_cannot_reach_its_target_is_an_error(self):
        silent = os.path.join(self.tmp.name, "silent.wav")
        common.run(["sox", "-n", "-r", "22050", "-b", "16", "-c", "1", silent, "trim", "0", "1"], "silent")
        with self.assertRaises(common.GeneratorError):
            common.normalise(silent, os.path.join(self.tmp.name, "out.ogg"), "music", "silent",
                             tmp_dir=self.tmp.name)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""The picture generator draws the story's serpent-like subjects (the salamander of the vault) as
lizards: every asset that names one gets a head with two eyes, a neck, a trunk, four legs with toes
and a tail tapering to a point, and the rendered layer shows them where the drawing says, dark on
the body, glowing at the eyes, in the same bytes every time.
Usage: test_pictures.py [REPO]"""

import os
import subprocess
import sys
import tempfile
import unittest

TOP = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "content", "generators"))

import creatures  # noqa: E402
import pictures  # noqa: E402
from common import has_any, words  # noqa: E402


def serpent_assets():
    with open(os.path.join(TOP, "content", "story", "assets.tsv"), encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
    return [{"name": r[0], "description": r[2]} for r in rows
            if len(r) > 2 and r[1] == "picture" and has_any(words(r[2]), pictures.SERPENTS)]


def rgba(path):
    raw = subprocess.run(["convert", path, "-depth", "8", "RGBA:-"], check=True, capture_output=True).stdout
    return lambda x, y: raw[(int(y) * pictures.W + int(x)) * 4:(int(y) * pictures.W + int(x)) * 4 + 4]


class Serpents(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.assets = serpent_assets()
        cls.tmp = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_the_story_names_its_salamander_layers(self):
        names = {a["name"] for a in self.assets}
        self.assertLessEqual({"layers/vault/salamander", "layers/ending/ferrik_ashkin"}, names)

    def test_each_is_drawn_with_a_lizards_parts(self):
        for asset in self.assets:
            with self.subTest(asset["name"]):
                scene = pictures.layer_scene(asset["name"], asset["description"])
                self.assertEqual(len(scene.creatures), 1)
                animal = scene.creatures[0]
                self.assertEqual(animal.parts["legs"], 4)
                self.assertTrue(all(toes >= 4 for toes in animal.parts["toes"]))
                for part in ("head", "neck", "body", "tail"):
                    self.assertIn(part, animal.parts)
                # a head wider than its neck, a trunk wider than both, a tail thinning to a point
                head, neck = creatures.width_at(0.07), creatures.width_at(0.12)
                trunk, tip = creatures.width_at(0.3), creatures.width_at(0.98)
                self.assertGreater(head, neck)
                self.assertGreater(trunk, head)
                self.assertLess(tip, trunk * 0.1)
                # the legs splay out past the flanks, not tucked inside the body
                for joints, _ in animal.legs:
                    (rx, ry), (fx, fy) = joints[0], joints[-1]
                    self.assertGreater(((fx - rx) ** 2 + (fy - ry) ** 2) ** 0.5, trunk * 1.5)

    def test_the_layer_shows_the_body_the_feet_and_glowing_eyes(self):
        for asset in self.assets:
            with self.subTest(asset["name"]):
                out = os.path.join(self.tmp.name, asset["name"].replace("/", "_") + ".png")
                pictures.generate(asset, out, self.tmp.name)
                scene = pictures.layer_scene(asset["name"], asset["description"])
                animal = scene.creatures[0]  # placed in pixels, as it was for the render
                pixel = rgba(out)
                for x, y in animal.foot_points:
                    r, g, b, a = pixel(x, y)
                    self.assertGreater(a, 200, (x, y))
                    self.assertLess(max(r, g, b), 90, (x, y))
                for x, y in animal.eye_points:
                    r, g, b, a = pixel(x, y)
                    self.assertGreater(a, 200)
                    self.assertGreater(r, 200)
                    self.assertGreater(g, 150)
                xs = [p[0] for p in animal.foot_points] + [animal.tail_tip[0]]
                self.assertGreater(max(xs) - min(xs), 250)  # lying out across the floor

    def test_the_same_words_give_the_same_bytes(self):
        asset = self.assets[0]
        paths = [os.path.join(self.tmp.name, f"again{k}.png") for k in range(2)]
        for path in paths:
            pictures.generate(asset, path, self.tmp.name)
        with open(paths[0], "rb") as a, open(paths[1], "rb") as b:
            self.assertEqual(a.read(), b.read())


if __name__ == "__main__":
    unittest.main()

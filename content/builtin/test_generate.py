#!/usr/bin/env python3
"""The generator's own checks: the same sources give the same bytes, and a run rewrites only what
changed. Run by CTest (builtin_generators) with the tools the build found:

    test_generate.py --convert CONVERT --sox SOX
"""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import generate  # noqa: E402
from gen import common  # noqa: E402

TOOLS = {"convert": "convert", "sox": "sox"}
# One resource of each kind of recipe, cheap ones: a medallion, a plate, a text, a click, a loop
# of music, a picture cut from another (and the one it is cut from).
SAMPLE = ["Sprites/ChoiceIcons/key.png", "Menu/Panels/SlotBtnOver.png", "Menu/DiffText/3_ITA.txt",
          "sfx/Interface/1_click_menu_v1.wav", "undesidered/Abomination.ogg",
          "Pg/Portrait_1.png", "Menu/Panels/CharIcons/SORYAL.png"]


def run(out, work, only=SAMPLE):
    cmd = [sys.executable, os.path.join(HERE, "generate.py"), "--out", out, "--work", work,
           "--convert", TOOLS["convert"], "--sox", TOOLS["sox"], "--jobs", "2"]
    if only:
        cmd += ["--only"] + only
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise AssertionError("generate.py failed:\n" + done.stdout + done.stderr)
    return done.stdout


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def written(stdout):
    return int(stdout.split("builtin resources: ")[1].split()[0])


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="builtin-test-")

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def folder(self, name):
        return os.path.join(self.tmp, name, "resources"), os.path.join(self.tmp, name, "work")

    def test_same_sources_give_the_same_bytes(self):
        a, b = self.folder("a"), self.folder("b")
        run(*a)
        run(*b)
        for rel in SAMPLE:
            self.assertEqual(digest(os.path.join(a[0], rel)), digest(os.path.join(b[0], rel)), rel)

    def test_a_second_run_rewrites_only_what_changed_or_went_missing(self):
        out, work = self.folder("inc")
        self.assertEqual(written(run(out, work)), len(SAMPLE))
        self.assertEqual(written(run(out, work)), 0)

        os.remove(os.path.join(out, SAMPLE[0]))
        manifest_path = os.path.join(work, "manifest.json")
        with open(manifest_path) as f:
            manifest = json.load(f)
        manifest[SAMPLE[2]] = "a recipe that has since changed"
        with open(manifest_path, "w") as f:
            json.dump(manifest, f)
        before = os.stat(os.path.join(out, SAMPLE[1])).st_mtime_ns
        self.assertEqual(written(run(out, work)), 2)
        self.assertTrue(os.path.exists(os.path.join(out, SAMPLE[0])))
        self.assertEqual(os.stat(os.path.join(out, SAMPLE[1])).st_mtime_ns, before)

    def test_a_resource_that_left_the_catalogue_is_removed_and_others_are_kept(self):
        out, work = self.folder("stale")
        run(out, work)
        stale = os.path.join(out, "Sprites", "gone.png")
        kept = os.path.join(out, "fonts", "Book.otf")  # not ours: never touched
        for p in (stale, kept):
            os.makedirs(os.path.dirname(p), exist_ok=True)
            with open(p, "wb") as f:
                f.write(b"x")
        manifest_path = os.path.join(work, "manifest.json")
        with open(manifest_path) as f:
            manifest = json.load(f)
        manifest["Sprites/gone.png"] = "0"
        with open(manifest_path, "w") as f:
            json.dump(manifest, f)
        run(out, work)
        self.assertFalse(os.path.exists(stale))
        self.assertTrue(os.path.exists(kept))
        with open(manifest_path) as f:
            self.assertNotIn("Sprites/gone.png", json.load(f))

    def test_a_broken_catalogue_is_refused_with_its_line(self):
        cases = [
            ("Sprites/a.png\t1x1\tx\nSprites/a.png\t1x1\ty\n", "listed twice"),
            ("Sprites/a.gif\t1x1\tx\n", "no known extension"),
            ("Sprites/a.png\t1x1\n", "3 tab-separated columns"),
            ("Sprites/a.png\t1x1\tmenu; panels\n", "no ';'"),
        ]
        for text, words in cases:
            path = os.path.join(self.tmp, "catalogue.tsv")
            with open(path, "w") as f:
                f.write("# comment\n" + text)
            with self.assertRaises(common.GeneratorError) as e:
                generate.read_catalogue(path)
            self.assertIn(words, str(e.exception))
            self.assertIn("catalogue.tsv:", str(e.exception))

    def test_every_catalogue_row_has_a_recipe(self):
        entries = generate.read_catalogue()
        jobs = generate.all_jobs(entries, os.path.dirname(os.path.dirname(HERE)))
        self.assertEqual(sorted(jobs), sorted(e.file for e in entries))


if __name__ == "__main__":
    p = argparse.ArgumentParser()
    p.add_argument("--convert", default="convert")
    p.add_argument("--sox", default="sox")
    args, rest = p.parse_known_args()
    TOOLS.update(convert=args.convert, sox=args.sox)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)

#!/usr/bin/env python3
"""Tests of the story-pack tools on the fixture story in tests/fixtures/packs/story.

Run directly (python3 tests/packs/test_packs.py) or through CTest (test "packs_tools").
The full builds make real media with the real generators, so they take a few tens of seconds.
"""

import hashlib
import itertools
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(TOP, "tools", "packs")
FIXTURE = os.path.join(TOP, "tests", "fixtures", "packs", "story")
BUILD = os.path.join(TOOLS, "build_packs.py")
INSTALL = os.path.join(TOOLS, "install_packs.py")
sys.path.insert(0, TOOLS)

import catalogue  # noqa: E402
import install_packs  # noqa: E402

# Each character's packs, as the game checks them (backs, movies, shared, narratives): an asset
# must sit in a pack that every character using it downloads.
CHECK_ORDER = {
    "FERRIK": ["ferrikOnlyUsedResources", "ferrikOnlyUsedResourcesMovies", "ferrikOstrelHemvarUsedResources",
               "ferrikOstrelUsedResources", "ferrikSoryalOstrelHemvarUsedResources",
               "ferrikSoryalOstrelHemvarUsedResourcesMovies", "ferrikSoryalOstrelUsedResources",
               "ferrikSoryalHemvarUsedResources", "ferrikSoryalUsedResources", "ferrikSoryalUsedResourcesMovies",
               "ferrikHemvarUsedResources", "ferrikOnlyUsedEngResources", "ferrikOnlyUsedItaResources"],
    "SORYAL": ["soryalOnlyUsedResources", "soryalOnlyUsedResourcesMovies", "soryalOstrelHemvarUsedResources",
               "soryalOstrelUsedResources", "soryalHemvarUsedResources", "soryalHemvarUsedResourcesMovies",
               "ferrikSoryalOstrelHemvarUsedResources", "ferrikSoryalOstrelHemvarUsedResourcesMovies",
               "ferrikSoryalOstrelUsedResources", "ferrikSoryalHemvarUsedResources", "ferrikSoryalUsedResources",
               "ferrikSoryalUsedResourcesMovies", "soryalOnlyUsedEngResources", "soryalOnlyUsedItaResources"],
    "OSTREL": ["ostrelOnlyUsedResources", "ostrelHemvarUsedResources", "ostrelHemvarUsedResourcesMovies",
               "soryalOstrelHemvarUsedResources", "soryalOstrelUsedResources", "ferrikOstrelHemvarUsedResources",
               "ferrikOstrelUsedResources", "ferrikSoryalOstrelHemvarUsedResources",
               "ferrikSoryalOstrelHemvarUsedResourcesMovies", "ferrikSoryalOstrelUsedResources",
               "ostrelOnlyUsedEngResources", "ostrelOnlyUsedItaResources"],
    "HEMVAR": ["hemvarOnlyUsedResources", "hemvarOnlyUsedResourcesMovies", "ostrelHemvarUsedResources",
               "ostrelHemvarUsedResourcesMovies", "soryalOstrelHemvarUsedResources", "soryalHemvarUsedResources",
               "soryalHemvarUsedResourcesMovies", "ferrikOstrelHemvarUsedResources",
               "ferrikSoryalOstrelHemvarUsedResources", "ferrikSoryalOstrelHemvarUsedResourcesMovies",
               "ferrikSoryalHemvarUsedResources", "ferrikHemvarUsedResources", "hemvarOnlyUsedEngResources",
               "hemvarOnlyUsedItaResources"],
}

EXPECTED_CATALOGUE = {
    "backs/cliff_stairs": ("ferrikOstrelUsedResources", "picture"),  # Ferrik's n0001 and Ostrel's n0099
    "backs/lantern_dawn": ("basePackOnlyUsedResources", "picture"),  # only the "final" node
    "layers/cliffs/rocks": ("ferrikOnlyUsedResources", "picture"),
    "layers/harbour/hulls": ("ostrelOnlyUsedResources", "picture"),
    "movies/observatory_fall": ("ferrikOnlyUsedResourcesMovies", "movie"),
    "music/cliff_theme": ("basePackOnlyUsedResources", "music"),  # Ferrik and "final": everyone needs it
    "sfx/sea/waves": ("ferrikOstrelUsedResources", "sfx"),
    "sfx/wind/gusts": ("ferrikOnlyUsedResources", "sfx"),
    "sfx/unused/drips": ("basePackOnlyUsedResources", "sfx"),  # declared, named by no node
    "voices/eng/n0001": ("ferrikOnlyUsedEngResources", "voice"),
    "voices/ita/n0001": ("ferrikOnlyUsedItaResources", "voice"),
    "voices/eng/n0001_c0": ("ferrikOnlyUsedEngResources", "voice"),
    "voices/ita/n0001_c0": ("ferrikOnlyUsedItaResources", "voice"),
    "voices/eng/n0001_c1": ("ferrikOnlyUsedEngResources", "voice"),
    "voices/ita/n0001_c1": ("ferrikOnlyUsedItaResources", "voice"),
    "voices/eng/n0002_c0": ("ferrikOnlyUsedEngResources", "voice"),  # n0002 has no story text: no narration
    "voices/ita/n0002_c0": ("ferrikOnlyUsedItaResources", "voice"),
    "voices/eng/n0099": ("ostrelOnlyUsedEngResources", "voice"),
    "voices/ita/n0099": ("ostrelOnlyUsedItaResources", "voice"),
    "voices/eng/n0099_c0": ("ostrelOnlyUsedEngResources", "voice"),
    "voices/ita/n0099_c0": ("ostrelOnlyUsedItaResources", "voice"),
    "voices/eng/t_3": ("basePackOnlyUsedResources", "voice"),  # a trophy page
    "voices/ita/t_3": ("basePackOnlyUsedResources", "voice"),
    "voices/eng/final": ("basePackOnlyUsedResources", "voice"),
    "voices/ita/final": ("basePackOnlyUsedResources", "voice"),
}
MEDIA_TYPES = {"picture": "png", "movie": "webm", "music": "ogg", "sfx": "ogg", "voice": "ogg"}


def run(args, check=True):
    done = subprocess.run([sys.executable] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if check and done.returncode != 0:
        raise AssertionError(f"{args} failed ({done.returncode}):\n{done.stdout}\n{done.stderr}")
    return done


def copy_fixture(tmp):
    root = os.path.join(tmp, "story")
    shutil.copytree(FIXTURE, root)
    return root


def build(root, out, versions, jobs=2):
    return run([BUILD, "--root", root, "--out", out, "--versions", versions, "-j", str(jobs)])


def tree_hashes(folder):
    hashes = {}
    for sub in ("download", "expansion"):
        for dirpath, _, files in os.walk(os.path.join(folder, sub)):
            for name in files:
                path = os.path.join(dirpath, name)
                with open(path, "rb") as f:
                    hashes[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    with open(os.path.join(folder, "packsVersionsToc.kez"), "rb") as f:
        hashes["toc"] = hashlib.sha256(f.read()).hexdigest()
    return hashes


def png_header(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    return width, height, depth, colour


class PackAssignmentTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("picture", {"FERRIK", "OSTREL"}, None, "ferrikOstrelUsedResources"),
            ("sfx", {"HEMVAR", "FERRIK", "SORYAL", "OSTREL"}, None, "ferrikSoryalOstrelHemvarUsedResources"),
            ("picture", {"SORYAL"}, None, "soryalOnlyUsedResources"),
            ("movie", {"FERRIK"}, None, "ferrikOnlyUsedResourcesMovies"),
            ("movie", {"OSTREL"}, None, "ostrelOnlyUsedResources"),  # Ostrel has no movies pack
            ("movie", {"HEMVAR", "SORYAL"}, None, "soryalHemvarUsedResourcesMovies"),
            ("movie", {"FERRIK", "OSTREL"}, None, "ferrikOstrelUsedResources"),
            ("voice", {"HEMVAR"}, "ita", "hemvarOnlyUsedItaResources"),
            ("voice", {"OSTREL"}, "eng", "ostrelOnlyUsedEngResources"),
            ("voice", {"OSTREL", "SORYAL"}, "eng", "basePackOnlyUsedResources"),
            ("music", None, None, "basePackOnlyUsedResources"),
        ]
        for kind, users, lang, pack in cases:
            with self.subTest(kind=kind, users=users):
                self.assertEqual(catalogue.pack_for(kind, users, lang), pack)

    def test_every_user_downloads_the_pack_of_what_it_uses(self):
        characters = list(CHECK_ORDER)
        for size in range(1, 5):
            for users in itertools.combinations(characters, size):
                for kind in ("picture", "movie", "music", "sfx", "voice"):
                    for lang in ("eng", "ita"):
                        pack = catalogue.pack_for(kind, set(users), lang)
                        if pack == catalogue.BASE_PACK:
                            self.assertEqual((kind, size > 1), ("voice", True))
                            continue
                        self.assertIn(pack, catalogue.PACK_ARCHIVES)
                        for c in users:
                            self.assertIn(pack, CHECK_ORDER[c], f"{kind} of {users} in {pack}")
                        self.assertEqual(sorted(catalogue.pack_users(pack)), sorted(users))

    def test_catalogue_has_the_thirty_packs(self):
        self.assertEqual(len(catalogue.PACKS), 30)
        self.assertEqual(sorted(p for p, _, _ in catalogue.PACKS),
                         sorted(set(itertools.chain(*CHECK_ORDER.values()))))
        self.assertEqual(catalogue.PACK_ARCHIVES["ferrikOnlyUsedItaResources"], 15)


class CatalogueAndNamesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_catalogue_of_the_fixture(self):
        out = os.path.join(self.tmp, "catalogue.json")
        done = run([BUILD, "--root", FIXTURE, "--catalogue", out])
        with open(out) as f:
            data = json.load(f)
        self.assertEqual(list(data), ["assets"])
        got = {name: (a["pack"], a["kind"]) for name, a in data["assets"].items()}
        self.assertEqual(got, EXPECTED_CATALOGUE)
        self.assertTrue(all(set(a) == {"pack", "kind"} for a in data["assets"].values()))
        self.assertIn("sfx/unused/drips is named by no node", done.stderr)
        self.assertNotIn("Sprites/Trophies", done.stderr, "a trophy page's picture is built in, not a pack asset")
        self.assertFalse(os.path.exists(os.path.join(self.tmp, "media")), "the catalogue must generate nothing")

    def test_unusable_names_are_refused(self):
        bad_names = ["../evil", "/etc/passwd", "backs/../../evil", "backs/Harbour", "backs\\evil",
                     "backs/a/b", "sfx/waves", "backs/", "backs//x", "voices/fra/n0001", "nowhere/x"]
        for bad in bad_names:
            with self.subTest(name=bad):
                root = os.path.join(self.tmp, "bad")
                shutil.rmtree(root, ignore_errors=True)
                shutil.copytree(FIXTURE, root)
                with open(os.path.join(root, "content", "story", "assets.tsv"), "a") as f:
                    f.write(f"{bad}\tpicture\tsomething\n")
                out = os.path.join(self.tmp, "c.json")
                done = run([BUILD, "--root", root, "--catalogue", out], check=False)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(repr(bad), done.stderr)
                self.assertFalse(os.path.exists(out))

    def test_unsafe_voice_path_in_a_node_is_refused(self):
        root = copy_fixture(self.tmp)
        node = os.path.join(root, "resources", "Nodes", "n0099.xml")
        with open(node) as f:
            text = f.read()
        with open(node, "w") as f:
            f.write(text.replace('voicepath="voices/eng/n0099"', 'voicepath="voices/eng/../../../n0099"'))
        done = run([BUILD, "--root", root, "--catalogue", os.path.join(self.tmp, "c.json")], check=False)
        self.assertEqual(done.returncode, 2)
        self.assertIn("n0099.xml", done.stderr)
        self.assertIn("unsafe or malformed", done.stderr)

    def test_tsv_faults_are_named(self):
        cases = [("backs/x\tpicture\n", "expected 3"), ("backs/x\tsound\tsea\n", "unknown kind"),
                 ("music/x\tsfx\tsea\n", "declared as sfx"), ("backs/cliff_stairs\tpicture\tagain\n", "twice")]
        for line, message in cases:
            with self.subTest(line=line):
                root = os.path.join(self.tmp, "tsv")
                shutil.rmtree(root, ignore_errors=True)
                shutil.copytree(FIXTURE, root)
                with open(os.path.join(root, "content", "story", "assets.tsv"), "a") as f:
                    f.write(line)
                done = run([BUILD, "--root", root, "--catalogue", os.path.join(self.tmp, "c.json")], check=False)
                self.assertEqual(done.returncode, 2)
                self.assertIn(message, done.stderr)
                self.assertIn("assets.tsv:11", done.stderr)

    def test_a_generator_failure_fails_the_build_and_writes_no_packs(self):
        # Without the media tools on PATH every asset fails; the build must say so and stop.
        bare = os.path.join(self.tmp, "bin")
        os.makedirs(bare)
        out = os.path.join(self.tmp, "out")
        done = subprocess.run([sys.executable, BUILD, "--root", FIXTURE, "--out", out,
                               "--versions", os.path.join(self.tmp, "v.json")],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=dict(os.environ, PATH=bare))
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("could not be made", done.stdout)
        self.assertIn("is not installed", done.stdout)
        self.assertFalse(os.path.exists(os.path.join(out, "packs.json")))
        self.assertFalse(os.path.exists(os.path.join(self.tmp, "v.json")))

    def test_installer_refuses_entries_outside_the_data_folder(self):
        for entry in ("../outside", "/abs/outside", "AssetBundles/../../outside", "a\\b", "C:/x"):
            with self.subTest(entry=entry):
                with self.assertRaises(install_packs.InstallError):
                    install_packs.safe_target(self.tmp, entry)
        self.assertEqual(install_packs.safe_target(self.tmp, "AssetBundles/backs/x"),
                         os.path.join(self.tmp, "AssetBundles", "backs", "x"))


class FullBuildTest(unittest.TestCase):
    """Builds the fixture story for real, twice from nothing, and once more after a change."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.root = copy_fixture(cls.tmp)
        cls.out1 = os.path.join(cls.tmp, "out1")
        cls.out2 = os.path.join(cls.tmp, "out2")
        cls.versions1 = os.path.join(cls.tmp, "versions1.json")
        cls.versions2 = os.path.join(cls.tmp, "versions2.json")
        cls.first = build(cls.root, cls.out1, cls.versions1)
        build(cls.root, cls.out2, cls.versions2, jobs=1)
        with open(os.path.join(cls.out1, "packs.json")) as f:
            cls.manifest = json.load(f)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_same_sources_give_the_same_bytes(self):
        first, second = tree_hashes(self.out1), tree_hashes(self.out2)
        self.assertEqual(len(first), sum(catalogue.PACK_ARCHIVES.values()) + 1)
        self.assertEqual(first, second)

    def test_every_pack_has_its_archive_count_and_version_file_in_each(self):
        with open(os.path.join(self.out1, "packsVersionsToc.kez")) as f:
            toc = json.load(f)
        self.assertEqual(list(toc), ["packsNames", "packsVersions"])
        self.assertEqual(toc["packsNames"], [p + "Version" for p, _, _ in catalogue.PACKS])
        versions = dict(zip(toc["packsNames"], toc["packsVersions"]))
        seen = {}
        for pack in self.manifest["packs"]:
            name = pack["name"]
            self.assertEqual(len(pack["archives"]), catalogue.PACK_ARCHIVES[name], name)
            for archive in pack["archives"]:
                with zipfile.ZipFile(os.path.join(self.out1, archive["file"])) as z:
                    names = z.namelist()
                    self.assertEqual(names, sorted(names))
                    version = json.loads(z.read(f"AssetBundles/{name}Version.kez"))
                    self.assertEqual(version, {"version": pack["version"]})
                    self.assertTrue(all(i.date_time == (1980, 1, 1, 0, 0, 0) for i in z.infolist()))
                    for entry in names:
                        if entry.endswith("/") or entry.endswith("Version.kez"):
                            continue
                        self.assertTrue(entry.startswith("AssetBundles/"), entry)
                        asset = entry[len("AssetBundles/"):]
                        self.assertNotIn(asset, seen, "an asset must be in one archive only")
                        seen[asset] = (name, z.read(entry))
            if name != catalogue.BASE_PACK:
                self.assertEqual(versions[name + "Version"], pack["version"])
        self.assertEqual({a: p for a, (p, _) in seen.items()}, {a: p for a, (p, _) in EXPECTED_CATALOGUE.items()})
        base = next(p for p in self.manifest["packs"] if p["name"] == catalogue.BASE_PACK)
        self.assertEqual(self.manifest["expansion"], f"expansion/patch.{base['version']}.fatebook.obb")

    def test_each_resource_archive_holds_its_one_asset(self):
        for asset, (pack, kind) in EXPECTED_CATALOGUE.items():
            with self.subTest(asset=asset):
                path = os.path.join(self.out1, "AssetBundles", *asset.split("/"))
                with zipfile.ZipFile(path) as z:
                    ext = MEDIA_TYPES[kind]
                    self.assertEqual(z.namelist(), [asset.split("/")[-1] + "." + ext])
                    data = z.read(z.namelist()[0])
                if ext == "png":
                    width, height, depth, colour = png_header(data)
                    self.assertEqual((width, height, depth), (1920, 1080, 8))
                    self.assertEqual(colour, 6 if asset.startswith("layers/") else 2)  # layers keep alpha
                elif ext == "ogg":
                    self.assertEqual(data[:4], b"OggS")
                    self.assertIn(b"vorbis", data[:64])
                else:
                    self.assertEqual(data[:4], b"\x1a\x45\xdf\xa3")  # EBML
                    probe = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width",
                                            "-of", "csv=p=0", "-"],
                                           input=data, stdout=subprocess.PIPE, check=True).stdout.decode()
                    self.assertIn("vp8,1280", probe)
                    self.assertIn("vorbis", probe)

    def test_voices_differ_by_language_and_text(self):
        def media(name):
            with open(os.path.join(self.out1, "media", name + ".ogg"), "rb") as f:
                return f.read()
        self.assertNotEqual(media("voices/eng/n0001"), media("voices/ita/n0001"))
        self.assertNotEqual(media("voices/eng/n0001_c0"), media("voices/eng/n0001_c1"))

    def test_rebuild_makes_only_what_changed_and_bumps_only_that_pack(self):
        again = build(self.root, self.out1, self.versions1)
        self.assertIn("up to date", again.stdout)
        root = os.path.join(self.tmp, "changed")
        shutil.copytree(self.root, root)
        tsv = os.path.join(root, "content", "story", "assets.tsv")
        with open(tsv) as f:
            text = f.read()
        with open(tsv, "w") as f:
            f.write(text.replace("wind in gusts", "howling wind and rain"))
        out = os.path.join(self.tmp, "out3")
        shutil.copytree(self.out1, out)
        versions = os.path.join(self.tmp, "versions3.json")
        shutil.copyfile(self.versions1, versions)
        changed = build(root, out, versions)
        self.assertIn("1 to make", changed.stdout)
        with open(versions) as f:
            after = json.load(f)
        with open(self.versions1) as f:
            before = json.load(f)
        bumped = {p for p in after if after[p]["version"] != before[p]["version"]}
        self.assertEqual(bumped, {"ferrikOnlyUsedResources"})
        self.assertEqual(after["ferrikOnlyUsedResources"]["version"], before["ferrikOnlyUsedResources"]["version"] + 1)
        with open(os.path.join(out, "packsVersionsToc.kez")) as f:
            toc = json.load(f)
        self.assertEqual(dict(zip(toc["packsNames"], toc["packsVersions"]))["ferrikOnlyUsedResourcesVersion"],
                         after["ferrikOnlyUsedResources"]["version"])

        # installing over the first build replaces only the changed pack
        data = os.path.join(self.tmp, "data")
        first = run([INSTALL, self.out1, data])
        self.assertIn("31 installed", first.stdout)
        self.assertTrue(os.path.exists(os.path.join(data, "AssetBundles", "backs", "cliff_stairs")))
        self.assertTrue(os.path.exists(os.path.join(data, "obb", os.path.basename(self.manifest["expansion"]))))
        self.assertIn("0 installed", run([INSTALL, self.out1, data]).stdout)
        update = run([INSTALL, out, data])
        self.assertIn("1 installed", update.stdout)
        self.assertIn("ferrikOnlyUsedResources version 2", update.stdout)
        with open(os.path.join(data, "AssetBundles", "ferrikOnlyUsedResourcesVersion.kez")) as f:
            self.assertEqual(json.load(f), {"version": 2})
        with zipfile.ZipFile(os.path.join(data, "AssetBundles", "sfx", "wind", "gusts")) as z:
            with open(os.path.join(out, "media", "sfx", "wind", "gusts.ogg"), "rb") as f:
                self.assertEqual(z.read("gusts.ogg"), f.read())


if __name__ == "__main__":
    unittest.main(verbosity=2)

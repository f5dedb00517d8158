#!/usr/bin/env python3
"""The pack installer against hostile packs: each is refused and leaves the data folder as it was.

A pack may write only under AssetBundles/ and only its own version file; links, devices, entries
that lie about their size and zips over the limits are refused before anything of the pack lands.
"""
import io
import json
import os
import stat
import struct
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "packs"))

import install_packs  # noqa: E402

PACK = "ostrelOnlyUsedResources"
VERSION = f"AssetBundles/{PACK}Version.kez"


def make_zip(entries):
    """entries: (name, bytes, unix mode or None)"""
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name)
            info.compress_type = zipfile.ZIP_DEFLATED
            if mode is not None:
                info.create_system = 3
                info.external_attr = mode << 16
            z.writestr(info, data)
    return buf.getvalue()


def good_entries():
    return [("AssetBundles/backs/n0001_back", b"archive bytes", None), (VERSION, b'{"version": 2}', None)]


def lie_about_size(data, true_size, claimed):
    old, new = struct.pack("<I", true_size), struct.pack("<I", claimed)
    assert data.count(old) >= 2
    return data.replace(old, new)


class HostilePacks(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.packs = os.path.join(self.tmp.name, "packs")
        self.data = os.path.join(self.tmp.name, "data")
        os.makedirs(os.path.join(self.packs, "download"))
        os.makedirs(os.path.join(self.data, "AssetBundles"))
        # What a player already has: the pack must never touch it.
        self.kept = {"KEZ_data.kez": b"campaigns", "prefs.kez": b"prefs", "trophies.kez": b"trophies",
                     "0": b"campaign 0", "AssetBundles/otherPackVersion.kez": b'{"version": 7}'}
        for name, data in self.kept.items():
            with open(os.path.join(self.data, name), "wb") as f:
                f.write(data)
        with open(os.path.join(self.packs, "patch.1.obb"), "wb") as f:
            f.write(b"expansion")
        with open(os.path.join(self.packs, "toc.kez"), "wb") as f:
            f.write(b"{}")

    def tearDown(self):
        self.tmp.cleanup()

    def snapshot(self):
        out = {}
        for root, dirs, files in os.walk(self.data):
            for name in files + dirs:
                path = os.path.join(root, name)
                rel = os.path.relpath(path, self.data)
                if os.path.islink(path):
                    out[rel] = os.readlink(path)
                elif os.path.isdir(path):
                    out[rel] = None
                else:
                    with open(path, "rb") as f:
                        out[rel] = f.read()
        return out

    def install(self, *zips):
        files = []
        for i, data in enumerate(zips, 1):
            files.append({"file": f"download/{PACK}_{i}.zip"})
            with open(os.path.join(self.packs, files[-1]["file"]), "wb") as f:
                f.write(data)
        manifest = {"packs": [{"name": PACK, "version": 2, "bytes": 1, "archives": files}],
                    "expansion": "patch.1.obb", "toc": "toc.kez"}
        with open(os.path.join(self.packs, "packs.json"), "w") as f:
            json.dump(manifest, f)
        install_packs.install(self.packs, self.data, say=lambda *a, **k: None)

    def assertRefused(self, because, *zips):
        before = self.snapshot()
        with self.assertRaises(install_packs.InstallError) as caught:
            self.install(*zips)
        self.assertIn(because, str(caught.exception))
        self.assertEqual(self.snapshot(), before, "the refused pack wrote something")

    def test_a_sound_pack_installs(self):
        self.install(make_zip(good_entries()))
        with open(os.path.join(self.data, "AssetBundles/backs/n0001_back"), "rb") as f:
            self.assertEqual(f.read(), b"archive bytes")
        with open(os.path.join(self.data, "KEZ_data.kez"), "rb") as f:
            self.assertEqual(f.read(), b"campaigns")

    def test_writes_outside_asset_bundles_are_refused(self):
        for name in ("KEZ_data.kez", "prefs.kez", "trophies.kez", "0", "obb/patch.1.obb", "packsVersionsToc.kez"):
            with self.subTest(name=name):
                self.assertRefused("is not under AssetBundles/", make_zip(good_entries() + [(name, b"evil", None)]))

    def test_names_that_climb_out_or_are_absolute_are_refused(self):
        for name, because in (("AssetBundles/../KEZ_data.kez", "refusing zip entry"),
                              ("AssetBundles/backs/../../prefs.kez", "refusing zip entry"),
                              ("/AssetBundles/backs/x", "is not under AssetBundles/"),
                              ("AssetBundles\\..\\trophies.kez", "is not under AssetBundles/"),
                              ("AssetBundles/C:x", "refusing zip entry")):
            with self.subTest(name=name):
                self.assertRefused(because, make_zip(good_entries() + [(name, b"evil", None)]))

    def test_another_packs_version_file_is_refused(self):
        self.assertRefused("another pack's version file",
                           make_zip(good_entries() + [("AssetBundles/otherPackVersion.kez", b'{"version":99}', None)]))

    def test_links_and_devices_are_refused(self):
        self.assertRefused("a symbolic link",
                           make_zip(good_entries() + [("AssetBundles/backs/x", b"/etc/passwd", stat.S_IFLNK | 0o777)]))
        self.assertRefused("a device or special file",
                           make_zip(good_entries() + [("AssetBundles/backs/x", b"", stat.S_IFCHR | 0o666)]))
        self.assertRefused("a device or special file",
                           make_zip(good_entries() + [("AssetBundles/backs/x", b"", stat.S_IFIFO | 0o666)]))

    def test_a_link_already_in_the_data_folder_is_not_followed(self):
        outside = os.path.join(self.tmp.name, "outside")
        os.makedirs(outside)
        os.symlink(outside, os.path.join(self.data, "AssetBundles", "backs"))
        with self.assertRaises(install_packs.InstallError):
            self.install(make_zip(good_entries()))
        self.assertEqual(os.listdir(outside), [])

    def test_zips_over_the_limits_are_refused(self):
        # A gigabyte claimed by a tiny entry: refused on what it declares, before a byte is read.
        small = make_zip([("AssetBundles/backs/big", b"x" * 1000, None), (VERSION, b'{"version": 2}', None)])
        self.assertRefused("over the limit", lie_about_size(small, 1000, 1 << 30))
        # A real bomb: 64 MiB of zeros packed into a few kilobytes.
        bomb = make_zip(good_entries() + [("AssetBundles/backs/bomb", bytes(64 << 20), None)])
        self.assertLess(len(bomb), 1 << 20)
        self.assertRefused("times its packed size", bomb)

    def test_one_bad_zip_keeps_the_whole_pack_out(self):
        self.assertRefused("is not under AssetBundles/", make_zip(good_entries()),
                           make_zip(good_entries() + [("KEZ_data.kez", b"evil", None)]))


if __name__ == "__main__":
    unittest.main()

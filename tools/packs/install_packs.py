#!/usr/bin/env python3
"""Installs built story packs into the game's persistent data folder, as the game's download would.

  install_packs.py PACKS_DIR DATA_DIR [--force]

Every download zip of a pack is unpacked into DATA_DIR (its AssetBundles/ folder lands there),
and the base pack's expansion file is unpacked the same way and kept in DATA_DIR/obb/. A pack whose
installed version file already holds the built version is left alone. The pack's version file is
written only after all its archives are in place, so an interrupted install is redone next time.
"""

import argparse
import filecmp
import json
import os
import shutil
import sys
import zipfile

VERSION_SUFFIX = "Version.kez"
EXPANSION_FOLDER = "obb"


class InstallError(Exception):
    pass


def safe_target(root, entry_name):
    """Where a zip entry goes under root; refuses names that would land anywhere else."""
    if (not entry_name or entry_name.startswith(("/", "\\")) or "\\" in entry_name or ":" in entry_name
            or any(part in ("..", "") for part in entry_name.rstrip("/").split("/"))):
        raise InstallError(f"refusing zip entry {entry_name!r}")
    target = os.path.normpath(os.path.join(root, entry_name))
    if os.path.commonpath([os.path.abspath(root), os.path.abspath(target)]) != os.path.abspath(root):
        raise InstallError(f"refusing zip entry {entry_name!r}")
    return target


def write_atomic(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".installing"
    with open(tmp, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)


def installed_version(data_dir, pack):
    path = os.path.join(data_dir, "AssetBundles", pack + VERSION_SUFFIX)
    try:
        with open(path, encoding="utf-8") as f:
            return int(json.load(f)["version"])
    except (OSError, ValueError, KeyError, TypeError):
        return None


def unpack(zip_path, data_dir, version_entry):
    """Unpacks everything but the version file; returns the version file's bytes."""
    version_bytes = None
    with zipfile.ZipFile(zip_path) as z:
        bad = z.testzip()
        if bad is not None:
            raise InstallError(f"{zip_path}: damaged entry {bad}")
        for info in z.infolist():
            target = safe_target(data_dir, info.filename)
            if info.is_dir():
                os.makedirs(target, exist_ok=True)
            elif info.filename == version_entry:
                version_bytes = z.read(info)
            else:
                write_atomic(target, z.read(info))
    if version_bytes is None:
        raise InstallError(f"{zip_path}: no {version_entry}")
    return version_bytes


def install(packs_dir, data_dir, force=False, say=print):
    with open(os.path.join(packs_dir, "packs.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    os.makedirs(data_dir, exist_ok=True)
    installed, skipped = 0, 0
    packs = manifest["packs"]
    for number, pack in enumerate(packs, 1):
        name, version = pack["name"], pack["version"]
        if not force and installed_version(data_dir, name) == version:
            skipped += 1
            continue
        say(f"[{number}/{len(packs)}] installing {name} version {version}: {len(pack['archives'])} archive(s), "
            f"{pack['bytes'] / 1e6:.1f} MB", flush=True)
        version_entry = f"AssetBundles/{name}{VERSION_SUFFIX}"
        version_bytes = None
        for archive in pack["archives"]:
            version_bytes = unpack(os.path.join(packs_dir, archive["file"]), data_dir, version_entry)
        write_atomic(os.path.join(data_dir, version_entry), version_bytes)
        installed += 1

    # The expansion file is kept where the game's expansion-file step looks for it.
    expansion = manifest["expansion"]
    obb_dir = os.path.join(data_dir, EXPANSION_FOLDER)
    os.makedirs(obb_dir, exist_ok=True)
    wanted = os.path.basename(expansion)
    for old in os.listdir(obb_dir):
        if old != wanted and old.startswith("patch.") and old.endswith(".obb"):
            os.remove(os.path.join(obb_dir, old))
    target = os.path.join(obb_dir, wanted)
    source = os.path.join(packs_dir, expansion)
    if not os.path.exists(target) or not filecmp.cmp(source, target, shallow=False):
        shutil.copyfile(source, target + ".installing")
        os.replace(target + ".installing", target)

    with open(os.path.join(packs_dir, manifest["toc"]), "rb") as f:
        write_atomic(os.path.join(data_dir, "packsVersionsToc.kez"), f.read())
    say(f"story packs in {data_dir}: {installed} installed, {skipped} already up to date", flush=True)
    return installed


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("packs_dir")
    parser.add_argument("data_dir")
    parser.add_argument("--force", action="store_true", help="unpack every pack even when up to date")
    args = parser.parse_args(argv)
    try:
        install(args.packs_dir, args.data_dir, args.force)
    except (InstallError, OSError, ValueError, KeyError, zipfile.BadZipFile) as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
